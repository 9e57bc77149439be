#include "game/gameplay/GameIndicators.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/ui/Pointer.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/IndicatorRig.h"
#include "game/gameplay/Level.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

using namespace Orvane;
using namespace Orvane::Testing;

TEST(IndicatorClampTest, IconTargetsArePulledTowardsTheBoatByDirection)
{
    struct Case
    {
        Engine::Vector3 boat;
        Engine::Vector3 axis;
        Engine::Vector3 target;
        Engine::Vector3 expected;
    };
    const Engine::Vector3 forward = Engine::Vector3::Forward();
    const Case cases[] = {
        // Along the element's forward axis the longer limit (50) applies, the other way the shorter (20).
        {{0, 0, 0}, forward, {0, 0, 100}, {0, 0, 50}},
        {{0, 0, 0}, forward, {0, 0, -100}, {0, 0, -20}},
        // Square to the axis counts as "not along it".
        {{0, 0, 0}, forward, {100, 0, 0}, {20, 0, 0}},
        // Measured from the boat, not from the origin.
        {{10, 0, 5}, forward, {10, 0, 105}, {10, 0, 55}},
        // Within the limit the target is kept as it is.
        {{0, 0, 0}, forward, {0, 0, 40}, {0, 0, 40}},
        {{0, 0, 0}, forward, {0, 0, -15}, {0, 0, -15}},
        // The axis is the element's own: turned to +X, +X gets the longer limit.
        {{0, 0, 0}, Engine::Vector3::Right(), {100, 0, 0}, {50, 0, 0}},
        {{0, 0, 0}, Engine::Vector3::Right(), {0, 0, 100}, {0, 0, 20}},
    };
    for (const Case& c : cases)
    {
        const Engine::Vector3 got = GameIndicator::LimitAroundBoat(c.target, c.boat, c.axis, 20.0f, 50.0f);
        EXPECT_TRUE(Engine::Vector3::NearlyEqual(got, c.expected, 1e-3f))
            << "target (" << c.target.x << ", " << c.target.z << ") gave (" << got.x << ", " << got.y << ", "
            << got.z << ")";
    }
}

namespace
{
constexpr double kFrame = 0.0625; // 0.3 s of fade ends between the 4th and the 5th frame

/// A booted game with a level whose player's boat sits at the origin, a camera looking straight down
/// on it (screen right = world +X, screen up = world +Z) and an indicator manager of 4 elements.
class GameIndicatorsTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Engine::Screen::SetSize(1080, 1920);
        BootAndLoad(
            [this](ApplicationManager& app)
            {
                app.m_gameAssets.gameLevels.resize(1);
                auto* cameraObject =
                    Engine::SceneObject::Create("Main Camera", &app.sceneObject().transform());
                camera = cameraObject->Add<Engine::Camera>();
                camera->fieldOfView = 60.0f;
                app.m_mainCamera = camera;
            });
        SetCameraHeight(30.0f);

        auto* sceneObject = Engine::SceneObject::Create("GameManager", nullptr, false);
        game = sceneObject->Add<GameManager>();
        game->m_levelBuilder = [this](int)
        {
            auto* root = Engine::SceneObject::Create("Level", nullptr, false);
            // The boat's own hooks play no part here: it stays inactive, only its position counts.
            boat = Engine::SceneObject::Create("MainBoat", &root->transform(), false)->Add<Boat>();
            auto* level = root->Add<Level>();
            level->mainBoat = boat;
            root->SetActive(true);
            return level;
        };
        sceneObject->SetActive(true);

        manager = BuildIndicators(nullptr, 4);
        target = &Engine::SceneObject::Create("Target")->transform();
        Frames(3, kFrame);
        ASSERT_NE(game->level(), nullptr);
    }

    void SetCameraHeight(float height)
    {
        camera->transform().SetPosition({0.0f, height, 0.0f});
        camera->transform().SetRotation(Engine::Quaternion::FromEuler(90.0f, 0.0f, 0.0f));
    }
    Engine::Vector2 Project(const Engine::Vector3& world) const
    {
        const Engine::Vector3 screen = camera->WorldToScreen(world);
        return {screen.x, screen.y};
    }
    static float TextAlpha(const GameIndicator& indicator) { return indicator.m_text->color.a; }
    static float ImageAlpha(const GameIndicator& indicator) { return indicator.m_image->color.a; }
    static Engine::Vector2 ScreenPosition(const GameIndicator& indicator)
    {
        return indicator.m_rectTransform->ScreenPosition();
    }

    Engine::Camera* camera = nullptr;
    GameManager* game = nullptr;
    Boat* boat = nullptr;
    GameIndicators* manager = nullptr;
    Engine::Transform* target = nullptr;
};
} // namespace

