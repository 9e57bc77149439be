#include "engine/host/web/WebBackEnd.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/host/CommandLine.h"
#include "engine/host/FrameDrawer.h"
#include "engine/host/ScriptPlayer.h"
#include "engine/host/Session.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/GlContext.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/TextField.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace Engine
{
namespace
{
constexpr const char* kCanvas = "#canvas";
// Past this the software renderers many phones fall back to cannot keep up, and a sharper picture
// than twice the page's pixels is not seen anyway.
constexpr double kMaxPixelRatio = 2.0;

// The canvas's place on the page, in CSS pixels, and the size its drawing buffer should have for the
// device pixel ratio (at most kMaxPixelRatio).
EM_JS(void, ReadCanvasBox, (double* box, double maxRatio), {
    var canvas = Module['canvas'];
    var rect = canvas.getBoundingClientRect();
    var ratio = Math.min(window.devicePixelRatio || 1, maxRatio);
    HEAPF64[(box >> 3) + 0] = rect.left;
    HEAPF64[(box >> 3) + 1] = rect.top;
    HEAPF64[(box >> 3) + 2] = rect.width;
    HEAPF64[(box >> 3) + 3] = rect.height;
    HEAPF64[(box >> 3) + 4] = Math.max(1, Math.round(rect.width * ratio));
    HEAPF64[(box >> 3) + 5] = Math.max(1, Math.round(rect.height * ratio));
});

EM_JS(void, Vibrate, (int milliseconds), {
    if (navigator.vibrate)
    {
        try
        {
            navigator.vibrate(milliseconds);
        }
        catch (e)
        {
        }
    }
});

EM_JS(void, TellPageEnded, (int exitCode), {
    if (Module['onGameEnded'])
    {
        Module['onGameEnded'](exitCode);
    }
});

/// How long the phone buzzes for each kind of impulse: a tick for a selection, longer for an impact
/// the heavier it is.
int VibrationMilliseconds(HapticType type)
{
    switch (type)
    {
    case HapticType::Selection:
        return 10;
    case HapticType::LightImpact:
    case HapticType::SoftImpact:
        return 20;
    case HapticType::MediumImpact:
    case HapticType::RigidImpact:
        return 35;
    case HapticType::HeavyImpact:
        return 50;
    case HapticType::Success:
        return 60;
    case HapticType::Warning:
        return 80;
    case HapticType::Failure:
        return 120;
    }
    return 20;
}

struct CanvasBox
{
    double left = 0.0, top = 0.0, width = 1.0, height = 1.0;
    int pixelWidth = 1, pixelHeight = 1;
};

CanvasBox ReadBox()
{
    double values[6] = {};
    ReadCanvasBox(values, kMaxPixelRatio);
    CanvasBox box;
    box.left = values[0];
    box.top = values[1];
    box.width = std::max(values[2], 1.0);
    box.height = std::max(values[3], 1.0);
    box.pixelWidth = static_cast<int>(values[4]);
    box.pixelHeight = static_cast<int>(values[5]);
    return box;
}
} // namespace

namespace
{
// The dump taken once the game has quit, for a page that asks after the end.
std::string s_finalDump = "null";
} // namespace

struct WebBackEnd::State
{
    explicit State(HostLoop& hostLoop) : loop(hostLoop) {}

    HostLoop loop;
    GlContext* gl = nullptr;               // null for a headless run that takes no picture
    int screenWidth = 1, screenHeight = 1; // the game's screen, in the canvas's pixels
    double lastMs = 0.0;
    double hostTime = 0.0;
    long long framesRun = 0;
    bool finished = false;
    bool audioOpen = false;
    bool mouseDown = false;
    bool keys[4] = {false, false, false, false}; // left, right, down, up
    CanvasBox box;

    Runtime& runtime() { return loop.session.runtime(); }

    /// A page point (client CSS pixels) as screen pixels of the picture, origin bottom left.
    Vector2 ToScreen(double clientX, double clientY) const
    {
        const double x = (clientX - box.left) * screenWidth / box.width;
        const double y = (clientY - box.top) * screenHeight / box.height;
        return {static_cast<float>(x), static_cast<float>(screenHeight - y)};
    }

    /// Browsers let sound start only from a player's gesture: the first touch, click or key opens it.
    void OpenAudioOnGesture()
    {
        if (!audioOpen)
        {
            audioOpen = true;
            AudioDevice::Main().Open();
        }
    }

    void FollowCanvasSize()
    {
        box = ReadBox();
        if (box.pixelWidth == screenWidth && box.pixelHeight == screenHeight)
        {
            return;
        }
        emscripten_set_canvas_element_size(kCanvas, box.pixelWidth, box.pixelHeight);
        if (gl == nullptr || gl->Resize(box.pixelWidth, box.pixelHeight))
        {
            screenWidth = box.pixelWidth;
            screenHeight = box.pixelHeight;
            Screen::SetSize(box.pixelWidth, box.pixelHeight);
        }
    }

    void UpdateAxes()
    {
        const float x = (keys[1] ? 1.0f : 0.0f) - (keys[0] ? 1.0f : 0.0f);
        const float y = (keys[3] ? 1.0f : 0.0f) - (keys[2] ? 1.0f : 0.0f);
        Input::SetAxis("Horizontal", x);
        Input::SetAxis("Vertical", y);
    }

    void ReleaseAll()
    {
        std::fill(std::begin(keys), std::end(keys), false);
        mouseDown = false;
        PointerRouter::Of(runtime()).ReleaseAll();
        UpdateAxes();
    }

    void SetPaused(bool paused)
    {
        if (paused)
        {
            // Keys and fingers lifted while the page was hidden are never reported.
            ReleaseAll();
        }
        loop.session.pause().Set(runtime(), paused);
    }

    void Finish(bool ok, const std::string& error)
    {
        if (finished)
        {
            return;
        }
        finished = true;
        emscripten_cancel_main_loop();
        const int exitCode = loop.finish(ok, error);
        s_finalDump = loop.dumpState();
        TellPageEnded(exitCode);
    }

    /// --headless in a page: frames of --dt each, and the run ends after the frames --frames or --seconds
    /// allow, as the desktop's headless run does, so that a script plays the very same frames there and
    /// here. A run that takes no picture draws nothing and plays frames for a share of each animation
    /// frame, not just one.
    void TickFixed()
    {
        constexpr double kUndrawnShareMs = 12.0;
        const double startMs = emscripten_get_now();
        do
        {
            TickFixedOnce();
        } while (gl == nullptr && !finished && emscripten_get_now() - startMs < kUndrawnShareMs);
    }

    /// Runs the script's lines that are due; false when the script ended the run (it is finished).
    bool RunDueScriptLines()
    {
        std::string error;
        switch (loop.script.RunDue(hostTime, error))
        {
        case ScriptPlayer::Progress::Quit:
            Finish(true, "");
            return false;
        case ScriptPlayer::Progress::Failed:
            Finish(false, error);
            return false;
        case ScriptPlayer::Progress::Playing:
            break;
        }
        return true;
    }

    void TickFixedOnce()
    {
        FollowCanvasSize();
        UpdateAxes();
        const long long frameLimit = loop.options.HeadlessFrameLimit();
        if (frameLimit >= 0 && framesRun >= frameLimit)
        {
            Finish(true, "");
            return;
        }
        if (!RunDueScriptLines())
        {
            return;
        }
        loop.session.Step(loop.options.dtSeconds);
        hostTime += loop.options.dtSeconds;
        ++framesRun;
        if (gl != nullptr)
        {
            gl->Present();
        }
        if (runtime().QuitRequested())
        {
            Finish(true, "");
        }
    }

    void Tick()
    {
        if (loop.options.headless)
        {
            TickFixed();
            return;
        }
        const double nowMs = emscripten_get_now();
        const double elapsed = std::max(0.0, (nowMs - lastMs) / 1000.0);
        lastMs = nowMs;
        FollowCanvasSize();
        UpdateAxes();
        if (!RunDueScriptLines())
        {
            return;
        }
        const HostOptions& options = loop.options;
        const bool timeUp = options.seconds && hostTime >= *options.seconds;
        if (loop.session.pause().paused())
        {
            if (timeUp)
            {
                Finish(true, "");
                return;
            }
            loop.session.Step(elapsed); // a suspended game runs no frames, but time goes on
            hostTime += elapsed;
            return;
        }
        const double step = std::min(elapsed, 0.1);
        loop.session.Step(step);
        hostTime += step;
        gl->Present();
        ++framesRun;
        if (runtime().QuitRequested() || timeUp || (options.frames && framesRun >= *options.frames))
        {
            Finish(true, "");
        }
    }
};

namespace
{
WebBackEnd::State* s_state = nullptr;

void TickFrame(void* state)
{
    auto* web = static_cast<WebBackEnd::State*>(state);
    // What escapes a frame ends the run as a player quitting would, as it does on the desktop.
    try
    {
        web->Tick();
    }
    catch (const std::exception& failure)
    {
        web->Finish(false, std::string("Error: ") + failure.what());
    }
    catch (...)
    {
        web->Finish(false, "Error: an exception that is not a std::exception");
    }
}

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void* data)
{
    auto* web = static_cast<WebBackEnd::State*>(data);
    web->OpenAudioOnGesture();
    PointerRouter& pointers = PointerRouter::Of(web->runtime());
    for (int i = 0; i < event->numTouches; ++i)
    {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged)
        {
            continue;
        }
        // Touch identifiers are small and kept while the finger is down; the mouse is -1.
        const int id = static_cast<int>(touch.identifier & 0x3fffffff);
        const Vector2 where =
            web->ToScreen(static_cast<double>(touch.clientX), static_cast<double>(touch.clientY));
        if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART)
        {
            pointers.PointerDown(id, where);
        }
        else if (eventType == EMSCRIPTEN_EVENT_TOUCHMOVE)
        {
            pointers.PointerMove(id, where);
        }
        else
        {
            pointers.PointerUp(id, where);
        }
    }
    return EM_TRUE; // no scrolling, zooming or emulated mouse events
}

EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* event, void* data)
{
    auto* web = static_cast<WebBackEnd::State*>(data);
    PointerRouter& pointers = PointerRouter::Of(web->runtime());
    const Vector2 where =
        web->ToScreen(static_cast<double>(event->clientX), static_cast<double>(event->clientY));
    if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0)
    {
        web->OpenAudioOnGesture();
        web->mouseDown = true;
        pointers.PointerDown(PointerRouter::kMousePointerId, where);
        return EM_TRUE;
    }
    if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE && web->mouseDown)
    {
        pointers.PointerMove(PointerRouter::kMousePointerId, where);
        return EM_TRUE;
    }
    if (eventType == EMSCRIPTEN_EVENT_MOUSEUP && web->mouseDown && event->button == 0)
    {
        web->mouseDown = false;
        pointers.PointerUp(PointerRouter::kMousePointerId, where);
        return EM_TRUE;
    }
    return EM_FALSE;
}

/// The direction key `key` moves (0 left, 1 right, 2 down, 3 up), or -1.
int DirectionOf(const std::string& key)
{
    if (key == "ArrowLeft" || key == "a" || key == "A")
    {
        return 0;
    }
    if (key == "ArrowRight" || key == "d" || key == "D")
    {
        return 1;
    }
    if (key == "ArrowDown" || key == "s" || key == "S")
    {
        return 2;
    }
    if (key == "ArrowUp" || key == "w" || key == "W")
    {
        return 3;
    }
    return -1;
}

