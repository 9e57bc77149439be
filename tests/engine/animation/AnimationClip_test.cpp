/*
 * Checks how animation clips turn keys into values and write them to scene objects. Small builders
 * assemble tracks in code, the fixture supplies a popup tree to write to, and the tests either
 * sample a clip on that tree and read the components back, or evaluate a track directly. They
 * cover interpolation for the property kinds, curves set on a single key, clip length and looping,
 * and tracks whose target is missing. Tests that sample a clip pass in a set of already reported
 * problems, which must outlive the single call.
 */
#include "engine/animation/AnimationClip.h"

#include "tests/engine/animation/AnimationTestSupport.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace Engine;
using Engine::AnimationTest::AnimationFixture;

namespace
{
// A default KeyCurve stands for linear; the quarter-way case below, 25 out of 100, depends on
// that.
KeyCurve Linear()
{
    return {};
}
KeyCurve Stepped()
{
    return {KeyInterpolation::Stepped};
}
KeyCurve Eased(Easing ease)
{
    return {KeyInterpolation::Eased, ease};
}

// The curve applies to the whole track, except where a key brings its own.
AnimationTrack MakeTrack(std::string path, AnimatedProperty property, std::vector<AnimationKey> keys,
                         KeyCurve curve = Linear())
{
    AnimationTrack track;
    track.path = std::move(path);
    track.property = property;
    track.curve = curve;
    track.keys = std::move(keys);
    return track;
}

AnimationKey Key(float seconds, Vector4 value)
{
    AnimationKey key;
    key.timeSeconds = seconds;
    key.value = value;
    return key;
}
// A scalar travels in x, which is why the tests of single values read Evaluate(...).x.
AnimationKey Key(float seconds, float value)
{
    return Key(seconds, Vector4(value, 0.0f, 0.0f, 0.0f));
}

class Clips : public AnimationFixture
{
protected:
    /// Samples a clip of the single `track` at `seconds` below the popup.
    void SampleTrack(const AnimationTrack& track, float seconds)
    {
        AnimationClip clip;
        clip.name = "Test";
        clip.tracks = {track};
        clip.Sample(*popup, seconds, reported);
    }
    // Shared by the samples of one test, so a problem logged by the first is not logged again by
    // the next. The fixture is rebuilt for each test, which empties it.
    std::set<std::string> reported;
};

// `expected` must hold as many numbers as `read` returns for the property: two for an anchor
// offset, three for scale or rotation, four for a colour, otherwise one.
struct SampleCase
{
    const char* label;
    AnimationTrack track;
    float seconds;
    std::vector<float> expected;
};

TEST_F(Clips, EachPropertyKindIsWrittenAtKeysAndBetweenThem)
{
    const Vector4 from(0.0f, 0.0f, 0.0f, 0.0f);
    // The times are picked to give plain fractions: alpha from 1 to 0 over 0.2 s is 0.75 at 0.05
    // s, and OutQuad at one half gives 1 - 0.5 * 0.5 = 0.75, where linear would give 0.5.
    const SampleCase cases[] = {
        {"anchored position, linear, a quarter of the way",
         MakeTrack("Panel", AnimatedProperty::AnchorOffset,
                   {Key(0.0f, from), Key(1.0f, {100.0f, -40.0f, 0, 0})}),
         0.25f,
         {25.0f, -10.0f}},
        {"scale, on its last key",
         MakeTrack("", AnimatedProperty::Scale,
                   {Key(0.0f, {0.5f, 0.5f, 0.5f, 0}), Key(0.3f, {1.0f, 2.0f, 1.0f, 0})}),
         0.3f,
         {1.0f, 2.0f, 1.0f}},
        {"rotation z, halfway",
         MakeTrack("Panel/Badge", AnimatedProperty::Rotation,
                   {Key(0.0f, from), Key(1.0f, {0.0f, 0.0f, 60.0f, 0})}),
         0.5f,
         {0.0f, 0.0f, 30.0f}},
        {"alpha of a group",
         MakeTrack("", AnimatedProperty::Alpha, {Key(0.0f, 1.0f), Key(0.2f, 0.0f)}),
         0.05f,
         {0.75f}},
        {"alpha of a graphic without a group",
         MakeTrack("Panel/Badge", AnimatedProperty::Alpha, {Key(0.0f, 0.0f), Key(0.2f, 1.0f)}),
         0.1f,
         {0.5f}},
        {"colour, halfway",
         MakeTrack("Panel", AnimatedProperty::Color,
                   {Key(0.0f, {1.0f, 0.0f, 0.0f, 1.0f}), Key(2.0f, {0.0f, 0.0f, 1.0f, 0.0f})}),
         1.0f,
         {0.5f, 0.0f, 0.5f, 0.5f}},
        {"fill amount, stepped, holds until the next key",
         MakeTrack("Panel", AnimatedProperty::FillFraction, {Key(0.0f, 0.2f), Key(1.0f, 0.9f)}, Stepped()),
         0.99f,
         {0.2f}},
        {"fill amount, stepped, on the next key",
         MakeTrack("Panel", AnimatedProperty::FillFraction, {Key(0.0f, 0.2f), Key(1.0f, 0.9f)}, Stepped()),
         1.0f,
         {0.9f}},
        {"fill amount, eased OutQuad halfway",
         MakeTrack("Panel", AnimatedProperty::FillFraction, {Key(0.0f, 0.0f), Key(1.0f, 1.0f)},
                   Eased(Easing::OutQuad)),
         0.5f,
         {0.75f}},
        {"active, stepped even on a linear track",
         MakeTrack("Panel/Spark", AnimatedProperty::Active, {Key(0.0f, 0.0f), Key(1.0f, 1.0f)}),
         0.9f,
         {0.0f}},
        {"active, switched on at its key",
         MakeTrack("Panel/Spark", AnimatedProperty::Active, {Key(0.0f, 0.0f), Key(1.0f, 1.0f)}),
         1.0f,
         {1.0f}},
    };
    // Reads the value back from the component itself, so a case fails if the clip computes the
    // right number but writes it to the wrong place.
    const std::function<std::vector<float>(AnimatedProperty, const std::string&)> read =
        [this](AnimatedProperty property, const std::string& path) -> std::vector<float>
    {
        // An empty path means the popup itself. The result is used unchecked, so a case must name
        // an object the fixture built.
        Transform* at = path.empty() ? &popup->transform() : popup->transform().FindChild(path);
        SceneObject& object = at->sceneObject();
        switch (property)
        {
        case AnimatedProperty::AnchorOffset:
            return {object.Find<RectTransform>()->anchorOffset.x,
                    object.Find<RectTransform>()->anchorOffset.y};
        case AnimatedProperty::Scale:
            return {object.transform().localScale().x, object.transform().localScale().y,
                    object.transform().localScale().z};
        case AnimatedProperty::Rotation:
        {
            const Vector3 e = object.transform().localAnglesDegrees();
            return {e.x, e.y, e.z};
        }
        // The group comes first: the popup has a CanvasGroup, while the badge has only its Image
        // and shows its alpha in the colour.
        case AnimatedProperty::Alpha:
            return {object.Find<CanvasGroup>() ? object.Find<CanvasGroup>()->alpha
                                               : object.Find<Graphic>()->color.a};
        case AnimatedProperty::Color:
        {
            const Color c = object.Find<Graphic>()->color;
            return {c.r, c.g, c.b, c.a};
        }
        case AnimatedProperty::FillFraction:
            return {object.Find<Image>()->fillFraction};
        case AnimatedProperty::Active:
            return {object.IsSelfActive() ? 1.0f : 0.0f};
        }
        // Reached for a property the switch does not handle; the empty result then fails the size
        // check.
        return {};
    };
    // The cases run on one tree and leave their values behind, so each is read back straight after
    // its own sample.
    for (const SampleCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        SampleTrack(c.track, c.seconds);
        const std::vector<float> got = read(c.track.property, c.track.path);
        // Stops the test on a mismatch, since the loop below indexes both vectors by the size of
        // `got`.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_NEAR(got[i], c.expected[i], 1e-4f) << "component " << i;
        }
    }
}

