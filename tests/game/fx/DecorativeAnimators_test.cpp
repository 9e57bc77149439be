/*
 * Checks decorative effects by what they leave behind: wrapped curve values, shifted colours,
 * transforms after some frames, and the errors raised for malformed content. The curve, hue and
 * reader tests work on plain values without a runtime. The animator tests share a fixture owning a
 * runtime with one empty scene: they add components to new objects, set their fields, advance time
 * in fixed steps and read the result, so their expectations depend on the frame counts.
 */
#include "engine/content/ContentError.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Curve.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "game/fx/EffectReaders.h"
#include "game/fx/FXColorChanger.h"
#include "game/fx/MotionAnimators.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Orvane;
using Engine::Color;
using Engine::Vector3;

namespace
{
// Frame counts in the animator tests are therefore tenths of a second: Frames(3) is 0.3 s.
constexpr double kDt = 0.1;

class AnimatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_runtime = std::make_unique<Engine::Runtime>();
        m_runtime->RegisterScene("Main", [](Engine::Scene&) {});
        m_runtime->LoadScene("Main");
        m_runtime->FlushSceneLoad();
    }
    void TearDown() override { m_runtime.reset(); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_runtime->Frame(kDt);
        }
    }
    std::unique_ptr<Engine::Runtime> m_runtime;
};
} // namespace

TEST(CurveWrapTest, FoldsTimesOutsideTheKeys)
{
    struct Row
    {
        Engine::CurveWrap wrap;
        float time, expected;
    };
    // The curve is a straight line from (0, 0) to (1, 1), so the expected value is the folded time
    // itself. Loop takes -0.25 to -0.25 + 1 = 0.75. PingPong repeats every 2 and mirrors the
    // second half, so 1.25 gives 2 - 1.25 = 0.75.
    const Row rows[] = {
        {Engine::CurveWrap::Clamp, 2.5f, 1.0f},      {Engine::CurveWrap::Loop, 1.25f, 0.25f},
        {Engine::CurveWrap::Loop, -0.25f, 0.75f},    {Engine::CurveWrap::PingPong, 1.25f, 0.75f},
        {Engine::CurveWrap::PingPong, 2.25f, 0.25f}, {Engine::CurveWrap::PingPong, -0.25f, 0.25f},
    };
    for (const Row& row : rows)
    {
        Engine::Curve curve = Engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        curve.wrap = row.wrap;
        EXPECT_NEAR(curve.Evaluate(row.time), row.expected, 1e-4f) << "time " << row.time;
    }
}

TEST(FXColorChangerTest, HueShiftKeepsGreyAndGradientKeys)
{
    Engine::ParticleSystem::Settings settings;
    settings.startColor = Color(0.5f, 0.5f, 0.5f, 0.4f);
    settings.colorOverLifetime.SetKeys({{Color(1.0f, 0.0f, 0.0f), 0.0f}, {Color(0.2f, 0.2f, 0.2f), 0.7f}},
                                       {{1.0f, 0.0f}, {0.3f, 0.5f}, {0.0f, 1.0f}});
    const Color blue(0.0f, 0.0f, 1.0f);

    EXPECT_TRUE(Color::NearlyEqual(FXColorChanger::WithHue(settings.startColor, 0.66f), settings.startColor));
    // Two thirds round the hue circle is 240 degrees, so pure red becomes pure blue. The grey key
    // has no saturation, so a new hue must leave it as it was.
    const Engine::Gradient shifted = FXColorChanger::WithHue(settings.colorOverLifetime, 2.0f / 3.0f);
    ASSERT_EQ(shifted.colorKeys().size(), 2u);
    EXPECT_TRUE(Color::NearlyEqual(shifted.colorKeys()[0].color, blue, 1e-3f));
    EXPECT_FLOAT_EQ(shifted.colorKeys()[1].time, 0.7f);
    EXPECT_TRUE(Color::NearlyEqual(shifted.colorKeys()[1].color, Color(0.2f, 0.2f, 0.2f), 1e-3f));
    ASSERT_EQ(shifted.alphaKeys().size(), 3u);
    EXPECT_FLOAT_EQ(shifted.alphaKeys()[1].alpha, 0.3f);
    EXPECT_FLOAT_EQ(shifted.alphaKeys()[1].time, 0.5f);
}

TEST_F(AnimatorTest, ColorChangerPlaysOnlyIndicesInItsList)
{
    auto* object = Engine::SceneObject::Create("Fx");
    auto* ps = object->Add<Engine::ParticleSystem>();
    ps->settings.startColor = Color(1.0f, 1.0f, 1.0f, 0.5f);
    auto* changer = object->Add<FXColorChanger>();
    changer->m_fxList = {ps};
    // With one system in the list only index 0 is valid: -1 is below it, 1 just past the end.
    for (int index : {-1, 1, 7})
    {
        changer->Play(index);
    }
    EXPECT_EQ(ps->playCount(), 0);
    changer->Play(0);
    EXPECT_EQ(ps->playCount(), 1);
    // The new colour has alpha 1, but the system keeps its own 0.5: only red, green and blue
    // change.
    changer->ChangeColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(Color::NearlyEqual(ps->settings.startColor, Color(0.0f, 1.0f, 0.0f, 0.5f)));
}

