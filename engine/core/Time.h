#pragma once
// Frame time as the game sees it. The runtime writes it once a frame; everyone else reads.
//
//   position += velocity * Engine::Time::deltaTime();          // game time, scaled
//   countdown -= Engine::Time::unscaledDeltaTime();           // real seconds, ignores timeScale

namespace Engine
{

/// Frame clock. Values are those of the frame being run; all durations are in seconds.
class Time
{
public:
    /// Scaled duration of this frame (unscaledDeltaTime × timeScale); the fixed step inside FixedUpdate.
    static float deltaTime() { return s_inFixedStep ? s_fixedDeltaTime : s_deltaTime; }
    /// Real duration of this frame, unaffected by timeScale.
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    /// Scaled time since the runtime started.
    static float time() { return s_time; }
    /// Real time since the runtime started, as of the start of this frame.
    static float unscaledTime() { return s_unscaledTime; }
    /// Real seconds since start-up; the headless host advances it by the fixed frame duration.
    static double realtimeSinceStartup() { return s_realtime; }
    /// Duration of one physics step in game seconds.
    static float fixedDeltaTime() { return s_fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds) { s_fixedDeltaTime = seconds > 0.0f ? seconds : s_fixedDeltaTime; }
    /// Multiplier of game time; 0 freezes game time (real-time waits and tweens go on).
    static float timeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0.0f ? 0.0f : scale; }
    /// Frames run since the runtime started (the first frame is 0).
    static long long frameCount() { return s_frameCount; }
    /// True while FixedUpdate and physics contacts are being delivered.
    static bool inFixedTimeStep() { return s_inFixedStep; }

private:
    friend class Runtime;
    friend class TimeTestAccess;
    static void Reset();

    static inline float s_deltaTime = 0.0f;
    static inline float s_unscaledDeltaTime = 0.0f;
    static inline float s_time = 0.0f;
    static inline float s_unscaledTime = 0.0f;
    static inline double s_realtime = 0.0;
    static inline float s_fixedDeltaTime = 0.02f;
    static inline float s_timeScale = 1.0f;
    static inline long long s_frameCount = 0;
    static inline bool s_inFixedStep = false;
};

inline void Time::Reset()
{
    s_deltaTime = 0.0f;
    s_unscaledDeltaTime = 0.0f;
    s_time = 0.0f;
    s_unscaledTime = 0.0f;
    s_realtime = 0.0;
    s_fixedDeltaTime = 0.02f;
    s_timeScale = 1.0f;
    s_frameCount = 0;
    s_inFixedStep = false;
}

} // namespace Engine
