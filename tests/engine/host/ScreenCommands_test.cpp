/*
 * Plays the script commands tap, drag and back on a real canvas, with no window. The fixture
 * builds a scene of known rectangles and gives the commands to a script player; Play then runs the
 * due steps and one runtime frame in turn. Results are read from the recorded touches, the click
 * count, the list of keys and the last log line. These pile up over several Play calls in one
 * test, so later checks count from what came before.
 */
#include "engine/host/ScreenCommands.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
// The step of the script clock in Play, and so the spacing of a drag's moves: a drag of 0.2 makes
// four.
constexpr double kFrame = 0.05;

// Hears every event of the pointers it takes, with where they were.
class TouchRecorder : public Component, public PointerHandler
{
public:
    std::vector<std::string> calls;
    void OnPress(const PointerEvent& e) override { Record("down", e); }
    void OnSlide(const PointerEvent& e) override { Record("drag", e); }
    void OnRelease(const PointerEvent& e) override { Record("up", e); }

private:
    // Rounds to whole pixels, so that small float errors along a drag do not break the exact
    // string comparisons: 34.9999 is noted as 35.
    void Record(const char* what, const PointerEvent& e)
    {
        calls.push_back(std::string(what) + " " +
                        std::to_string(static_cast<int>(std::lround(e.position.x))) + "," +
                        std::to_string(static_cast<int>(std::lround(e.position.y))));
    }
};

// Both anchors and the hinge are zero, which leaves the offset and the size to set the rectangle.
// The touch area, 540 by 960 at zero, then has its centre at 270,480, as the tap test expects.
RectTransform* Element(SceneObject* object, const Rect& screenRect)
{
    auto* rect = object->Add<RectTransform>();
    rect->anchorLow = rect->anchorHigh = {0.0f, 0.0f};
    rect->hinge = {0.0f, 0.0f};
    rect->anchorOffset = screenRect.position();
    rect->size = screenRect.size();
    return rect;
}

/// A canvas with a touch area at the back, a menu with a labelled button over it, and a blocker that
/// covers the menu while it is active; the script player has the screen commands.
class ScreenCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Log::SetEchoToStderr(false);
        // Empties the log's tail so that LastLogLine does not pick up a line from an earlier test.
        Log::ClearTail();
        m_runtime = std::make_unique<Runtime>();
        m_runtime->RegisterScene("Main", [this](Scene&) { Build(); });
        m_runtime->LoadScene("Main");
        // Build has to have run by the end of SetUp, since the tests use the pointers it fills
        // straight away.
        m_runtime->FlushSceneLoad();
        m_runtime->Frame(kFrame);
        AddScreenCommands(
            player, [this]() -> Runtime& { return *m_runtime; },
            [this](const std::string& key) { keys.push_back(key); });
    }
    void TearDown() override
    {
        // Ends the runtime while the members its callbacks write to still exist. As the first
        // member declared it would otherwise be destroyed last. The raw pointers to scene objects
        // are not valid after this.
        m_runtime.reset();
        Log::SetEchoToStderr(true);
    }

    // The order of creation is the order of layers: the touch area goes at the back, then the
    // menu, and the blocker last so that it covers both.
    void Build()
    {
        auto* canvas = SceneObject::Create("Canvas");
        canvas->Add<RectTransform>();
        canvas->Add<Canvas>();
        auto* area = SceneObject::Create("TouchArea", &canvas->transform());
        Element(area, {0.0f, 0.0f, 540.0f, 960.0f});
        // Alpha zero hides the image but does not stop it from taking touches.
        area->Add<Image>()->color.a = 0.0f;
        touches = area->Add<TouchRecorder>();
        menu = SceneObject::Create("Menu", &canvas->transform());
        Element(menu, {100.0f, 100.0f, 300.0f, 300.0f});
        auto* buttonObject = SceneObject::Create("Play", &menu->transform());
        Element(buttonObject, {150.0f, 150.0f, 200.0f, 100.0f});
        buttonObject->Add<Image>();
        button = buttonObject->Add<Button>();
        button->onClick.AddOwned(button, [this] { ++clicks; });
        auto* label = SceneObject::Create("Label", &buttonObject->transform());
        label->Add<Text>()->text = "PLAY";
        // Starts inactive, so the menu can be reached until a test switches the blocker on.
        blocker = SceneObject::Create("Blocker", &canvas->transform(), false);
        Element(blocker, {0.0f, 0.0f, 540.0f, 960.0f});
        blocker->Add<Image>()->color.a = 0.0f;
    }

    /// Loads `text`, then plays frames until `seconds`; returns how the script stands at the end.
    ScriptPlayer::Progress Play(const std::string& text, double seconds)
    {
        std::string loadError;
        EXPECT_TRUE(player.LoadText(text, "flow.txt", loadError)) << loadError;
        ScriptPlayer::Progress progress = ScriptPlayer::Progress::Playing;
        // The small slack keeps the last frame in when the summed steps drift: 0.1 seconds gives
        // frames at 0, 0.05 and 0.1. A script whose steps have all run still counts as Playing, so
        // the loop goes on to the end, but a failure stops it.
        for (double t = 0.0; t < seconds + 1e-9 && progress == ScriptPlayer::Progress::Playing; t += kFrame)
        {
            // Script time starts at zero in each Play, while the runtime carries on from the frame
            // before. Steps run ahead of the frame, and a failing step still gets its frame before
            // the loop ends.
            progress = player.RunDue(t, error);
            m_runtime->Frame(kFrame);
        }
        return progress;
    }
    static std::string LastLogLine()
    {
        const std::vector<LogLine> tail = Log::Tail();
        return tail.empty() ? std::string() : tail.back().text;
    }

    std::unique_ptr<Runtime> m_runtime;
    ScriptPlayer player;
    std::vector<std::string> keys;
    // Written by RunDue. Play does not clear it between scripts.
    std::string error;
    TouchRecorder* touches = nullptr;
    Button* button = nullptr;
    SceneObject* blocker = nullptr;
    SceneObject* menu = nullptr;
    int clicks = 0;
};
} // namespace

