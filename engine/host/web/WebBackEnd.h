#pragma once
// Frames in a web page: the browser's animation frames drive the loop (Run sets it up and never
// returns; the quit runs through HostLoop::finish when the frames end). The page's touches (every
// finger), mouse and keys reach the game by the window's input path; Escape is the back key; a hidden
// page pauses the game as a focus loss does (which saves). The canvas follows the page's size and the
// device pixel ratio. Script times and --seconds count the time given to the game, as in the window.

#include "engine/host/HostBackEnd.h"

#include <memory>

namespace Engine
{

/// The browser back end.
class WebBackEnd final : public HostBackEnd
{
public:
    WebBackEnd();
    ~WebBackEnd() override;
    bool Run(HostLoop& loop, std::string& error) override;
    void Close() override;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

} // namespace Engine