TEST_F(Clips, AKeysOwnCurveRunsToTheNextKeyAndEqualTimesJump)
{
    // The curve belongs to the key that starts the segment: InQuad at 0.5 gives 0.25, although the
    // track is linear.
    AnimationKey eased = Key(0.0f, 0.0f);
    eased.hasCurve = true;
    eased.curve = Eased(Easing::InQuad);
    const AnimationTrack track =
        MakeTrack("Panel", AnimatedProperty::FillFraction,
                  {eased, Key(1.0f, 1.0f), Key(1.0f, 0.0f), Key(2.0f, 1.0f)}, Linear());
    EXPECT_NEAR(track.Evaluate(0.5f).x, 0.25f, 1e-6f); // InQuad from the first key
    EXPECT_NEAR(track.Evaluate(1.5f).x, 0.5f, 1e-6f);  // the track's linear curve after the jump
    EXPECT_EQ(track.Evaluate(1.0f).x, 0.0f);           // at a jump the later key wins
    // Outside the keys the nearest end holds: the first key's 0 before the start, the last key's 1
    // after the end.
    EXPECT_EQ(track.Evaluate(-1.0f).x, 0.0f);
    EXPECT_EQ(track.Evaluate(9.0f).x, 1.0f);
}

TEST_F(Clips, ALoopedClipWrapsAndAPlainOneHoldsItsEnd)
{
    AnimationClip clip;
    clip.tracks = {MakeTrack("Panel", AnimatedProperty::FillFraction, {Key(0.0f, 0.0f), Key(0.5f, 1.0f)})};
    clip.lengthSeconds = 1.0f; // longer than its keys: the second half holds 1
    EXPECT_EQ(clip.Length(), 1.0f);
    // Without looping, 2.7 s lies past the end, so the last value stays.
    clip.Sample(*popup, 2.7f, reported);
    EXPECT_FLOAT_EQ(panelImage->fillFraction, 1.0f);

    clip.loop = true;
    // 2.25 s wraps to 0.25 s, halfway to the key at 0.5 s.
    clip.Sample(*popup, 2.25f, reported);
    EXPECT_NEAR(panelImage->fillFraction, 0.5f, 1e-5f);
    clip.Sample(*popup, 1.0f, reported); // a wrap lands on the start
    EXPECT_NEAR(panelImage->fillFraction, 0.0f, 1e-6f);

    // A length of zero means that the clip takes its length from its keys.
    clip.lengthSeconds = 0.0f; // the last key's time
    EXPECT_EQ(clip.Length(), 0.5f);
}

TEST_F(Clips, AMissingPathOrComponentIsReportedOnceAndTheOtherTracksStillPlay)
{
    AnimationClip clip;
    clip.name = "Broken";
    // The two broken tracks stand before the good one, so a sample that gave up at the first
    // problem would never write the 0.25. The spark is inactive but still found by its path; what
    // it lacks is the Image.
    clip.tracks = {
        MakeTrack("Panel/Nope", AnimatedProperty::Alpha, {Key(0.0f, 0.5f)}),
        MakeTrack("Panel/Spark", AnimatedProperty::FillFraction, {Key(0.0f, 0.5f)}), // no Image there
        MakeTrack("Panel", AnimatedProperty::FillFraction, {Key(0.0f, 0.25f)}),
    };
    // Two samples share `reported`, so each problem occurs twice but must leave a single log line.
    clip.Sample(*popup, 0.0f, reported);
    clip.Sample(*popup, 0.1f, reported);
    EXPECT_FLOAT_EQ(panelImage->fillFraction, 0.25f);
    EXPECT_EQ(LogLinesWith("at path 'Panel/Nope'"), 1);
    EXPECT_EQ(LogLinesWith("no Image for fillFraction at path 'Panel/Spark'"), 1);
}

} // namespace