TEST_F(ScreenCommandsTest, RefusesWrongArgumentsWhenTheScriptLoads)
{
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"at 0 tap\n", "s.txt:1: 'tap' takes the path of a canvas element"},
        {"at 0 tap Menu/Play Menu\n", "s.txt:1: 'tap' takes the path of a canvas element"},
        {"at 0 back now\n", "s.txt:1: 'back' takes no arguments"},
        {"at 0 drag 1 2 3 4\n", "s.txt:1: 'drag' takes X0 Y0 X1 Y1 in screen pixels, then SECONDS"},
        {"at 0 drag 1 2 3 4 0.5 6\n", "s.txt:1: 'drag' takes X0 Y0"},
        {"at 0 drag 1 2 x 4 0.5\n", "s.txt:1: 'drag' takes X0 Y0"},
        {"at 0 drag 1 2 3 4 -0.5\n", "s.txt:1: 'drag' takes X0 Y0"},
        {"at 0 drag 1 2 3 nan 1\n", "s.txt:1: 'drag' takes X0 Y0"},
        {"at 0 back\nat 1 drag 1 2 3 4 inf\n", "s.txt:2: 'drag' takes X0 Y0"},
    };
    for (const auto& testCase : cases)
    {
        std::string loadError;
        EXPECT_FALSE(player.LoadText(testCase.text, "s.txt", loadError)) << testCase.text;
        // With position 0, rfind can match at the start alone, so this is a prefix test and the
        // cases may give shortened messages.
        EXPECT_EQ(loadError.rfind(testCase.error, 0), 0u) << loadError;
    }
    // Fractions, negative coordinates and a drag of zero seconds are all accepted.
    std::string loadError;
    EXPECT_TRUE(
        player.LoadText("at 0 tap Menu/Play\nat 0 drag 0 0 10.5 -3 0\nat 1 back\n", "s.txt", loadError))
        << loadError;
}

