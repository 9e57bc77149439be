/*
 * Runs a level's start, steering and restart from one on-screen stick. BuildStickPanel makes the
 * elements, fills in the panel's references and switches the whole tree on last. From then on
 * OnFrame feeds the axes into the stick, compares its direction and release with the game state,
 * acts on them, and refreshes the hint and title. GameManager's events record how and when a level
 * ended; m_endedAt holds that time and returns to -1 when a level is loaded or a tap moves on.
 */
#include "game/input/StickPanel.h"

#include "engine/runtime/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "game/app/ApplicationManager.h"
#include "game/devtools/DevInput.h"
#include "game/fx/FXManager.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"

namespace Orvane
{
namespace
{
constexpr float kRingSize = 300.0f;
constexpr float kKnobSize = 130.0f;
// Where the stick rests, and where the hint sits, in canvas pixels above the bottom edge.
constexpr float kStickHeight = 420.0f;
constexpr float kHintHeight = 180.0f;
const Engine::Color kRingColor{1.0f, 1.0f, 1.0f, 0.55f};
const Engine::Color kKnobColor{1.0f, 1.0f, 1.0f, 0.9f};
const Engine::Color kHintColor{1.0f, 1.0f, 1.0f, 0.95f};
const Engine::Color kHintBacking{0.03f, 0.12f, 0.2f, 0.45f};

const char* const kStartHint = "Drag anywhere to steer";
const char* const kWonHint = "<color=#FFE066FF>Well done!</color>  Tap for the next level";
const char* const kLostHint = "<color=#FF8A7AFF>The boat sank.</color>  Tap to try again";

// Both anchors are the same point, so the rectangle does not stretch with its parent and size is
// its real size.
Engine::RectTransform* AddRect(Engine::SceneObject& object, Engine::Vector2 anchor, Engine::Vector2 position,
                               Engine::Vector2 size)
{
    auto* rect = object.Add<Engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->size = size;
    return rect;
}

/// A label; with a backing colour, on a rounded panel of that colour that keeps it readable over
/// anything the world shows below it.
Engine::Text* AddLabel(Engine::Transform& parent, const char* name, Engine::Vector2 anchor,
                       Engine::Vector2 position, float fontSize,
                       Engine::Color backing = Engine::Color{0.0f, 0.0f, 0.0f, 0.0f})
{
    auto* object = Engine::SceneObject::Create(name, &parent);
    // The box is 2.1 times as high as the font size: 105 for the hint at 50, about 176 for the
    // title at 84. A backing with alpha 0, the default, means no panel.
    AddRect(*object, anchor, position, {backing.a > 0.0f ? 960.0f : 1000.0f, fontSize * 2.1f});
    if (backing.a > 0.0f)
    {
        auto* panel = object->Add<Engine::Image>(); // made first, so drawn under the text
        panel->sprite = "panel";
        panel->color = backing;
        panel->raycastTarget = false;
    }
    auto* label = object->Add<Engine::Text>();
    label->fontSize = fontSize;
    label->font = "display"; // the rounded display face, bold as the game's titles and numbers
    label->color = kHintColor;
    label->raycastTarget = false; // taps go through to the stick's area
    label->shadowColor = Engine::Color{0.0f, 0.1f, 0.2f, 0.4f};
    return label;
}
} // namespace

StickPanel* StickPanel::Instance()
{
    return Engine::Runtime::CurrentExtension<Slot>().panel.Get();
}

void StickPanel::OnCreate()
{
    Slot& slot = Engine::Runtime::CurrentExtension<Slot>();
    // A later panel leaves the slot alone; it still runs on its own references but is not what
    // Instance() returns.
    if (!slot.panel)
    {
        slot.panel = this;
    }
}

void StickPanel::OnEnable()
{
    // The events belong to GameManager, not to this panel, so a handler added here needs its
    // matching Remove in OnDisable.
    GameManager::onLevelEnd.Add<&StickPanel::OnLevelEnd>(this);
    GameManager::onLevelLoaded.Add<&StickPanel::OnLevelLoaded>(this);
}

void StickPanel::OnDisable()
{
    GameManager::onLevelEnd.Remove<&StickPanel::OnLevelEnd>(this);
    GameManager::onLevelLoaded.Remove<&StickPanel::OnLevelLoaded>(this);
}

void StickPanel::OnDestroy()
{
    Slot& slot = Engine::Runtime::CurrentExtension<Slot>();
    // Only the panel that holds the slot clears it; destroying a second one must not unregister
    // the first.
    if (slot.panel.Get() == this)
    {
        slot.panel.Reset();
    }
}

void StickPanel::OnLevelEnd(bool won)
{
    m_lastWon = won;
    m_endedAt = Engine::Time::realSecondsSinceLaunch();
    // The win panel will throw the confetti once it exists; until then this panel does.
    if (FXManager* fx = FXManager::Instance(); fx && won)
    {
        fx->SpawnConffetiOnCameraPos();
    }
}

void StickPanel::OnLevelLoaded()
{
    m_endedAt = -1.0;
}

// Has an effect in two states only, EndGame and InMenu; a call while a level is loading or being
// played is dropped.
void StickPanel::Confirm()
{
    GameManager* game = GameManager::Instance();
    if (!game || game->inLoading())
    {
        return;
    }
    if (game->gameState() == GameState::EndGame)
    {
        // With an end at 10.0 and a delay of 0.8, a tap at 10.5 is ignored and one at 11.0 counts.
        // A negative m_endedAt skips the wait.
        if (m_endedAt >= 0.0 && Engine::Time::realSecondsSinceLaunch() - m_endedAt < m_tapDelaySeconds)
        {
            return;
        }
        // Clearing the time also makes OnFrame stop showing the result. The load is requested
        // before the state returns to InMenu, and OnFrame starts nothing while inLoading() holds,
        // so the same push cannot start a level that is still loading.
        m_endedAt = -1.0;
        game->SetTargetLevelAndLoadLevel();
        game->SetGameState(GameState::InMenu);
    }
    else if (game->gameState() == GameState::InMenu && game->level())
    {
        game->StartGame();
    }
}

std::string StickPanel::hintText() const
{
    const Engine::Text* hint = m_hint.Get();
    return hint && hint->sceneObject().IsSelfActive() ? hint->text : std::string();
}

void StickPanel::ShowHint(std::string_view text)
{
    Engine::Text* hint = m_hint.Get();
    // Both the text and the visibility must already match. Hiding a shown hint sets its text to ""
    // and switches it off; the next call with "" then finds both equal and returns here.
    if (!hint || (hint->text == text && hint->sceneObject().IsSelfActive() == !text.empty()))
    {
        return; // the usual case: nothing changed this frame
    }
    hint->text = text;
    hint->sceneObject().SetActive(!text.empty());
}

void StickPanel::OnFrame()
{
    Engine::Joystick* stick = m_joystick.Get();
    GameManager* game = GameManager::Instance();
    if (!stick || !game)
    {
        return;
    }
    // Keys and a gamepad push the same stick while no finger holds it.
    stick->SetExternalAxes({Engine::Input::Axis("Horizontal"), Engine::Input::Axis("Vertical")});
    const bool held = stick->isHeld();
    // True for the single frame in which the stick goes from held to not held, so one lift
    // confirms once.
    const bool released = m_wasHeld && !held;
    m_wasHeld = held;

    // The branches below test this one reading, so a frame either starts a level or confirms a
    // result, not both.
    const GameState state = game->gameState();
    Level* level = game->level();
    if (state == GameState::InMenu && level && !game->inLoading() &&
        stick->Direction() != Engine::Vector2::Zero())
    {
        game->StartGame();
    }
    else if (state == GameState::EndGame && released)
    {
        Confirm();
    }

    // The state is read again because StartGame may just have changed it; the push that starts the
    // level can then steer in the same frame. When DevInput controls the boat, its direction is
    // left untouched.
    if (game->gameState() == GameState::InGame && level && !DevInput::Current().ControlsBoat())
    {
        if (Boat* boat = level->mainBoat.Get())
        {
            // Sent on each such frame, zero included, so letting go of the stick reaches the boat
            // as well.
            boat->SetDirection(stick->Direction());
        }
    }

    const GameState now = game->gameState();
    // In EndGame with no recorded end time, neither result text applies and the hint is hidden.
    const bool ended = now == GameState::EndGame && m_endedAt >= 0.0;
    ShowHint(now == GameState::InMenu ? kStartHint : ended ? (m_lastWon ? kWonHint : kLostHint) : "");
    if (Engine::Text* title = m_title.Get())
    {
        const bool show = now == GameState::InMenu && level != nullptr;
        // The text is built only on the change from hidden to shown. With 4 levels done it reads
        // "LEVEL 5" and stays so until the title is hidden and shown again.
        if (show && !title->sceneObject().IsSelfActive())
        {
            // The level about to be played: the count of levels done so far, plus this one.
            title->text = "LEVEL " + std::to_string(ApplicationManager::datas().totalLevelDoneCount() + 1);
        }
        title->sceneObject().SetActive(show);
    }
}

StickPanel* BuildStickPanel(Engine::Transform& canvas)
{
    // Created inactive and switched on at the end, so the panel comes alive with its stick, hint
    // and title already assigned.
    auto* root = Engine::SceneObject::Create("StickPanel", &canvas, false);
    root->Add<Engine::RectTransform>()->Stretch();

    // The touch area covers the screen and shows nothing: the stick appears where the finger lands.
    auto* area = Engine::SceneObject::Create("TouchArea", &root->transform());
    area->Add<Engine::RectTransform>()->Stretch();
    // The transparent image is what touches hit. The other graphics built here turn raycastTarget
    // off, so a touch on the ring or the hint still lands on this area.
    area->Add<Engine::Image>()->color = Engine::Color{1.0f, 1.0f, 1.0f, 0.0f};

    auto* ring = Engine::SceneObject::Create("Ring", &area->transform());
    Engine::RectTransform* ringRect =
        AddRect(*ring, {0.5f, 0.0f}, {0.0f, kStickHeight}, {kRingSize, kRingSize});
    auto* ringImage = ring->Add<Engine::Image>();
    ringImage->sprite = "ring";
    ringImage->color = kRingColor;
    ringImage->raycastTarget = false;
    auto* knob = Engine::SceneObject::Create("Knob", &ring->transform());
    Engine::RectTransform* knobRect =
        AddRect(*knob, {0.5f, 0.5f}, Engine::Vector2::Zero(), {kKnobSize, kKnobSize});
    auto* knobImage = knob->Add<Engine::Image>();
    knobImage->sprite = "circle";
    knobImage->color = kKnobColor;
    knobImage->raycastTarget = false;

    auto* stick = area->Add<Engine::Joystick>();
    stick->mode = Engine::JoystickMode::Floating;
    // OnFrame starts the level on any direction other than zero, so this dead zone also decides
    // how slight a push is ignored in the menu.
    stick->deadZone = 0.1f;
    stick->m_background = ringRect;
    stick->m_handle = knobRect;

    auto* panel = root->Add<StickPanel>();
    panel->m_joystick = stick;
    panel->m_hint =
        AddLabel(root->transform(), "Hint", {0.5f, 0.0f}, {0.0f, kHintHeight}, 50.0f, kHintBacking);
    // Anchored to the top edge, so the negative y moves the title 260 canvas pixels down.
    panel->m_title = AddLabel(root->transform(), "Title", {0.5f, 1.0f}, {0.0f, -260.0f}, 84.0f);
    panel->m_title->sceneObject().SetActive(false); // shown, with the level's number, once a level waits
    root->SetActive(true);
    return panel;
}

} // namespace Orvane
