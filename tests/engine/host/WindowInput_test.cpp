/*
 * Hands made-up SDL events to WindowInput and checks what the engine gets: pointer events on an
 * area that fills the canvas, axis values, named keys, or text in a focused field. Pointer results
 * are read right after Handle, with no frame between, while the axis checks first call UpdateAxes
 * or ReleaseAll. The dead-zone function for sticks is tested by itself, without the fixture.
 */
#include "engine/host/detail/WindowInput.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/TextField.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
// Notes the kind and pointer id of each event, but keeps the position of the latest one alone.
class Finger : public Component, public PointerHandler
{
public:
    std::vector<std::string> calls;
    Vector2 last;
    void OnPress(const PointerEvent& e) override { Note("down", e); }
    void OnSlide(const PointerEvent& e) override { Note("drag", e); }
    void OnRelease(const PointerEvent& e) override { Note("up", e); }

private:
    void Note(const char* what, const PointerEvent& e)
    {
        calls.push_back(std::string(what) + " " + std::to_string(e.pointerId));
        last = e.position;
    }
};

// A window of 540x960 units whose drawable has twice the pixels, as on a high-density display.
const Vector2 kWindow{540.0f, 960.0f};
// The factor of two makes a missing conversion from window units to pixels show up in the
// positions.
const Vector2 kDrawable{1080.0f, 1920.0f};

class WindowInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime.RegisterScene("S", [](Scene&) {});
        runtime.LoadScene("S");
        runtime.FlushSceneLoad();
        auto* canvas = SceneObject::Create("Canvas");
        canvas->Add<Canvas>();
        auto* area = SceneObject::Create("Area", &canvas->transform());
        area->Add<RectTransform>()->Stretch();
        area->Add<Image>();
        finger = area->Add<Finger>();
    }
    void TearDown() override
    {
        // Axis values are kept in static state that outlives the fixture, so a value left here
        // would reach the next test.
        Input::SetAxis("Horizontal", 0.0f);
        Input::SetAxis("Vertical", 0.0f);
    }

    // SDL_Event is a union, so the member that goes with the type has to be filled. `which` is
    // zero for a plain mouse; SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0)
    {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION)
        {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.which = which;
        }
        else
        {
            event.button.x = x;
            event.button.y = y;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.which = which;
        }
        return event;
    }
    // Sets the scancode and not the key symbol, so these tests need WindowInput to go by the key's
    // place on the keyboard.
    static SDL_Event Key(Uint32 type, SDL_Scancode code)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = code;
        return event;
    }

    Runtime runtime;
    Finger* finger = nullptr;
    std::vector<std::string> keys;
    // Declared after `runtime` and `keys`, because it is built with a reference to the first and
    // its callback writes to the second.
    WindowInput input{runtime, [this](const std::string& key) { keys.push_back(key); }};
};

TEST_F(WindowInputTest, TheMouseIsOneFingerInScreenPixelsFromTheBottomLeft)
{
    // SDL counts y down from the top and the engine counts up from the bottom: x is 100 * 2 = 200
    // and y is (960 - 900) * 2 = 120.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 900), kWindow, kDrawable);
    EXPECT_EQ(finger->last, Vector2(200.0f, 120.0f));
    input.Handle(Mouse(SDL_MOUSEMOTION, 110, 880), kWindow, kDrawable);
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 110, 880), kWindow, kDrawable);
    input.Handle(Mouse(SDL_MOUSEMOTION, 300, 300), kWindow, kDrawable); // hovering: no drag
    EXPECT_EQ(finger->calls, (std::vector<std::string>{"down -1", "drag -1", "up -1"}));
    // From the release at 110,880: 110 * 2 = 220 and (960 - 880) * 2 = 160. The hover that
    // followed did not change it.
    EXPECT_EQ(finger->last, Vector2(220.0f, 160.0f));
}

TEST_F(WindowInputTest, TouchesCountOnceAsFingersWithTheirOwnIds)
{
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.fingerId = 5;
    // SDL gives touch positions as fractions of the window: 0.25 * 1080 = 270, and (1 - 0.75) *
    // 1920 = 480 once y is turned over.
    touch.tfinger.x = 0.25f;
    touch.tfinger.y = 0.75f;
    input.Handle(touch, kWindow, kDrawable);
    // SDL repeats the touch as a mouse press; it must not be a second finger.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 135, 720, SDL_TOUCH_MOUSEID), kWindow, kDrawable);
    EXPECT_EQ(finger->last, Vector2(270.0f, 480.0f));
    touch.type = SDL_FINGERUP;
    input.Handle(touch, kWindow, kDrawable);
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 135, 720, SDL_TOUCH_MOUSEID), kWindow, kDrawable);
    // The mouse copy falls on the same pixel, 135 * 2 and (960 - 720) * 2, so the position could
    // not give it away; this list does.
    EXPECT_EQ(finger->calls, (std::vector<std::string>{"down 5", "up 5"}));
}