TEST_F(GameIndicatorsTest, InnerRectangleIsTheUnobscuredAreaLessFivePercentOfItsHeight)
{
    EXPECT_TRUE(Engine::Vector2::NearlyEqual(manager->minPos, {96.0f, 96.0f}, 1e-3f));
    EXPECT_TRUE(Engine::Vector2::NearlyEqual(manager->maxPos, {984.0f, 1824.0f}, 1e-3f));
    // A resized window: the rectangle follows within a frame.
    Engine::Screen::SetSize(540, 960);
    Frames(1, kFrame);
    EXPECT_TRUE(Engine::Vector2::NearlyEqual(manager->maxPos, {492.0f, 912.0f}, 1e-3f));
    Engine::Screen::SetSize(1080, 1920);
    Frames(1, kFrame);
    // The camera looks straight down at the boat.
    EXPECT_TRUE(Engine::Vector2::NearlyEqual(Project({0, 0, 0}), {540.0f, 960.0f}, 1e-2f));
    EXPECT_GT(Project({0, 0, 5}).y, 960.0f);
    EXPECT_GT(Project({5, 0, 0}).x, 540.0f);
}

TEST_F(GameIndicatorsTest, QuantityTextTintsOnlyTheValueWithTheLabelsAlpha)
{
    GameIndicator* counter = GameIndicators::Create(target, {0.0f, 200.0f}, 0, 10, Engine::Color::White());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->m_text->text, "<color=#FFFFFFFF>0</color> / 10");

    // Just attached, the label is still transparent: the tint takes its alpha.
    const Engine::Color tint = Engine::Color::FromBytes(255, 128, 0);
    counter->UpdateColor(tint);
    counter->UpdateValue(3, 10);
    EXPECT_EQ(counter->m_text->text, "<color=#FF800000>3</color> / 10");

    Frames(5, kFrame); // faded in
    ASSERT_FLOAT_EQ(TextAlpha(*counter), 1.0f);
    counter->UpdateColor(tint);
    counter->UpdateValue(3, 10);
    EXPECT_EQ(counter->m_text->text, "<color=#FF8000FF>3</color> / 10");
    EXPECT_EQ(Engine::Color::ToHex(counter->GetColor()), "FF8000FF");

    // An icon is tinted through its image, keeping the image's alpha.
    target->SetPosition({40.0f, 0.0f, 0.0f});
    GameIndicator* icon = GameIndicators::Create(target, {0.0f, 0.0f}, "boat_icon", Engine::Color::White());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->m_image->sprite, "boat_icon");
    icon->UpdateColor(Engine::Color::FromBytes(0, 0, 255));
    EXPECT_EQ(Engine::Color::ToHex(icon->GetColor()), "0000FF00");
}

TEST_F(GameIndicatorsTest, IconsProjectTheirTargetAtABoundedDistanceFromThePlayersBoat)
{
    SetCameraHeight(100.0f); // the bounded points are in view: the icons are placed but not clamped
    boat->transform().SetPosition({5.0f, 0.0f, 0.0f});
    Engine::Transform* ahead = &Engine::SceneObject::Create("Ahead")->transform();
    ahead->SetPosition({5.0f, 0.0f, 100.0f});
    Engine::Transform* behind = &Engine::SceneObject::Create("Behind")->transform();
    behind->SetPosition({5.0f, 0.0f, -100.0f});

    const Engine::Vector2 offset{0.0f, 30.0f};
    GameIndicator* aheadIcon = GameIndicators::Create(ahead, offset, "icon", Engine::Color::White());
    GameIndicator* behindIcon = GameIndicators::Create(behind, offset, "icon", Engine::Color::White());
    ASSERT_NE(aheadIcon, nullptr);
    ASSERT_NE(behindIcon, nullptr);
    EXPECT_TRUE(
        Engine::Vector2::NearlyEqual(ScreenPosition(*aheadIcon), Project({5, 0, 50}) + offset, 1e-2f));
    EXPECT_TRUE(
        Engine::Vector2::NearlyEqual(ScreenPosition(*behindIcon), Project({5, 0, -20}) + offset, 1e-2f));
    EXPECT_TRUE(aheadIcon->m_hidden);

    // A quantity indicator is never pulled in: it follows its target itself.
    Engine::Transform* far = &Engine::SceneObject::Create("Far")->transform();
    far->SetPosition({5.0f, 0.0f, 30.0f});
    GameIndicator* counter = GameIndicators::Create(far, offset, 1, 2, Engine::Color::White());
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(Engine::Vector2::NearlyEqual(ScreenPosition(*counter), Project({5, 0, 30}) + offset, 1e-2f));

    // Without a player's boat the icon follows its target unbounded.
    Engine::Destroy(&boat->sceneObject());
    Frames(2, kFrame); // gone at the end of the first
    EXPECT_NEAR(ScreenPosition(*behindIcon).x, Project({5, 0, -100}).x, 1e-2f);
    EXPECT_FLOAT_EQ(ScreenPosition(*behindIcon).y, manager->minPos.y) << "off screen: clamped to the edge";
    EXPECT_FALSE(behindIcon->m_hidden);
}

