#pragma once
// Frame time as the game sees it. Each runtime owns its frame clock and writes it once a frame; the
// static accessors read the clock of the current runtime (Runtime::Current()).
//
//   position += velocity * Engine::Time::frameSeconds();          // game time, scaled
//   countdown -= Engine::Time::realFrameSeconds();           // real seconds, ignores gameSpeed

namespace Engine
{

/// The values of one runtime's frame clock; a default-constructed clock is the state before any frame.
struct FrameClock
{
    float frameSeconds = 0.0f;
    float realFrameSeconds = 0.0f;
    float seconds = 0.0f;
    float realSeconds = 0.0f;
    double realSecondsSinceLaunch = 0.0;
    float stepSeconds = 0.02f;
    float gameSpeed = 1.0f;
    long long frameIndex = 0;
    bool inPhysicsStep = false;
};

namespace TimeDetail
{
/// The current runtime's clock, kept by the runtime whenever the current runtime changes (so that the
/// accessors below, called thousands of times a frame, cost one load).
extern FrameClock* currentClock;
} // namespace TimeDetail

/// The current runtime's frame clock; with no runtime alive, one process-wide clock that nothing
/// advances (its values stay those a caller set).
inline FrameClock& CurrentFrameClock()
{
    return *TimeDetail::currentClock;
}

/// Frame clock of the current runtime. Values are those of the frame being run; durations in seconds.
class Time
{
public:
    /// Scaled duration of this frame (realFrameSeconds × gameSpeed); the fixed step inside OnPhysicsStep.
    static float frameSeconds()
    {
        const FrameClock& clock = CurrentFrameClock();
        return clock.inPhysicsStep ? clock.stepSeconds : clock.frameSeconds;
    }
    /// Real duration of this frame, unaffected by gameSpeed.
    static float realFrameSeconds() { return CurrentFrameClock().realFrameSeconds; }
    /// Scaled time since the runtime started.
    static float seconds() { return CurrentFrameClock().seconds; }
    /// Real time since the runtime started, as of the start of this frame.
    static float realSeconds() { return CurrentFrameClock().realSeconds; }
    /// Real seconds since start-up; the headless host advances it by the fixed frame duration.
    static double realSecondsSinceLaunch() { return CurrentFrameClock().realSecondsSinceLaunch; }
    /// Duration of one physics step in game seconds.
    static float stepSeconds() { return CurrentFrameClock().stepSeconds; }
    /// Sets the physics step of the current runtime; values that are not positive are ignored.
    static void SetStepSeconds(float seconds)
    {
        FrameClock& clock = CurrentFrameClock();
        clock.stepSeconds = seconds > 0.0f ? seconds : clock.stepSeconds;
    }
    /// Multiplier of game time; 0 freezes game time (real-time waits and tweens go on).
    static float gameSpeed() { return CurrentFrameClock().gameSpeed; }
    /// Sets the current runtime's game speed (1 normal, 0 frozen); negative values read as 0.
    static void SetGameSpeed(float speed) { CurrentFrameClock().gameSpeed = speed < 0.0f ? 0.0f : speed; }
    /// Frames run since the runtime started (the first frame is 0).
    static long long frameIndex() { return CurrentFrameClock().frameIndex; }
    /// True while OnPhysicsStep and physics contacts are being delivered.
    static bool inPhysicsStep() { return CurrentFrameClock().inPhysicsStep; }
};

} // namespace Engine