/// True for a key that types a character (one code point, no command key held).
bool TypesText(const EmscriptenKeyboardEvent& event)
{
    const std::size_t length = std::strlen(event.key);
    if (length == 0 || event.ctrlKey || event.metaKey || event.altKey)
    {
        return false;
    }
    // One UTF-8 code point: the first byte's length, no more.
    const auto lead = static_cast<unsigned char>(event.key[0]);
    const std::size_t expected = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return length == expected;
}

EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* event, void* data)
{
    auto* web = static_cast<WebBackEnd::State*>(data);
    const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    const std::string key = event->key;
    if (down)
    {
        web->OpenAudioOnGesture();
    }
    TextEntry& entry = TextEntry::Of(web->runtime());
    // A focused text field takes the keyboard: letters are text, not the stick.
    if (down && key != "Escape" && entry.IsTextWanted())
    {
        if (key == "Backspace")
        {
            entry.SendKey(TextKey::Backspace);
        }
        else if (key == "Enter")
        {
            entry.SendKey(TextKey::Enter);
        }
        else if (TypesText(*event))
        {
            entry.SendText(key);
        }
        return EM_TRUE;
    }
    if (const int direction = DirectionOf(key); direction >= 0)
    {
        web->keys[direction] = down;
        return EM_TRUE;
    }
    if (!down || event->repeat)
    {
        return EM_FALSE;
    }
    if (key == "Escape" || key == "GoBack" || key == "BrowserBack")
    {
        web->loop.pressKey("back");
        return EM_TRUE;
    }
    if (key == " " || key == "Enter")
    {
        web->loop.pressKey("confirm");
        return EM_TRUE;
    }
    if (key == "h" || key == "H")
    {
        web->loop.pressKey("hideInterface");
        return EM_TRUE;
    }
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data)
{
    static_cast<WebBackEnd::State*>(data)->SetPaused(event->hidden != 0);
    return EM_FALSE;
}