TEST_F(GameIndicatorsTest, CounterFadesOutWhenItsTargetLeavesTheScreenWhileTheIconFadesInAtTheEdge)
{
    GameIndicator* counter = GameIndicators::Create(target, {0.0f, 0.0f}, 2, 5, Engine::Color::White());
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->m_hidden) << "in view at once";
    Frames(5, kFrame);
    ASSERT_FLOAT_EQ(TextAlpha(*counter), 1.0f);
    EXPECT_FLOAT_EQ(ImageAlpha(*counter), 0.0f);

    target->SetPosition({30.0f, 0.0f, 0.0f}); // past the right edge
    Frames(1, kFrame);                        // seen off screen; the fade starts with the next frame
    EXPECT_TRUE(counter->m_hidden);
    Frames(4, kFrame); // 0.25 s
    EXPECT_GT(TextAlpha(*counter), 0.0f);
    EXPECT_LT(TextAlpha(*counter), 1.0f);
    Frames(1, kFrame); // 0.3125 s
    EXPECT_FLOAT_EQ(TextAlpha(*counter), 0.0f);

    // An icon off to the right: bounded to 20 units from the boat, still off screen.
    Engine::Transform* home = &Engine::SceneObject::Create("Home")->transform();
    home->SetPosition({40.0f, 0.0f, 0.0f});
    const Engine::Vector2 offset{0.0f, 100.0f};
    GameIndicator* icon = GameIndicators::Create(home, offset, "icon", Engine::Color::White());
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->m_hidden);
    EXPECT_FLOAT_EQ(ImageAlpha(*icon), 0.0f);
    EXPECT_FLOAT_EQ(TextAlpha(*icon), 0.0f);
    EXPECT_TRUE(
        Engine::Vector2::NearlyEqual(ScreenPosition(*icon), {manager->maxPos.x, 960.0f + 100.0f}, 1e-2f));
    Frames(4, kFrame);
    EXPECT_GT(ImageAlpha(*icon), 0.0f);
    EXPECT_LT(ImageAlpha(*icon), 1.0f);
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(ImageAlpha(*icon), 1.0f);
    EXPECT_FLOAT_EQ(TextAlpha(*icon), 0.0f) << "an icon never shows the label";

    // It slides along the edge as the target moves, and fades out once the target is in view.
    home->SetPosition({40.0f, 0.0f, 5.0f});
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(ScreenPosition(*icon).x, manager->maxPos.x);
    EXPECT_NEAR(ScreenPosition(*icon).y, Project({40, 0, 5}).y + 100.0f, 1e-2f);
    home->SetPosition({0.0f, 0.0f, -200.0f}); // bounded to 20 units behind the boat: off the bottom edge
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(ScreenPosition(*icon).y, manager->minPos.y);
    EXPECT_NEAR(ScreenPosition(*icon).x, 540.0f, 1e-2f);
    home->SetPosition({2.0f, 0.0f, 2.0f});
    Frames(1, kFrame);
    EXPECT_TRUE(icon->m_hidden);
    Frames(5, kFrame);
    EXPECT_FLOAT_EQ(ImageAlpha(*icon), 0.0f);
}