TEST_F(AnimatorTest, SecondShakeDuringAShakeDoesNothing)
{
    auto* object = Engine::SceneObject::Create("Button");
    auto* rect = object->Add<Engine::RectTransform>();
    rect->anchorOffset = {10.0f, 0.0f};
    auto* shake = object->Add<ShakeRectTfm>();
    shake->rect = rect;
    shake->speed = 2.0f; // half a second
    shake->Shake();
    Frames(3);
    const float midway = rect->anchorOffset.x;
    shake->Shake(); // must neither restart nor take the shaken x as its start
    Frames(5);
    EXPECT_FALSE(shake->isShaking());
    EXPECT_FLOAT_EQ(rect->anchorOffset.x, 10.0f);
    // Gives the check above its meaning: had x been 10 at the second call, taking the shaken x as
    // the start would go unnoticed.
    EXPECT_NE(midway, 10.0f);
}

TEST_F(AnimatorTest, StopLoopEasesBackThenSnaps)
{
    auto* object = Engine::SceneObject::Create("Play");
    auto* loop = object->Add<AutoScaleLoop>();
    loop->scales = {Vector3::One(), Vector3::One() * 2.0f};
    loop->speed = 0.7f;
    Frames(4);
    EXPECT_GT(object->transform().localScale().x, 1.0f);
    loop->StopLoop();
    Frames(1);
    const float easing = object->transform().localScale().x;
    EXPECT_GT(easing, 1.0f); // on its way, not there at once
    Frames(11);
    // 1.2 s after the stop the scale must equal the first entry; an ease that merely drew nearer
    // could stay slightly above it.
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f);
    EXPECT_FALSE(loop->active);
}

TEST_F(AnimatorTest, AutoMoveHoldsWhileDisabledAndRestartsFromPoseZero)
{
    auto* object = Engine::SceneObject::Create("Gull");
    auto* mover = object->Add<AutoMoveObject>();
    mover->m_localPoses = {Vector3::Zero(), Vector3{10.0f, 0.0f, 0.0f}};
    mover->m_duration = 1.0f;
    mover->m_pause = 0.5f;
    // Switching off and on gives the mover an enable that comes after its poses and times are set.
    mover->SetEnabled(false);
    mover->SetEnabled(true);
    Frames(4);
    const float before = object->transform().localPosition().x;
    EXPECT_GT(before, 0.0f);
    mover->SetEnabled(false);
    Frames(20);
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, before);
    mover->SetEnabled(true);
    Frames(1);
    EXPECT_GT(object->transform().localPosition().x, before); // went on, did not jump back
    // Enabled time is now 4 + 1 + 8 = 13 frames, or 1.3 s: past the 1 s move, but short of 1.5 s,
    // when the pause ends. The 20 disabled frames do not count.
    Frames(8);                                                // arrived, back at pose 0 for the pause
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 0.0f);
}

TEST_F(AnimatorTest, AutoDestroyAfterItsTimerOnly)
{
    auto* timed = Engine::SceneObject::Create("Burst");
    timed->Add<AutoDestroy>()->timer = 0.5f;
    auto* untimed = Engine::SceneObject::Create("Kept");
    untimed->Add<AutoDestroy>();
    // The timed object is destroyed during the test: a Ref then tests false, where a raw pointer
    // would dangle.
    Engine::Ref<Engine::SceneObject> timedRef = timed, untimedRef = untimed;
    Frames(3);
    EXPECT_TRUE(timedRef);
    Frames(4);
    EXPECT_FALSE(timedRef);
    EXPECT_TRUE(untimedRef);
}

TEST(EffectReadersTest, MalformedComponentsNameTheField)
{
    struct Row
    {
        const char* kind;
        const char* json;
        const char* field;
    };
    // Each row breaks one field, and the third column is the path the error must name. The last
    // row's scales are valid, so the complaint has to come from the curve's single key.
    const Row rows[] = {
        {"autoScaleLoop", R"({"scales": [[1, 1, 1]]})", "/scales"},
        {"autoMoveObject", R"({"poses": [[0, 0, 0], [1, 0, 0]], "ease": "wobbly"})", "/ease"},
        {"autoDestroy", R"({"timer": -1})", "/timer"},
        {"autoAnimateColor", R"({"colors": ["FFFFFF", "nope"]})", "/colors"},
        {"animationEvent", R"({"events": [{"call": "explode"}]})", "/events/0/call"},
        {"rawImgScroll", R"({"speedX": "fast"})", "/speedX"},
        {"autoScaleLoop", R"({"scales": [[1, 1, 1], [2, 2, 2]], "curve": {"keys": [[0, 0]]}})",
         "/curve/keys"},
    };
    for (const Row& row : rows)
    {
        const nlohmann::json value = nlohmann::json::parse(row.json);
        Engine::JsonReader reader(value, "content/levels/level_99.json", "/decorations/0/components/x");
        const auto& readers = EffectReaders();
        const auto found = std::find_if(readers.begin(), readers.end(),
                                        [&](const auto& entry) { return entry.first == row.kind; });
        // Ends the test on an unknown kind, before the end iterator could be dereferenced.
        ASSERT_NE(found, readers.end()) << row.kind;
        try
        {
            found->second(reader, TemplateEffectContext());
            ADD_FAILURE() << row.kind << " accepted " << row.json;
        }
        catch (const Engine::ContentError& error)
        {
            const std::string message = error.what();
            EXPECT_NE(message.find("level_99.json"), std::string::npos) << message;
            EXPECT_NE(message.find(row.field), std::string::npos) << message;
        }
    }
}
