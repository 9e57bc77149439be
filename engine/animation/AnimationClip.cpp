/*
 * Turns keyed tracks into property values at a given time and moves such values to and from the
 * scene. Sample maps playback time into the clip with LocalTime, evaluates each track into a
 * PoseValue and hands it to WritePoseValue, which finds the target by path and sets the field.
 * ReadPoseValue goes the other way with the same component layout, so what it reads can be written
 * back. Evaluation relies on keys being in time order. Targets are looked up again for each value;
 * the only memory between calls is the caller's set of problems already reported.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

int PropertyWidth(AnimatedProperty property)
{
    // With no default case, a compiler that warns about unhandled enumerators points here when the
    // enum grows; the return after the switch only serves values outside it.
    switch (property)
    {
    case AnimatedProperty::AnchorOffset:
        return 2;
    case AnimatedProperty::Scale:
    case AnimatedProperty::Rotation:
        return 3;
    case AnimatedProperty::Color:
        return 4;
    case AnimatedProperty::Alpha:
    case AnimatedProperty::FillFraction:
    case AnimatedProperty::Active:
        return 1;
    }
    return 1;
}

std::string_view ToString(AnimatedProperty property)
{
    switch (property)
    {
    case AnimatedProperty::AnchorOffset:
        return "anchorOffset";
    case AnimatedProperty::Scale:
        return "scale";
    case AnimatedProperty::Rotation:
        return "rotation";
    case AnimatedProperty::Alpha:
        return "alpha";
    case AnimatedProperty::Color:
        return "color";
    case AnimatedProperty::FillFraction:
        return "fillFraction";
    case AnimatedProperty::Active:
        return "active";
    }
    return "alpha";
}

float KeyCurve::Apply(float fraction) const
{
    switch (interpolation)
    {
    case KeyInterpolation::Stepped:
        // The weight stays 0 for the whole segment, so the earlier key's value holds until the
        // later key's time.
        return fraction >= 1.0f ? 1.0f : 0.0f;
    case KeyInterpolation::Eased:
        // The eased result is not clamped, so a curve that goes beyond 0 to 1 carries the value
        // past its keys; the linear path below is clamped.
        return EaseMath::Evaluate(ease, fraction, hasAmplitude ? amplitude : EaseMath::DefaultAmplitude(ease),
                                  period);
    case KeyInterpolation::Linear:
        break;
    }
    return std::clamp(fraction, 0.0f, 1.0f);
}

Vector4 AnimationTrack::Evaluate(float seconds) const
{
    if (keys.empty())
    {
        // Callers still get a value for a track without keys, and front() and back() below need at
        // least one.
        return Vector4::Zero();
    }
    if (seconds <= keys.front().timeSeconds)
    {
        return keys.front().value;
    }
    if (seconds >= keys.back().timeSeconds)
    {
        return keys.back().value;
    }
    // The segment whose end is the first key after `seconds`; equal times make a jump, never a division
    // by zero, because upper_bound skips every key at `seconds`.
    const auto next = std::upper_bound(keys.begin(), keys.end(), seconds,
                                       [](float t, const AnimationKey& key) { return t < key.timeSeconds; });
    // The two range checks above leave a time strictly between the first and last keys, so `next`
    // is neither begin() nor end() and both keys exist. For keys 0 at 0 s and 1 at 0.3 s, a time
    // of 0.15 gives a fraction of 0.5 and, on a linear curve, the value 0.5.
    const AnimationKey& to = *next;
    const AnimationKey& from = *(next - 1);
    const float span = to.timeSeconds - from.timeSeconds;
    const float fraction = span > 0.0f ? (seconds - from.timeSeconds) / span : 1.0f;
    const KeyCurve& segmentCurve = from.hasCurve ? from.curve : curve;
    // An Active track ignores its curves: a switch has no halfway state, so it keeps the earlier
    // key's value until the next key.
    const float w = property == AnimatedProperty::Active ? (fraction >= 1.0f ? 1.0f : 0.0f)
                                                         : segmentCurve.Apply(fraction);
    return {from.value.x + (to.value.x - from.value.x) * w, from.value.y + (to.value.y - from.value.y) * w,
            from.value.z + (to.value.z - from.value.z) * w, from.value.w + (to.value.w - from.value.w) * w};
}

bool AnimationTrack::IsStepped() const
{
    if (property == AnimatedProperty::Active)
    {
        return true;
    }
    if (curve.interpolation != KeyInterpolation::Stepped)
    {
        return false;
    }
    // One key with a moving curve of its own is enough to make the whole track count as not
    // stepped.
    return std::none_of(keys.begin(), keys.end(),
                        [](const AnimationKey& key)
                        { return key.hasCurve && key.curve.interpolation != KeyInterpolation::Stepped; });
}

// A given length wins even when keys or events lie beyond it. Without one, a last key at 0.3 s and
// an event at 0.5 s give 0.5. Only each track's last key is looked at, which is enough because
// keys are in time order.
float AnimationClip::Length() const
{
    if (lengthSeconds > 0.0f)
    {
        return lengthSeconds;
    }
    float last = 0.0f;
    for (const AnimationTrack& track : tracks)
    {
        if (!track.keys.empty())
        {
            last = std::max(last, track.keys.back().timeSeconds);
        }
    }
    for (const AnimationEvent& event : events)
    {
        last = std::max(last, event.timeSeconds);
    }
    return last;
}

float AnimationClip::LocalTime(float seconds) const
{
    const float length = Length();
    // Written as a negated comparison so that NaN also ends up at 0; the length test keeps fmod
    // from dividing by zero.
    if (!(seconds > 0.0f) || length <= 0.0f)
    {
        return 0.0f;
    }
    if (!loop)
    {
        return std::min(seconds, length);
    }
    // With a length of 2, a time of 5 becomes 1 and a time of exactly 2 becomes 0, so a looped
    // clip shows its start rather than its end at the seam. Unlooped, both would give 2.
    const float wrapped = std::fmod(seconds, length);
    return wrapped < 0.0f ? wrapped + length : wrapped;
}

std::vector<PoseValue> AnimationClip::Evaluate(float seconds) const
{
    std::vector<PoseValue> pose;
    pose.reserve(tracks.size());
    for (const AnimationTrack& track : tracks)
    {
        pose.push_back({track.path, track.property, track.Evaluate(seconds), track.IsStepped()});
    }
    return pose;
}

void AnimationClip::Sample(SceneObject& root, float seconds, std::set<std::string>& reported) const
{
    // Values are written in track order, so when two tracks set the same field the later one wins.
    for (const PoseValue& value : Evaluate(LocalTime(seconds)))
    {
        WritePoseValue(root, value, reported);
    }
}

namespace
{
SceneObject* FindTarget(SceneObject& root, const std::string& path)
{
    if (path.empty())
    {
        // An empty path means the animated object itself, so it never reaches the child search.
        return &root;
    }
    Transform* found = root.transform().FindChild(path);
    return found ? &found->sceneObject() : nullptr;
}

// Always returns false, so a caller can log and leave in one return statement. The key is path and
// property, for example "Panel|alpha"; insert() reports whether it was new, which keeps a clip
// sampled every frame from logging every frame.
bool ReportOnce(SceneObject& root, const std::string& path, AnimatedProperty property,
                std::string_view missing, std::set<std::string>& reported)
{
    const std::string key = path + "|" + std::string(ToString(property));
    if (reported.insert(key).second)
    {
        Log::Warning("Animation of '" + root.Path() + "': " + std::string(missing) + " for " +
                     std::string(ToString(property)) + " at path '" + path + "' (track skipped)");
    }
    return false;
}
} // namespace

bool WritePoseValue(SceneObject& root, const PoseValue& pose, std::set<std::string>& reported)
{
    SceneObject* target = FindTarget(root, pose.path);
    if (!target)
    {
        return ReportOnce(root, pose.path, pose.property, "no object", reported);
    }
    const Vector4& v = pose.value;
    switch (pose.property)
    {
    case AnimatedProperty::AnchorOffset:
        if (auto* rect = target->Find<RectTransform>())
        {
            rect->anchorOffset = {v.x, v.y};
            return true;
        }
        return ReportOnce(root, pose.path, pose.property, "no RectTransform", reported);
    case AnimatedProperty::Scale:
        target->transform().SetLocalScale({v.x, v.y, v.z});
        return true;
    case AnimatedProperty::Rotation:
        target->transform().SetLocalAnglesDegrees({v.x, v.y, v.z});
        return true;
    case AnimatedProperty::Alpha:
        // A CanvasGroup takes precedence over a Graphic on the same object. ReadPoseValue must
        // keep this order, or a value read from one component would be written to the other.
        if (auto* group = target->Find<CanvasGroup>())
        {
            group->alpha = v.x;
            return true;
        }
        if (auto* graphic = target->Find<Graphic>())
        {
            graphic->color.a = v.x;
            return true;
        }
        return ReportOnce(root, pose.path, pose.property, "no CanvasGroup or Graphic", reported);
    case AnimatedProperty::Color:
        if (auto* graphic = target->Find<Graphic>())
        {
            graphic->color = {v.x, v.y, v.z, v.w};
            return true;
        }
        return ReportOnce(root, pose.path, pose.property, "no Graphic", reported);
    case AnimatedProperty::FillFraction:
        if (auto* image = target->Find<Image>())
        {
            image->fillFraction = v.x;
            return true;
        }
        return ReportOnce(root, pose.path, pose.property, "no Image", reported);
    case AnimatedProperty::Active:
        // SetActive is called only when the state really changes, since this runs for every sample
        // of the track.
        if (target->IsSelfActive() != (v.x >= 0.5f))
        {
            target->SetActive(v.x >= 0.5f);
        }
        return true;
    }
    return false;
}

// Unlike WritePoseValue it logs nothing when the target is missing, and it leaves `out` untouched
// whenever it returns false. Components the property does not use are set to 0.
bool ReadPoseValue(SceneObject& root, const std::string& path, AnimatedProperty property, Vector4& out)
{
    SceneObject* target = FindTarget(root, path);
    if (!target)
    {
        return false;
    }
    switch (property)
    {
    case AnimatedProperty::AnchorOffset:
        if (auto* rect = target->Find<RectTransform>())
        {
            out = {rect->anchorOffset.x, rect->anchorOffset.y, 0.0f, 0.0f};
            return true;
        }
        return false;
    case AnimatedProperty::Scale:
    {
        const Vector3 s = target->transform().localScale();
        out = {s.x, s.y, s.z, 0.0f};
        return true;
    }
    case AnimatedProperty::Rotation:
    {
        const Vector3 e = target->transform().localAnglesDegrees();
        out = {e.x, e.y, e.z, 0.0f};
        return true;
    }
    case AnimatedProperty::Alpha:
        if (auto* group = target->Find<CanvasGroup>())
        {
            out = {group->alpha, 0.0f, 0.0f, 0.0f};
            return true;
        }
        if (auto* graphic = target->Find<Graphic>())
        {
            out = {graphic->color.a, 0.0f, 0.0f, 0.0f};
            return true;
        }
        return false;
    case AnimatedProperty::Color:
        if (auto* graphic = target->Find<Graphic>())
        {
            out = {graphic->color.r, graphic->color.g, graphic->color.b, graphic->color.a};
            return true;
        }
        return false;
    case AnimatedProperty::FillFraction:
        if (auto* image = target->Find<Image>())
        {
            out = {image->fillFraction, 0.0f, 0.0f, 0.0f};
            return true;
        }
        return false;
    case AnimatedProperty::Active:
        // 1 and 0 fall on either side of the 0.5 threshold in WritePoseValue, so the state
        // survives a read and a write.
        out = {target->IsSelfActive() ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
        return true;
    }
    return false;
}

} // namespace Engine