TEST_F(GameIndicatorsTest, LevelEndReturnsEveryIndicatorToThePoolHidden)
{
    GameIndicator* first = GameIndicators::Create(target, {0.0f, 200.0f}, 1, 4, Engine::Color::White());
    GameIndicator* second = GameIndicators::Create(target, {0.0f, 0.0f}, "icon", Engine::Color::White());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(manager->m_indicatorsPool.size(), 2u);
    EXPECT_EQ(manager->m_activeIndicators.size(), 2u);
    Frames(2, kFrame); // the counter is mid fade-in

    game->LevelWon();
    EXPECT_TRUE(manager->m_activeIndicators.empty());
    ASSERT_EQ(manager->m_indicatorsPool.size(), 4u);
    for (GameIndicator* indicator : {first, second})
    {
        EXPECT_FALSE(indicator->sceneObject().IsSelfActive());
        EXPECT_TRUE(indicator->m_hidden);
        EXPECT_EQ(indicator->targetTransform(), nullptr);
        EXPECT_FLOAT_EQ(TextAlpha(*indicator), 0.0f);
        EXPECT_FLOAT_EQ(ImageAlpha(*indicator), 0.0f);
        EXPECT_TRUE(Engine::Vector2::NearlyEqual(indicator->m_offset, Engine::Vector2::Zero()));
        EXPECT_EQ(Engine::Color::ToHex(indicator->m_color), "FFFFFFFF");
    }
    Frames(5, kFrame);
    EXPECT_FLOAT_EQ(TextAlpha(*first), 0.0f) << "the running fade-in was stopped";

    // Returned ones go to the back of the pool; disabling the manager also resets.
    EXPECT_EQ(manager->m_indicatorsPool[2].Get(), first);
    GameIndicator* again = GameIndicators::Create(target, {0.0f, 0.0f}, 0, 1, Engine::Color::White());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    manager->sceneObject().SetActive(false);
    EXPECT_TRUE(manager->m_activeIndicators.empty());
    EXPECT_FALSE(again->sceneObject().IsSelfActive());
}

TEST_F(GameIndicatorsTest, EmptyPoolGivesNullAndLogsAnError)
{
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_NE(GameIndicators::Create(target, {0.0f, 0.0f}, i, 4, Engine::Color::White()), nullptr);
    }
    Engine::Log::ClearTail();
    EXPECT_EQ(GameIndicators::Create(target, {0.0f, 0.0f}, 0, 4, Engine::Color::White()), nullptr);
    EXPECT_EQ(GameIndicators::Create(target, {0.0f, 0.0f}, "icon", Engine::Color::White()), nullptr);
    const auto tail = Engine::Log::Tail();
    ASSERT_EQ(tail.size(), 2u);
    EXPECT_EQ(tail[0].level, Engine::LogLevel::Error);
    EXPECT_EQ(manager->m_activeIndicators.size(), 4u);
}

TEST_F(GameIndicatorsTest, ElementsAuthoredWithoutLinksFindTheirPartsWhenFirstTaken)
{
    manager->ResetIndicators();
    manager->m_indicatorsPool.clear();
    auto* element = Engine::SceneObject::Create("Authored", &manager->transform(), false);
    element->Add<Engine::RectTransform>();
    element->Add<Engine::Image>();
    auto* label = Engine::SceneObject::Create("Label", &element->transform())->Add<Engine::Text>();
    manager->m_indicatorsPool.emplace_back(element->Add<GameIndicator>());

    GameIndicator* counter = GameIndicators::Create(target, {0.0f, 0.0f}, 7, 9, Engine::Color::White());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(label->text, "<color=#FFFFFFFF>7</color> / 9");
    EXPECT_TRUE(Engine::Vector2::NearlyEqual(ScreenPosition(*counter), {540.0f, 960.0f}, 1e-2f));
}

TEST_F(GameIndicatorsTest, DestroyedTargetFreezesTheIndicatorUntilTheReset)
{
    GameIndicator* counter = GameIndicators::Create(target, {0.0f, 50.0f}, 1, 3, Engine::Color::White());
    ASSERT_NE(counter, nullptr);
    Frames(5, kFrame);
    const Engine::Vector2 frozenAt = ScreenPosition(*counter);

    Engine::Destroy(&target->sceneObject());
    Frames(3, kFrame);
    EXPECT_EQ(counter->targetTransform(), nullptr);
    EXPECT_TRUE(Engine::Vector2::NearlyEqual(ScreenPosition(*counter), frozenAt));
    EXPECT_FALSE(counter->m_hidden);
    EXPECT_FLOAT_EQ(TextAlpha(*counter), 1.0f);

    manager->ResetIndicators();
    EXPECT_FALSE(counter->sceneObject().IsSelfActive());
    EXPECT_EQ(manager->m_indicatorsPool.size(), 4u);
}

