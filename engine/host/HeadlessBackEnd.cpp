/*
 * Plays a session in fixed steps with no window. Each tick looks for a stop signal, runs the
 * script commands that are due, then steps the session by dt. Only a failed script command makes
 * Run return false.
 */
#include "engine/host/HeadlessBackEnd.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/host/CommandLine.h"
#include "engine/host/FrameDrawer.h"
#include "engine/host/ScriptPlayer.h"
#include "engine/host/Session.h"
#include "engine/host/StopSignals.h"

namespace Engine
{

bool HeadlessBackEnd::Run(HostLoop& loop, std::string& error)
{
    const HostOptions& options = loop.options;
    Runtime& runtime = loop.session.runtime();
    // Runs that take no picture skip GL entirely: they stay fast and need no GL at all.
    if (!options.screenshotPath.empty() || loop.script.Uses("screenshot"))
    {
        // Not fatal: the run goes on, and saving a picture later reports its own error.
        std::string glError;
        if (!loop.drawer.Open(runtime, options.pictureWidth, options.pictureHeight, false, glError))
        {
            Log::Warning("No picture will be drawn: " + glError);
        }
    }
    const double dt = options.dtSeconds;
    const long long frameLimit = options.HeadlessFrameLimit();
    double hostTime = 0.0;
    // A negative limit never ends the loop. With 2 frames of 0.5 seconds the script is asked at 0
    // and 0.5, each time before the step.
    for (long long tick = 0; frameLimit < 0 || tick < frameLimit; ++tick)
    {
        if (StopSignals::Received() != 0)
        {
            return true;
        }
        switch (loop.script.RunDue(hostTime, error))
        {
        case ScriptPlayer::Progress::Quit:
            return true;
        case ScriptPlayer::Progress::Failed:
            return false;
        case ScriptPlayer::Progress::Playing:
            break;
        }
        loop.session.Step(dt);
        hostTime += dt;
        if (runtime.QuitRequested())
        {
            break;
        }
    }
    return true;
}

} // namespace Engine