TEST_F(ScreenCommandsTest, ATapClicksTheElementThroughItsLabelButNotThroughWhatCoversIt)
{
    // The label takes the press and the button above it handles it.
    EXPECT_EQ(Play("at 0 tap Menu/Play/Label\n", 0.1), ScriptPlayer::Progress::Playing) << error;
    EXPECT_EQ(clicks, 1);
    // The line names the element that was hit, then the object that handled it, here the label's
    // parent.
    EXPECT_EQ(LastLogLine(), "tap Menu/Play/Label: taken by Menu/Play/Label's handler Menu/Play");
    EXPECT_TRUE(touches->calls.empty());

    // With the blocker up, the same tap lands on it, and nothing handles it.
    blocker->SetActive(true);
    EXPECT_EQ(Play("at 0 tap Menu/Play\n", 0.1), ScriptPlayer::Progress::Playing) << error;
    // Still 1 from the first tap, so the covered button heard nothing.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(LastLogLine(), "tap Menu/Play: landed on Blocker, which has no handler");

    // Once the menu closes, a tap on the area behind reaches its handler at the area's centre.
    blocker->SetActive(false);
    menu->SetActive(false);
    EXPECT_EQ(Play("at 0 tap TouchArea\n", 0.1), ScriptPlayer::Progress::Playing) << error;
    // The centre is 540/2 and 960/2. A tap presses and releases at one point, with no drag
    // between.
    EXPECT_EQ(touches->calls, (std::vector<std::string>{"down 270,480", "up 270,480"}));
    EXPECT_EQ(LastLogLine(), "tap TouchArea: taken by TouchArea's handler TouchArea");
}

TEST_F(ScreenCommandsTest, ATapOnAPathThatShowsNothingFailsWithItsLine)
{
    // Paths start below the canvas, so naming "Canvas" first finds nothing. The blocker exists but
    // is inactive, which gives a different message. Both are found out when the step runs, as Play
    // has already checked that the script loads.
    const struct
    {
        const char* path;
        const char* error;
    } cases[] = {
        {"Menu/Go", "flow.txt:2: no canvas element at 'Menu/Go'"},
        {"Canvas/Menu/Play", "flow.txt:2: no canvas element at 'Canvas/Menu/Play'"},
        {"Blocker", "flow.txt:2: the canvas element 'Blocker' is not shown"},
    };
    for (const auto& testCase : cases)
    {
        const std::string text = std::string("at 0 back\nat 0.1 tap ") + testCase.path + "\nat 0.2 back\n";
        EXPECT_EQ(Play(text, 0.5), ScriptPlayer::Progress::Failed) << testCase.path;
        EXPECT_EQ(error, testCase.error);
    }
    // Each script stopped at its failing line: the back after it never ran.
    EXPECT_EQ(keys, (std::vector<std::string>(3, "back")));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScreenCommandsTest, ADragMovesTheFingerOnceAFrameAlongTheLineThenLiftsIt)
{
    menu->SetActive(false);
    EXPECT_EQ(Play("at 0.1 drag 10 20 110 220 0.2\n", 0.5), ScriptPlayer::Progress::Playing) << error;
    // Four moves of 0.05 cover the 0.2 seconds, each adding 100/4 = 25 to x and 200/4 = 50 to y.
    // The last one reaches the end, and the finger lifts there.
    EXPECT_EQ(touches->calls, (std::vector<std::string>{"down 10,20", "drag 35,70", "drag 60,120",
                                                        "drag 85,170", "drag 110,220", "up 110,220"}));

    // No time at all: the finger goes down, and on the next frame jumps to the end and lifts. A drag
    // that starts while one is going lifts the first where its last move left it.
    touches->calls.clear();
    EXPECT_EQ(Play("at 0 drag 5 5 50 50 0\nat 0.2 drag 100 100 200 200 1\nat 0.25 drag 1 1 2 2 0\n", 0.5),
              ScriptPlayer::Progress::Playing)
        << error;
    // The second drag covers 100 pixels in one second, so its one frame moves it 5, to 105,105.
    // The third then starts, and the second lifts there without going on to 200,200.
    EXPECT_EQ(touches->calls,
              (std::vector<std::string>{"down 5,5", "drag 50,50", "up 50,50", "down 100,100", "drag 105,105",
                                        "up 105,105", "down 1,1", "drag 2,2", "up 2,2"}));
}

TEST_F(ScreenCommandsTest, BackPressesTheBackKey)
{
    EXPECT_EQ(Play("at 0 back\nat 0.1 back\n", 0.2), ScriptPlayer::Progress::Playing) << error;
    EXPECT_EQ(keys, (std::vector<std::string>{"back", "back"}));
}
