/*
 * Checks what the static InputManager calls answer with no manager, with a manager that has no
 * area, and with one that relays a SlideArea. Each test builds its objects through the fixture and
 * hands pointer events straight to the area, so no input device takes part. Results are then read
 * through the static calls, which answer from the manager held as the singleton. The last test
 * covers TouchManager, whose layer mask is filled in when a frame runs.
 */
#include "game/input/InputManager.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Graphic.h"
#include "game/input/SlideArea.h"
#include "game/input/TouchManager.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvane::InputControllers;
using Engine::Vector2;

namespace
{
class InputManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime.RegisterScene("Main", [](Engine::Scene&) {});
        runtime.LoadScene("Main");
        runtime.FlushSceneLoad();
    }
    SlideArea* MakeArea()
    {
        auto* object = Engine::SceneObject::Create("SlideArea");
        // This position is the origin for touchPosition: a press at (810, 1440) reads as (270,
        // 480).
        object->Add<Engine::RectTransform>()->SetScreenPosition({540.0f, 960.0f});
        return object->Add<SlideArea>();
    }
    InputManager* MakeManager(SlideArea* area, const char* name = "InputManager")
    {
        // Created inactive and switched on last, so that the manager already has its area when it
        // first becomes active.
        auto* object = Engine::SceneObject::Create(name, nullptr, false);
        auto* manager = object->Add<InputManager>();
        manager->m_slideArea = area;
        object->SetActive(true);
        return manager;
    }
    Engine::Runtime runtime;
};
} // namespace

TEST_F(InputManagerTest, AnswersNothingWithoutAManagerOrArea)
{
    EXPECT_EQ(InputManager::singleton(), nullptr);
    EXPECT_FALSE(InputManager::isMoving());
    EXPECT_EQ(InputManager::moveDelta(), Vector2::Zero());
    EXPECT_FLOAT_EQ(InputManager::sensitivity(), 1.0f);
    InputManager::SetSensitivity(3.0f); // no manager to take it
    EXPECT_FLOAT_EQ(InputManager::sensitivity(), 1.0f);

    MakeManager(nullptr);
    EXPECT_FALSE(InputManager::isMoving());
    EXPECT_EQ(InputManager::touchPosition(), Vector2::Zero());
}

TEST_F(InputManagerTest, ReportsItsSlideAreaScaledBySensitivity)
{
    SlideArea* area = MakeArea();
    MakeManager(area);
    runtime.Frame(0.05);
    area->OnPress(Engine::PointerEvent{1, {810.0f, 1440.0f}, {}, {}});
    // The drag of (192, 96) pixels is (1, 0.5) world units, which a sensitivity of 2 turns into
    // (2, 1). Touch position and ratio stay unscaled.
    Engine::PointerEvent drag{1, {810.0f, 1440.0f}, {192.0f, 96.0f}, {810.0f, 1440.0f}};
    area->OnSlide(drag);
    runtime.Frame(0.05);
    InputManager::SetSensitivity(2.0f);
    EXPECT_FLOAT_EQ(InputManager::sensitivity(), 2.0f);
    EXPECT_TRUE(InputManager::isMoving());
    EXPECT_TRUE(Vector2::NearlyEqual(InputManager::moveDelta(), {2.0f, 1.0f}, 1e-4f));
    EXPECT_TRUE(Vector2::NearlyEqual(InputManager::touchPosition(), {270.0f, 480.0f}, 1e-4f));
    EXPECT_TRUE(Vector2::NearlyEqual(InputManager::touchPosRatio(), {0.5f, 0.5f}, 1e-4f));
}

TEST_F(InputManagerTest, TheFirstManagerWinsAndALaterOneDestroysItsObject)
{
    SlideArea* first = MakeArea();
    SlideArea* second = MakeArea();
    InputManager* winner = MakeManager(first, "First");
    InputManager* loser = MakeManager(second, "Second");
    // Taken while the loser still exists. The Ref reads null once the object is destroyed, whereas
    // the raw loser pointer must not be used after the frame.
    Engine::Ref<Engine::SceneObject> loserObject = &loser->sceneObject();
    EXPECT_EQ(InputManager::singleton(), winner);
    runtime.Frame(0.05);
    EXPECT_EQ(loserObject.Get(), nullptr);
    second->OnPress(Engine::PointerEvent{});
    EXPECT_FALSE(InputManager::isMoving()) << "the loser's area is not reported";
    first->OnPress(Engine::PointerEvent{});
    EXPECT_TRUE(InputManager::isMoving());
}

TEST_F(InputManagerTest, TouchManagerResolvesTheBackgroundLayerAtItsFirstFrame)
{
    constexpr int kLayer = 29;
    // Layer names are set through static calls, outside the fixture, so the old name is kept here
    // and put back at the end.
    const std::string previous = Engine::LayerMask::LayerName(kLayer);
    Engine::LayerMask::SetLayerName(kLayer, "Background");
    auto* touch = Engine::SceneObject::Create("TouchManager")->Add<TouchManager>();
    EXPECT_EQ(TouchManager::Instance(), touch);
    EXPECT_EQ(touch->backgroundLayerMask(), 0u);
    runtime.Frame(0.05);
    EXPECT_EQ(touch->backgroundLayerMask(), 1u << kLayer);
    Engine::LayerMask::SetLayerName(kLayer, previous);
}