TEST_F(WindowInputTest, KeysMakeTheAxesAndTheBackAndConfirmKeys)
{
    input.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT), kWindow, kDrawable);
    input.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_W), kWindow, kDrawable);
    input.UpdateAxes();
    EXPECT_EQ(Input::Axis("Horizontal"), -1.0f);
    EXPECT_EQ(Input::Axis("Vertical"), 1.0f);
    input.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_D), kWindow, kDrawable); // left and right cancel out
    input.Handle(Key(SDL_KEYUP, SDL_SCANCODE_W), kWindow, kDrawable);
    input.UpdateAxes();
    EXPECT_EQ(Input::Axis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::Axis("Vertical"), 0.0f);

    // Left and D are still held here, so ReleaseAll has several keys to let go as well as the
    // pressed mouse.
    input.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT), kWindow, kDrawable);
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), kWindow, kDrawable);
    input.ReleaseAll(); // the window lost the focus
    EXPECT_EQ(Input::Axis("Horizontal"), 0.0f);
    // Losing the focus has to end the press, or the area would wait for a release that may never
    // come.
    EXPECT_EQ(finger->calls.back(), "up -1");

    input.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), kWindow, kDrawable);
    input.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE), kWindow, kDrawable);
    SDL_Event repeat = Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    repeat.key.repeat = 1; // a held key repeats; only the first press counts
    input.Handle(repeat, kWindow, kDrawable);
    // Each press of a steering key is also told to the game as "steer" (it resumes a held game).
    EXPECT_EQ(keys, (std::vector<std::string>{"steer", "steer", "steer", "steer", "back", "confirm"}));
}

TEST(StickWithDeadZoneTest, RescalesFromTheZonesEdgeAndNeverPassesOne)
{
    // With a zone of 0.2, a push of length 0.6 gives (0.6 - 0.2) / (1 - 0.2) = 0.5. The first case
    // has length 0.14, inside the zone. The corner has length 1.41, which is cut to 1 with its
    // direction kept.
    struct Case
    {
        Vector2 raw;
        Vector2 want;
    } cases[] = {
        {{0.1f, 0.1f}, {0.0f, 0.0f}}, // inside the zone
        {{0.6f, 0.0f}, {0.5f, 0.0f}}, // halfway between the zone's edge and full
        {{0.0f, -1.0f}, {0.0f, -1.0f}},
        {{1.0f, 1.0f}, {0.70710678f, 0.70710678f}}, // a square pad's corner is still length 1
    };
    for (const Case& c : cases)
    {
        const Vector2 got = StickWithDeadZone(c.raw, 0.2f);
        EXPECT_NEAR(got.x, c.want.x, 1e-5f) << c.raw.x << "," << c.raw.y;
        EXPECT_NEAR(got.y, c.want.y, 1e-5f) << c.raw.x << "," << c.raw.y;
    }
}

} // namespace

TEST_F(WindowInputTest, AFocusedFieldTakesTypedTextBackspaceAndEnterButNotTheStickKeys)
{
    // Focused directly by the test, so no touch is needed to reach it.
    auto* field = SceneObject::Create("Field")->Add<TextField>();
    std::vector<std::string> submitted;
    field->onSubmit.AddOwned(nullptr, [&submitted](const std::string& text) { submitted.push_back(text); });
    input.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_D), kWindow, kDrawable); // held from before the focus
    field->Focus();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Four bytes but three characters: the last is an accented e of two bytes. Backspace must
    // remove both, leaving "wa" and not half a character.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "wa\xC3\xA9");
    input.Handle(text, kWindow, kDrawable);
    input.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_W), kWindow, kDrawable);
    input.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE), kWindow, kDrawable);
    // Releases have to count even while a field has the focus, or D would stay held after typing.
    input.Handle(Key(SDL_KEYUP, SDL_SCANCODE_D), kWindow, kDrawable);
    input.UpdateAxes();
    EXPECT_EQ(Input::Axis("Horizontal"), 0.0f) << "the key held before is let go";
    EXPECT_EQ(Input::Axis("Vertical"), 0.0f) << "a letter typed is no stick push";
    // Enter submits and also drops the focus, which is why the next Enter reaches the game as
    // "confirm".
    input.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), kWindow, kDrawable);
    EXPECT_EQ(submitted, (std::vector<std::string>{"wa"}));
    EXPECT_EQ(keys, (std::vector<std::string>{"steer"})) << "Enter went to the field, not to the game";
    input.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), kWindow, kDrawable);
    EXPECT_EQ(keys, (std::vector<std::string>{"steer", "confirm"}))
        << "with no focus, Enter is the game's again";
}