TEST_F(GameIndicatorsTest, EveryWayOutOfALevelGivesItsIndicatorsBack)
{
    // Each level takes two of the four elements (the home boat's counter and its icon), so a way out that
    // keeps them runs the pool dry by the third level.
    Boat* home = nullptr;
    game->m_levelBuilder = [&home](int)
    {
        auto* root = Engine::SceneObject::Create("Level", nullptr, false);
        home = Engine::SceneObject::Create("HomeBoat", &root->transform())->Add<Boat>();
        home->m_maxCapacity = 10;
        home->m_smoothTransformFollower =
            &Engine::SceneObject::Create("Follower", &root->transform())->transform();
        auto* level = root->Add<Level>();
        level->homeBoat = home;
        root->SetActive(true);
        return level;
    };
    struct Way
    {
        const char* name;
        std::function<void()> leave;
        std::size_t stillInUse; ///< the level's indicators that rightly stay up
    };
    const Way ways[] = {
        {"home (the level replaced while it plays)",
         [this]
         {
             game->SetTargetLevelAndLoadLevel();
             Frames(3, kFrame);
         },
         0},
        {"won", [this] { game->LevelWon(); }, 0},
        {"lost", [this] { game->LevelFailed(); }, 0},
        // The level plays on: its icon stays, the boat's counter goes.
        {"the boat destroyed",
         [&home, this]
         {
             Engine::Destroy(&home->sceneObject());
             Frames(1, kFrame);
         },
         1},
    };
    Engine::Log::ClearTail();
    for (const Way& way : ways)
    {
        for (int cycle = 0; cycle < 3; ++cycle)
        {
            game->SetTargetLevelAndLoadLevel(); // a fresh level, as every way out ends in
            Frames(3, kFrame);
            game->StartGame();
            ASSERT_EQ(manager->m_activeIndicators.size(), 2u) << way.name << ", level " << cycle;
            GameIndicator* counter = home->m_indicator.Get();
            ASSERT_NE(counter, nullptr) << way.name << ", level " << cycle;
            Frames(5, kFrame);
            ASSERT_FALSE(counter->m_hidden) << "the counter is up on screen";

            way.leave();
            EXPECT_EQ(manager->m_activeIndicators.size(), way.stillInUse) << way.name << ", level " << cycle;
            EXPECT_EQ(manager->m_indicatorsPool.size(), 4u - way.stillInUse)
                << way.name << ", level " << cycle;
            EXPECT_FALSE(counter->sceneObject().IsSelfActive())
                << way.name << ": no stale label, level " << cycle;
            EXPECT_EQ(counter->targetTransform(), nullptr) << way.name << ", level " << cycle;
        }
    }
    for (const Engine::LogLine& line : Engine::Log::Tail())
    {
        EXPECT_EQ(line.text.find("pool is empty"), std::string::npos) << line.text;
    }
}

TEST_F(GameIndicatorsTest, ReleasingGivesOneIndicatorBackAndIgnoresOnesNotInUse)
{
    GameIndicator* first = GameIndicators::Create(target, {0.0f, 0.0f}, 1, 3, Engine::Color::White());
    GameIndicator* second = GameIndicators::Create(target, {0.0f, 0.0f}, "icon", Engine::Color::White());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    manager->Release(first);
    ASSERT_EQ(manager->m_activeIndicators.size(), 1u);
    EXPECT_EQ(manager->m_activeIndicators[0].Get(), second);
    EXPECT_EQ(manager->m_indicatorsPool.size(), 3u);
    EXPECT_FALSE(first->sceneObject().IsSelfActive());
    // Given back twice, or never taken: nothing changes.
    manager->Release(first);
    manager->Release(nullptr);
    EXPECT_EQ(manager->m_indicatorsPool.size(), 3u);
    EXPECT_EQ(manager->m_activeIndicators.size(), 1u);
    EXPECT_TRUE(second->sceneObject().IsSelfActive());
}