void ListenToPage(WebBackEnd::State* web)
{
    emscripten_set_touchstart_callback(kCanvas, web, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, web, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, web, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, web, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, web, EM_TRUE, OnMouse);
    // Moves and the release are heard on the whole page, so a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, web, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, web, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, web, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, web, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(web, EM_TRUE, OnVisibility);
}

void StopListening()
{
    emscripten_html5_remove_all_event_listeners();
}
} // namespace

WebBackEnd::WebBackEnd() = default;
WebBackEnd::~WebBackEnd() = default;

bool WebBackEnd::Run(HostLoop& loop, std::string& error)
{
    const CanvasBox box = ReadBox();
    // A headless run draws only for the pictures it takes, as on the desktop.
    const HostOptions& options = loop.options;
    const bool draws = !options.headless || !options.screenshotPath.empty() || loop.script.Uses("screenshot");
    std::string glError;
    if (draws && !loop.drawer.Open(loop.session.runtime(), box.pixelWidth, box.pixelHeight, true, glError))
    {
        error = "Cannot draw in this page: " + glError;
        return false;
    }
    m_state = std::make_unique<State>(loop);
    State* web = m_state.get();
    web->gl = draws ? loop.drawer.context() : nullptr;
    web->box = box;
    web->screenWidth = box.pixelWidth;
    web->screenHeight = box.pixelHeight;
    emscripten_set_canvas_element_size(kCanvas, box.pixelWidth, box.pixelHeight);
    Screen::SetSize(box.pixelWidth, box.pixelHeight);
    web->lastMs = emscripten_get_now();
    Haptics::SetOutput([](const HapticImpulse& impulse) { Vibrate(VibrationMilliseconds(impulse.type)); });
    ListenToPage(web);
    s_state = web;
    // The page was hidden before the game could hear of it (opened in a background tab).
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden)
    {
        web->SetPaused(true);
    }
    // Never returns: the browser calls TickFrame on each animation frame, and the frames' end runs the
    // quit through loop.finish. What lives in the callers' frames stays: this unwinds no destructor.
    emscripten_set_main_loop_arg(TickFrame, web, 0, EM_TRUE);
    return true;
}

void WebBackEnd::Close()
{
    StopListening();
    Haptics::SetOutput(nullptr);
    if (m_state && m_state->audioOpen)
    {
        AudioDevice::Main().Close();
        m_state->audioOpen = false;
    }
    s_state = nullptr;
}

} // namespace Engine

extern "C"
{
    /// The state dump as JSON text, valid until the next call (the page's Module.orvaneState()).
    EMSCRIPTEN_KEEPALIVE const char* orvane_web_dump_state()
    {
        static std::string text;
        text = Engine::s_state != nullptr && !Engine::s_state->finished ? Engine::s_state->loop.dumpState()
                                                                        : Engine::s_finalDump;
        return text.c_str();
    }

    /// The page is going away (its pagehide): the game is suspended, which saves. `leaving` is true when
    /// the page will not come back (a closed tab, a page navigated from and not kept for the back
    /// button): the game is then told it quits, as a desktop window closing would, and saves as it does.
    /// Each save's write to the browser's storage starts before this returns.
    EMSCRIPTEN_KEEPALIVE void orvane_web_page_hidden(int leaving)
    {
        Engine::WebBackEnd::State* web = Engine::s_state;
        if (web == nullptr || web->finished)
        {
            return;
        }
        web->SetPaused(true);
        if (leaving != 0)
        {
            web->loop.session.SendQuit(); // once, however often the page is left
        }
    }
}
