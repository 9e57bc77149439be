#include "engine/host/StopSignals.h"

#ifndef __EMSCRIPTEN__
#include <SDL2/SDL_hints.h>
#endif

#include <csignal>
#include <initializer_list>

namespace Engine
{
namespace
{
volatile std::sig_atomic_t s_received = 0;

extern "C" void OnStopSignal(int signalNumber)
{
    // Only async-signal-safe calls here: a second signal takes the default action, which ends the
    // process with that signal.
    if (s_received != 0)
    {
        std::signal(signalNumber, SIG_DFL);
        std::raise(signalNumber);
        return;
    }
    s_received = signalNumber;
}
} // namespace

void StopSignals::Install()
{
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
    {
        sigaction(signalNumber, &action, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
#ifndef __EMSCRIPTEN__
    // The stop signals are the host's: SDL must not install handlers that turn them into a window close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#endif
}

int StopSignals::Received()
{
    return static_cast<int>(s_received);
}

} // namespace Engine