namespace
{
/// The play camera's view: 21 up and 13 behind the boat at the origin, looking down at it.
void AimLikeThePlayCamera(Engine::Camera& camera)
{
    camera.transform().SetPosition({0.0f, 21.0f, -13.0f});
    camera.transform().SetRotation(Engine::Quaternion::FromEuler(
        std::atan2(21.0f, 13.0f) * Engine::Math::kDegreesPerRadian, 0.0f, 0.0f));
}

/// True when the convex polygon `quad` and the rectangle share area (separating axes).
bool QuadOverlapsRect(const std::array<Engine::Vector2, 4>& quad, const Engine::Rect& rect)
{
    const std::array<Engine::Vector2, 4> box = {Engine::Vector2{rect.xMin(), rect.yMin()},
                                                {rect.xMax(), rect.yMin()},
                                                {rect.xMax(), rect.yMax()},
                                                {rect.xMin(), rect.yMax()}};
    std::vector<Engine::Vector2> axes = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    for (int i = 0; i < 4; ++i)
    {
        const Engine::Vector2 edge =
            quad[static_cast<std::size_t>((i + 1) % 4)] - quad[static_cast<std::size_t>(i)];
        axes.push_back({-edge.y, edge.x});
    }
    for (const Engine::Vector2& axis : axes)
    {
        float lowA = 1e30f, highA = -1e30f, lowB = 1e30f, highB = -1e30f;
        for (const Engine::Vector2& p : quad)
        {
            lowA = std::fmin(lowA, Engine::Vector2::Dot(p, axis));
            highA = std::fmax(highA, Engine::Vector2::Dot(p, axis));
        }
        for (const Engine::Vector2& p : box)
        {
            lowB = std::fmin(lowB, Engine::Vector2::Dot(p, axis));
            highB = std::fmax(highB, Engine::Vector2::Dot(p, axis));
        }
        if (highA <= lowB || highB <= lowA)
        {
            return false;
        }
    }
    return true;
}
} // namespace

TEST_F(GameIndicatorsTest, BoatCounterNeverCoversTheWaterAheadOfTheBowAtAnyHeadingOrScreen)
{
    AimLikeThePlayCamera(*camera);
    target->SetPosition({0.0f, 0.5f, 0.0f}); // the boat's follower, at deck height
    GameIndicator* counter = GameIndicators::Create(target, {0.0f, 0.0f}, 0, 10, Engine::Color::White());
    ASSERT_NE(counter, nullptr);
    counter->m_placeBehind = true;
    const std::pair<int, int> screens[] = {{540, 960}, {1080, 2340}, {1536, 2048}};
    for (const auto& [width, height] : screens)
    {
        Engine::Screen::SetSize(width, height);
        Engine::CanvasScale::SetFactor(static_cast<float>(width) / 1080.0f);
        for (float heading = 0.0f; heading < 360.0f; heading += 30.0f)
        {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " heading " +
                         std::to_string(heading));
            target->SetRotation(Engine::Quaternion::FromEuler(0.0f, heading, 0.0f));
            Frames(12, kFrame); // the counter swings round to its place
            const Engine::Vector3 forward = target->forward();
            const Engine::Vector3 side{forward.z, 0.0f, -forward.x};
            // The bow's lane: as wide as the hull and a little more, from the bow 10 m on.
            const Engine::Vector3 bow = Engine::Vector3{0.0f, 0.0f, 0.0f} + forward * 1.6f;
            const std::array<Engine::Vector2, 4> lane = {
                Project(bow - side * 1.2f), Project(bow + side * 1.2f),
                Project(bow + forward * 10.0f + side * 1.2f), Project(bow + forward * 10.0f - side * 1.2f)};
            const Engine::Rect pill = counter->CoveredScreenRect();
            EXPECT_GT(pill.width, 0.0f);
            EXPECT_FALSE(QuadOverlapsRect(lane, pill))
                << "pill at (" << pill.x << ", " << pill.y << ") size " << pill.width << "x" << pill.height;
            EXPECT_FALSE(counter->m_hidden) << "the boat is in view: its counter shows";
            // Beside or behind, not far away: within a few pill heights of the boat.
            EXPECT_LT((pill.center() - Project({0.0f, 0.5f, 0.0f})).Length(), 5.0f * pill.height);
        }
    }
}

