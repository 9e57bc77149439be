#pragma once
// Frame time as the game sees it. The runtime writes it once a frame; everyone else reads.
//
//   position += velocity * Engine::Time::frameSeconds();          // game time, scaled
//   countdown -= Engine::Time::realFrameSeconds();           // real seconds, ignores timeScale

namespace Engine
{

/// Frame clock. Values are those of the frame being run; all durations are in seconds.
class Time
{
public:
    /// Scaled duration of this frame (realFrameSeconds × timeScale); the fixed step inside OnPhysicsStep.
    static float frameSeconds() { return s_inPhysicsStep ? s_stepSeconds : s_frameSeconds; }
    /// Real duration of this frame, unaffected by timeScale.
    static float realFrameSeconds() { return s_realFrameSeconds; }
    /// Scaled time since the runtime started.
    static float seconds() { return s_seconds; }
    /// Real time since the runtime started, as of the start of this frame.
    static float realSeconds() { return s_realSeconds; }
    /// Real seconds since start-up; the headless host advances it by the fixed frame duration.
    static double realSecondsSinceLaunch() { return s_realSecondsSinceLaunch; }
    /// Duration of one physics step in game seconds.
    static float stepSeconds() { return s_stepSeconds; }
    static void SetStepSeconds(float seconds) { s_stepSeconds = seconds > 0.0f ? seconds : s_stepSeconds; }
    /// Multiplier of game time; 0 freezes game time (real-time waits and tweens go on).
    static float timeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0.0f ? 0.0f : scale; }
    /// Frames run since the runtime started (the first frame is 0).
    static long long frameIndex() { return s_frameIndex; }
    /// True while OnPhysicsStep and physics contacts are being delivered.
    static bool inPhysicsStep() { return s_inPhysicsStep; }

private:
    friend class Runtime;
    friend class TimeTestAccess;
    static void Reset();

    static inline float s_frameSeconds = 0.0f;
    static inline float s_realFrameSeconds = 0.0f;
    static inline float s_seconds = 0.0f;
    static inline float s_realSeconds = 0.0f;
    static inline double s_realSecondsSinceLaunch = 0.0;
    static inline float s_stepSeconds = 0.02f;
    static inline float s_timeScale = 1.0f;
    static inline long long s_frameIndex = 0;
    static inline bool s_inPhysicsStep = false;
};

inline void Time::Reset()
{
    s_frameSeconds = 0.0f;
    s_realFrameSeconds = 0.0f;
    s_seconds = 0.0f;
    s_realSeconds = 0.0f;
    s_realSecondsSinceLaunch = 0.0;
    s_stepSeconds = 0.02f;
    s_timeScale = 1.0f;
    s_frameIndex = 0;
    s_inPhysicsStep = false;
}

} // namespace Engine
