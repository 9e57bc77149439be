#pragma once
// Animation clips: named sets of keyed tracks, each moving one property of the animated object or of a
// descendant found by a path of names, plus events that call a handler by name when playback crosses
// their time. Clips are usually read from content (AnimationLibrary.h); the animator plays them.
//
//   Engine::AnimationClip fade;
//   fade.name = "FadeIn";
//   Engine::AnimationTrack& alpha = fade.tracks.emplace_back();
//   alpha.path = "Panel";                                     // "" would be the animated object itself
//   alpha.property = Engine::AnimatedProperty::Alpha;
//   alpha.keys = {{0.0f, Engine::Vector4(0.0f, 0.0f, 0.0f, 0.0f)}, {0.3f, Engine::Vector4::One()}};
//   fade.Sample(*popup, 0.15f, reported);                     // the panel is half faded in
//
// A value is a Vector4 whatever the property: its first PropertyWidth(property) components count.

#include "engine/math/Vector4.h"
#include "engine/tween/Easing.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class SceneObject;

/// What a track moves.
enum class AnimatedProperty
{
    /// RectTransform::anchorOffset (x, y).
    AnchorOffset,
    /// Transform local scale (x, y, z).
    Scale,
    /// Transform local rotation as Euler degrees (x, y, z); content may give the z angle alone.
    Rotation,
    /// A CanvasGroup's alpha when the object has one, else its Graphic's colour alpha.
    Alpha,
    /// A Graphic's colour (r, g, b, a).
    Color,
    /// An Image's fill amount.
    FillFraction,
    /// The object's own active switch (on when the value is 0.5 or more); always stepped.
    Active,
};

/// Number of the value's components the property uses (1 to 4).
int PropertyWidth(AnimatedProperty property);
/// The property's name as content files write it ("anchorOffset", "scale", "alpha"...).
std::string_view ToString(AnimatedProperty property);

/// How a value moves from one key to the next.
enum class KeyInterpolation
{
    /// A straight line.
    Linear,
    /// Holds the key's value until the next key.
    Stepped,
    /// Along a named easing curve (with its amplitude and period).
    Eased,
};

/// The curve between a key and the next one.
struct KeyCurve
{
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    /// The curve when `interpolation` is Eased.
    Easing ease = Easing::Linear;
    /// The curve's amplitude (EaseMath::Evaluate); the curve's own default when left alone.
    float amplitude = 0.0f;
    /// The curve's period (elastic curves).
    float period = EaseMath::kElasticPeriod;
    /// True when the amplitude was given (else the curve's default is used).
    bool hasAmplitude = false;

    /// The fraction of the way from one key to the next at `fraction` of the time between them.
    float Apply(float fraction) const;
};

/// One key: a value at a time.
struct AnimationKey
{
    /// Seconds from the clip's start.
    float timeSeconds = 0.0f;
    /// The value; only the property's first components count.
    Vector4 value;
    /// True when this key has a curve of its own towards the next key (else the track's).
    bool hasCurve = false;
    /// The key's own curve towards the next key, when `hasCurve`.
    KeyCurve curve;
};

/// Keys moving one property of one object.
struct AnimationTrack
{
    /// Names from the animated object down to the target, joined by '/'; "" is the object itself.
    std::string path;
    AnimatedProperty property = AnimatedProperty::Alpha;
    /// The curve between keys that have none of their own.
    KeyCurve curve;
    /// Keys in time order (equal times are allowed: a jump).
    std::vector<AnimationKey> keys;

    /// The value at `seconds`: the first key's before it, the last key's after it.
    Vector4 Evaluate(float seconds) const;
    /// True when the track's values jump rather than move (blending then takes the new value at once).
    bool IsStepped() const;
};

/// A call to a named handler when playback crosses `timeSeconds`.
struct AnimationEvent
{
    float timeSeconds = 0.0f;
    /// The name the handler was registered under (Animator::AddEventHandler).
    std::string handler;
    /// Optional arguments handed to the handler.
    std::string stringArgument;
    float floatArgument = 0.0f;
};

/// One value a clip writes: the target's path, its property, and the value.
struct PoseValue
{
    std::string path;
    AnimatedProperty property = AnimatedProperty::Alpha;
    Vector4 value;
    /// Taken as it is by a blend rather than mixed (active switches, stepped tracks).
    bool stepped = false;
};

/// A named clip.
class AnimationClip
{
public:
    std::string name;
    std::vector<AnimationTrack> tracks;
    /// Sorted by time.
    std::vector<AnimationEvent> events;
    /// Length in seconds; 0 means the last key's or event's time (see Length()).
    float lengthSeconds = 0.0f;
    /// Whether playback starts again at the end.
    bool loop = false;

    /// The given length, else the time of the last key or event; 0 for an empty clip.
    float Length() const;
    /// `seconds` mapped into the clip: wrapped for a looped clip, clamped to [0, Length()] otherwise.
    float LocalTime(float seconds) const;
    /// The value of every track at `seconds` of the clip (no wrapping: see LocalTime).
    std::vector<PoseValue> Evaluate(float seconds) const;
    /// Writes the clip's values at `seconds` (wrapped or clamped as LocalTime) below `root`. A path or
    /// component that is not there is logged once per entry of `reported` and skipped.
    void Sample(SceneObject& root, float seconds, std::set<std::string>& reported) const;
};

/// Writes `value` into `property` of the object at `path` below `root`. A missing object or component
/// is logged once (remembered in `reported`) and skipped; false then.
bool WritePoseValue(SceneObject& root, const PoseValue& value, std::set<std::string>& reported);
/// Reads the current value of `property` at `path` below `root`; false when there is nothing to read.
bool ReadPoseValue(SceneObject& root, const std::string& path, AnimatedProperty property, Vector4& out);

} // namespace Engine