TEST_F(GameIndicatorsTest, OffScreenTargetGetsAnArrowOnTheEdgePointingToItClearOfTheHud)
{
    AimLikeThePlayCamera(*camera);
    Engine::Screen::SetSize(540, 960);
    Engine::CanvasScale::SetFactor(0.5f);
    // The HUD along the top: the home button, the level badge, the coin pill (screen pixels).
    const Engine::Rect hud[] = {
        {18.0f, 842.0f, 68.0f, 68.0f}, {185.0f, 844.0f, 170.0f, 58.0f}, {378.0f, 844.0f, 125.0f, 55.0f}};
    for (const Engine::Rect& area : hud)
    {
        auto* element = Engine::SceneObject::Create("Hud")->Add<Engine::RectTransform>();
        element->anchorLow = element->anchorHigh = {0.0f, 0.0f};
        element->hinge = {0.0f, 0.0f};
        element->anchorOffset = area.position() / 0.5f;
        element->size = area.size() / 0.5f;
        manager->KeepClearOf(element);
    }
    Frames(1, kFrame);
    ASSERT_EQ(manager->KeepOutRects(0.0f).size(), 3u);

    struct Case
    {
        const char* name;
        Engine::Vector3 world;
        Engine::Vector2 towards; // the screen direction the arrow should show
    };
    const Case cases[] = {
        {"ahead", {0.0f, 0.0f, 45.0f}, {0.0f, 1.0f}},        {"left", {-30.0f, 0.0f, 2.0f}, {-1.0f, 0.0f}},
        {"right", {30.0f, 0.0f, 2.0f}, {1.0f, 0.0f}},        {"behind", {0.0f, 0.0f, -30.0f}, {0.0f, -1.0f}},
        {"ahead right", {25.0f, 0.0f, 40.0f}, {0.6f, 0.8f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Engine::Transform* far = &Engine::SceneObject::Create(c.name)->transform();
        far->SetPosition(c.world);
        GameIndicator* arrow =
            GameIndicators::Create(far, {0.0f, 0.0f}, "survivor_icon", Engine::Color::White());
        ASSERT_NE(arrow, nullptr);
        Frames(5, kFrame);
        EXPECT_FALSE(arrow->m_hidden) << "off screen: the arrow shows";
        EXPECT_FLOAT_EQ(ImageAlpha(*arrow), 1.0f);
        EXPECT_GT(Engine::Vector2::Dot(arrow->pointerDirection(), c.towards.Normalized()), 0.8f)
            << "points (" << arrow->pointerDirection().x << ", " << arrow->pointerDirection().y << ")";
        ASSERT_TRUE(arrow->m_pointer);
        EXPECT_FLOAT_EQ(arrow->m_pointer->color.a, 1.0f) << "the pointer shows with the icon";
        const Engine::Rect covered = arrow->CoveredScreenRect();
        EXPECT_GE(covered.xMin(), 0.0f);
        EXPECT_GE(covered.yMin(), 0.0f);
        EXPECT_LE(covered.xMax(), 540.0f);
        EXPECT_LE(covered.yMax(), 960.0f);
        for (const Engine::Rect& area : hud)
        {
            EXPECT_FALSE(covered.Overlaps(area))
                << "over the HUD at (" << covered.x << ", " << covered.y << ")";
        }
        manager->Release(arrow);
    }

    // A target in view gets no arrow.
    Engine::Transform* near = &Engine::SceneObject::Create("Near")->transform();
    near->SetPosition({2.0f, 0.0f, 3.0f});
    GameIndicator* arrow =
        GameIndicators::Create(near, {0.0f, 0.0f}, "survivor_icon", Engine::Color::White());
    ASSERT_NE(arrow, nullptr);
    Frames(5, kFrame);
    EXPECT_TRUE(arrow->m_hidden);
    EXPECT_FLOAT_EQ(ImageAlpha(*arrow), 0.0f);
    EXPECT_FLOAT_EQ(arrow->m_pointer->color.a, 0.0f);
}

// Two targets off screen in about the same direction (an island and the home boat beyond it) used to
// stack their icons at one spot of the edge, the later one hiding the first.
TEST_F(GameIndicatorsTest, TwoTargetsInOneDirectionGetIconsSideBySide)
{
    AimLikeThePlayCamera(*camera);
    Engine::Screen::SetSize(540, 960);
    Engine::CanvasScale::SetFactor(0.5f);
    const Engine::Vector3 spots[][2] = {
        {{0.0f, 0.0f, 45.0f}, {0.5f, 0.0f, 60.0f}},   // ahead
        {{-30.0f, 0.0f, 2.0f}, {-40.0f, 0.0f, 2.5f}}, // left
    };
    for (const auto& pair : spots)
    {
        GameIndicator* arrows[2] = {};
        for (int i = 0; i < 2; ++i)
        {
            Engine::Transform* far = &Engine::SceneObject::Create("Far")->transform();
            far->SetPosition(pair[i]);
            arrows[i] = GameIndicators::Create(far, {0.0f, 0.0f}, "survivor_icon", Engine::Color::White());
            ASSERT_NE(arrows[i], nullptr);
        }
        Frames(5, kFrame);
        const Engine::Rect first = arrows[0]->CoveredScreenRect();
        const Engine::Rect second = arrows[1]->CoveredScreenRect();
        EXPECT_FALSE(arrows[0]->m_hidden);
        EXPECT_FALSE(arrows[1]->m_hidden);
        EXPECT_FALSE(first.Overlaps(second))
            << "icons at (" << first.x << ", " << first.y << ") and (" << second.x << ", " << second.y << ")";
        // Still beside each other at the edge, not pushed across the screen.
        EXPECT_LT((first.center() - second.center()).Length(), 3.0f * first.width);
        manager->Release(arrows[0]);
        manager->Release(arrows[1]);
    }
}

TEST(IndicatorKeepClearTest, MovesTheLeastWayOutOfTheHudAndStaysInBounds)
{
    // Where the centre may go: the 540x960 screen less the half size, so that all of it shows.
    const Engine::Rect bounds{30.0f, 30.0f, 480.0f, 900.0f};
    const std::vector<Engine::Rect> badgeAndCoins = {{185.0f, 844.0f, 170.0f, 58.0f},
                                                     {350.0f, 844.0f, 150.0f, 58.0f}};
    struct Case
    {
        Engine::Vector2 center;
        Engine::Vector2 expected;
    };
    const Engine::Vector2 half{30.0f, 30.0f};
    const Case cases[] = {
        {{100.0f, 500.0f}, {100.0f, 500.0f}}, // clear: stays
        {{270.0f, 880.0f}, {270.0f, 814.0f}}, // under the badge's middle: just below it
        {{200.0f, 880.0f}, {155.0f, 880.0f}}, // near the badge's left end: beside it
        {{352.0f, 880.0f}, {352.0f, 814.0f}}, // where badge and coins meet: below, not into the coins
    };
    for (const Case& c : cases)
    {
        const Engine::Vector2 got = GameIndicators::MoveClear(c.center, half, badgeAndCoins, bounds);
        EXPECT_TRUE(Engine::Vector2::NearlyEqual(got, c.expected, 1e-3f))
            << "(" << c.center.x << ", " << c.center.y << ") went to (" << got.x << ", " << got.y << ")";
    }
}

TEST_F(GameIndicatorsTest, ARevivePutsTheLevelsCounterAndIconUpAgainOnce)
{
    // The loss gives every indicator back; a revive plays the same level on, so its home boat's counter
    // and icon go up again, and a second revive without a loss in between puts up no second set.
    Boat* home = nullptr;
    game->m_levelBuilder = [&home](int)
    {
        auto* root = Engine::SceneObject::Create("Level", nullptr, false);
        home = Engine::SceneObject::Create("HomeBoat", &root->transform())->Add<Boat>();
        home->m_maxCapacity = 10;
        home->m_smoothTransformFollower =
            &Engine::SceneObject::Create("Follower", &root->transform())->transform();
        auto* level = root->Add<Level>();
        level->homeBoat = home;
        root->SetActive(true);
        return level;
    };
    game->SetTargetLevelAndLoadLevel();
    Frames(3, kFrame);
    game->StartGame();
    ASSERT_EQ(manager->m_activeIndicators.size(), 2u);
    game->LevelFailed();
    ASSERT_TRUE(manager->m_activeIndicators.empty());

    for (int revive = 0; revive < 2; ++revive)
    {
        game->Revive();
        EXPECT_EQ(manager->m_activeIndicators.size(), 2u) << "revive " << revive;
        EXPECT_EQ(manager->m_indicatorsPool.size(), 2u) << "revive " << revive;
        GameIndicator* counter = home->m_indicator.Get();
        ASSERT_NE(counter, nullptr) << "revive " << revive;
        EXPECT_EQ(counter->m_indicatorType, IndicatorType::Quantity);
        EXPECT_EQ(counter->targetTransform(), home->smoothTransformFollower());
        EXPECT_NE(manager->FindFollowing(home->smoothTransformFollower(), IndicatorType::Icon), nullptr)
            << "revive " << revive;
    }
    Frames(5, kFrame);
    ASSERT_NE(home->m_indicator.Get(), nullptr);
    EXPECT_FALSE(home->m_indicator->m_hidden) << "the counter is on screen again";

    game->LevelFailed();
    EXPECT_TRUE(manager->m_activeIndicators.empty());
    EXPECT_EQ(manager->m_indicatorsPool.size(), 4u) << "nothing leaked";
}
