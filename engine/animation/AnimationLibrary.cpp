/*
 * Builds clips and animator controllers from a JSON document and checks them as it reads.
 * ReadAnimationLibrary reads the clips first, because a controller's states look their clips up by
 * name in the library being filled; within a controller, states come before transitions for the
 * same reason. Each nested object or array element gets its own JsonReader, and problems are
 * raised through Fail, which the code relies on not to return. The checks establish what playback
 * depends on: keys and events in time order, tracks with at least one key, and transitions that
 * lead to existing states.
 */
#include "engine/animation/AnimationLibrary.h"

#include "engine/content/JsonReader.h"

#include <array>
#include <set>

namespace Engine
{
namespace
{
// These names must match ToString(AnimatedProperty), which the error messages use. The array size
// is written out, so a new property needs both an entry and a larger count.
constexpr std::array<EnumName<AnimatedProperty>, 7> kPropertyNames = {{
    {"anchorOffset", AnimatedProperty::AnchorOffset},
    {"scale", AnimatedProperty::Scale},
    {"rotation", AnimatedProperty::Rotation},
    {"alpha", AnimatedProperty::Alpha},
    {"color", AnimatedProperty::Color},
    {"fillFraction", AnimatedProperty::FillFraction},
    {"active", AnimatedProperty::Active},
}};

constexpr std::array<EnumName<KeyInterpolation>, 3> kInterpolationNames = {{
    {"linear", KeyInterpolation::Linear},
    {"stepped", KeyInterpolation::Stepped},
    {"eased", KeyInterpolation::Eased},
}};

float ReadFloat(const nlohmann::json& value, const JsonLocation& at)
{
    float out = 0.0f;
    ReadJsonValue(value, out, at);
    return out;
}

/// A key's value for `property`, as the file header describes.
Vector4 ReadPropertyValue(const nlohmann::json& value, AnimatedProperty property, const JsonLocation& at)
{
    switch (property)
    {
    case AnimatedProperty::Active:
        // Both true/false and a number are accepted. Numbers are cut at 0.5, the threshold
        // WritePoseValue uses, so 0.7 is stored as 1.
        if (value.is_boolean())
        {
            return {value.get<bool>() ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
        }
        return {ReadFloat(value, at) >= 0.5f ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
    case AnimatedProperty::Alpha:
    case AnimatedProperty::FillFraction:
        return {ReadFloat(value, at), 0.0f, 0.0f, 0.0f};
    case AnimatedProperty::Color:
    {
        Color color;
        ReadJsonValue(value, color, at);
        return {color.r, color.g, color.b, color.a};
    }
    case AnimatedProperty::AnchorOffset:
    {
        Vector2 position;
        ReadJsonValue(value, position, at);
        return {position.x, position.y, 0.0f, 0.0f};
    }
    case AnimatedProperty::Scale:
        // A single number scales evenly: 1.5 becomes (1.5, 1.5, 1.5). Anything else leaves the
        // switch for the three-component form below, shared with rotation.
        if (value.is_number())
        {
            const float uniform = ReadFloat(value, at);
            return {uniform, uniform, uniform, 0.0f};
        }
        break;
    case AnimatedProperty::Rotation:
        if (value.is_number())
        {
            // A lone number is the angle about z, so 90 becomes (0, 0, 90).
            return {0.0f, 0.0f, ReadFloat(value, at), 0.0f};
        }
        break;
    }
    // Only scale and rotation get here, since the other properties have returned. The size is
    // checked here so that the message can name the property and show the value found.
    if (!value.is_array() || value.size() != 3)
    {
        at.Fail("expected a number or [x, y, z] for " + std::string(ToString(property)) + ", got " +
                value.dump());
    }
    Vector3 v;
    ReadJsonValue(value, v, at);
    return {v.x, v.y, v.z, 0.0f};
}

/// Reads "interpolation", "ease", "amplitude" and "period"; true when any of them is there.
bool ReadCurve(JsonReader& reader, KeyCurve& curve)
{
    // `any` records whether the file said something about the curve, which for a key decides
    // between its own curve and the track's. It also tells an interpolation that was written from
    // the default one.
    bool any = reader.ReadEnum("interpolation", curve.interpolation, kInterpolationNames);
    std::string easeName;
    if (reader.Read("ease", easeName))
    {
        bool ok = false;
        curve.ease = EaseFromName(easeName, &ok);
        if (!ok)
        {
            reader.Fail("ease", "unknown easing \"" + easeName + "\"");
        }
        // An ease alone implies "eased". Next to "linear" or "stepped" it would contradict them,
        // so that is an error rather than a silent choice.
        if (any && curve.interpolation != KeyInterpolation::Eased)
        {
            reader.Fail("ease", "an ease needs \"interpolation\": \"eased\" (or no interpolation)");
        }
        curve.interpolation = KeyInterpolation::Eased;
        any = true;
    }
    else if (curve.interpolation == KeyInterpolation::Eased && any)
    {
        reader.Fail("ease", "missing required member (the interpolation is \"eased\")");
    }
    if (reader.Read("amplitude", curve.amplitude))
    {
        // The flag is needed because an amplitude of 0 is also the field's default; without it
        // KeyCurve::Apply uses the easing's own default amplitude.
        curve.hasAmplitude = true;
        any = true;
    }
    // The lower bound keeps zero and negative periods out of the easing curves.
    if (reader.ReadInRange("period", curve.period, 1e-3f, 100.0f))
    {
        any = true;
    }
    return any;
}

// The property has to be known already, because it decides which shapes of value are accepted.
AnimationKey ReadKey(JsonReader& reader, AnimatedProperty property)
{
    AnimationKey key;
    const nlohmann::json& value = reader.Value();
    if (value.is_array())
    {
        // The short form [time, value].
        if (value.size() != 2)
        {
            reader.Fail("expected [time, value] or an object, got an array of " +
                        std::to_string(value.size()));
        }
        // The element's own location is passed on, so an error points at the time or the value
        // rather than at the whole key. This form has no room for a curve, so hasCurve stays false
        // and the track's curve applies.
        key.timeSeconds = ReadFloat(value[0], reader.Location().Element(0));
        key.value = ReadPropertyValue(value[1], property, reader.Location().Element(1));
    }
    else if (value.is_object())
    {
        reader.Require("time", key.timeSeconds);
        if (!reader.Has("value"))
        {
            reader.Fail("value", "missing required member");
        }
        key.value = ReadPropertyValue(value.at("value"), property, reader.Location().Member("value"));
        // A key's curve replaces the track's as a whole: members left out take KeyCurve's
        // defaults, not the track's settings.
        key.hasCurve = ReadCurve(reader, key.curve);
    }
    else
    {
        reader.Fail("expected [time, value] or an object, got " + JsonTypeName(value));
    }
    return key;
}

AnimationTrack ReadTrack(JsonReader& reader)
{
    AnimationTrack track;
    reader.Require("path", track.path);
    if (!reader.Has("property"))
    {
        reader.Fail("property", "missing required member");
    }
    // Read before the keys, since ReadKey interprets each value according to this property.
    reader.ReadEnum("property", track.property, kPropertyNames);
    // The result is not needed: a track always has a curve, linear when the file gives none.
    ReadCurve(reader, track.curve);
    if (!reader.Has("keys"))
    {
        reader.Fail("keys", "missing required member");
    }
    reader.ForEach("keys",
                   [&](JsonReader& element, std::size_t index)
                   {
                       AnimationKey key = ReadKey(element, track.property);
                       if (key.timeSeconds < 0.0f)
                       {
                           element.Fail("a key's time is negative");
                       }
                       // Equal times pass, because two keys at one time make a jump. Order matters
                       // because AnimationTrack::Evaluate does a binary search and
                       // AnimationClip::Length takes the last key as the latest. The index test
                       // keeps back() off an empty list.
                       if (index > 0 && key.timeSeconds < track.keys.back().timeSeconds)
                       {
                           element.Fail("keys out of time order (this key is earlier than the one before)");
                       }
                       track.keys.push_back(key);
                   });
    if (track.keys.empty())
    {
        reader.Fail("keys", "a track needs at least one key");
    }
    return track;
}

AnimationEvent ReadEvent(JsonReader& reader)
{
    AnimationEvent event;
    reader.Require("time", event.timeSeconds);
    if (event.timeSeconds < 0.0f)
    {
        reader.Fail("time", "an event's time is negative");
    }
    reader.Require("handler", event.handler);
    if (event.handler.empty())
    {
        reader.Fail("handler", "an event needs a handler name");
    }
    reader.Read("string", event.stringArgument);
    reader.Read("float", event.floatArgument);
    return event;
}

std::shared_ptr<AnimationClip> ReadClip(JsonReader& reader, const std::string& name)
{
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    // 0 is allowed and means the same as leaving it out: AnimationClip::Length then uses the last
    // key or event.
    reader.ReadInRange("length", clip->lengthSeconds, 0.0f, 3600.0f);
    reader.Read("loop", clip->loop);
    reader.ForEach("tracks",
                   [&](JsonReader& element, std::size_t) { clip->tracks.push_back(ReadTrack(element)); });
    reader.ForEach("events",
                   [&](JsonReader& element, std::size_t)
                   {
                       AnimationEvent event = ReadEvent(element);
                       // Events may share a time but not go backwards, which keeps the list sorted
                       // as AnimationClip::events promises.
                       if (!clip->events.empty() && event.timeSeconds < clip->events.back().timeSeconds)
                       {
                           element.Fail("time", "events out of time order (earlier than the one before)");
                       }
                       clip->events.push_back(std::move(event));
                   });
    return clip;
}

// The kind follows from which member names the parameter, tried in the order trigger, bool, float.
// A bool condition must also say which value it waits for, and a float condition needs one bound.
TransitionCondition ReadCondition(JsonReader& reader)
{
    TransitionCondition condition;
    if (reader.Read("trigger", condition.parameter))
    {
        condition.kind = ConditionKind::Trigger;
    }
    else if (reader.Read("bool", condition.parameter))
    {
        condition.kind = ConditionKind::BoolEquals;
        reader.Require("equals", condition.boolValue);
    }
    else if (reader.Read("float", condition.parameter))
    {
        const bool greater = reader.Read("greater", condition.threshold);
        const bool less = reader.Has("less");
        // The flags are equal when both bounds are given or neither is, and both cases are errors.
        // After this exactly one is present, so the later read of "less" cannot overwrite a
        // "greater" threshold.
        if (greater == less)
        {
            reader.Fail("a float condition needs exactly one of \"greater\" and \"less\"");
        }
        condition.kind = greater ? ConditionKind::FloatGreater : ConditionKind::FloatLess;
        reader.Read("less", condition.threshold);
    }
    else
    {
        reader.Fail("a condition needs \"trigger\", \"bool\" or \"float\"");
    }
    if (condition.parameter.empty())
    {
        reader.Fail("a condition needs a parameter name");
    }
    return condition;
}

// States are read in full before the default state and the transitions, which are checked against
// them with FindState.
std::shared_ptr<AnimatorController> ReadController(JsonReader& reader, const std::string& name,
                                                   const AnimationLibrary& library)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->name = name;
    if (!reader.Has("states"))
    {
        reader.Fail("states", "missing required member");
    }
    reader.ForEach("states",
                   [&](JsonReader& element, std::size_t)
                   {
                       AnimatorState state;
                       element.Require("name", state.name);
                       // The any-state name is reserved for the "from" of a transition; a real
                       // state with that name could not be told apart from it.
                       if (state.name.empty() || state.name == AnimatorController::kAnyState)
                       {
                           element.Fail("name", "\"" + state.name + "\" cannot name a state");
                       }
                       if (controller->FindState(state.name))
                       {
                           element.Fail("name", "a second state called \"" + state.name + "\"");
                       }
                       std::string clipName;
                       if (element.Read("clip", clipName))
                       {
                           // The state shares ownership of the clip, so the controller stays
                           // usable after the library is gone. A state without a "clip" member is
                           // accepted and has none.
                           state.clip = library.Clip(clipName);
                           if (!state.clip)
                           {
                               element.Fail("clip", "no clip called \"" + clipName + "\" in this file");
                           }
                           // The clip's setting is the default and the state's own "loop", read
                           // below, overrides it, so this must come first. The clip is
                           // dereferenced here, which is why the failure above must not return.
                           state.loop = state.clip->loop;
                       }
                       element.ReadInRange("speed", state.speed, 0.0f, 1000.0f);
                       element.Read("loop", state.loop);
                       controller->states.push_back(std::move(state));
                   });
    if (controller->states.empty())
    {
        reader.Fail("states", "a controller needs at least one state");
    }
    if (reader.Read("default", controller->defaultState) && !controller->FindState(controller->defaultState))
    {
        reader.Fail("default", "no state called \"" + controller->defaultState + "\"");
    }
    reader.ForEach(
        "transitions",
        [&](JsonReader& element, std::size_t)
        {
            StateTransition transition;
            element.Require("from", transition.from);
            // The any-state name is accepted here without a lookup. It is no use as a target: no
            // state can carry it, so the check on "to" rejects it.
            if (transition.from != AnimatorController::kAnyState && !controller->FindState(transition.from))
            {
                element.Fail("from", "no state called \"" + transition.from + "\"");
            }
            element.Require("to", transition.to);
            if (!controller->FindState(transition.to))
            {
                element.Fail("to", "a transition to an unknown state \"" + transition.to + "\"");
            }
            element.ForEach("conditions", [&](JsonReader& condition, std::size_t)
                            { transition.conditions.push_back(ReadCondition(condition)); });
            // The return value tells whether an exit time was given, which the number alone
            // cannot, since 0 is a valid exit time.
            transition.hasExitTime = element.ReadInRange("exitTime", transition.exitTime, 0.0f, 1000.0f);
            element.ReadInRange("blend", transition.blendSeconds, 0.0f, 60.0f);
            // With neither conditions nor an exit time, nothing would say when the transition is
            // due.
            if (transition.conditions.empty() && !transition.hasExitTime)
            {
                element.Fail("a transition needs conditions or an exit time");
            }
            controller->transitions.push_back(std::move(transition));
        });
    return controller;
}

/// Calls `fn(reader, name)` for each member of object `name` of `reader`.
template <class Fn> void ForEachMember(JsonReader& parent, std::string_view name, Fn&& fn)
{
    JsonReader object = parent.Object(name);
    // nlohmann::json keeps object members sorted by key, so they are visited in name order and not
    // in file order. That is harmless because clips do not refer to each other, nor controllers to
    // other controllers.
    for (const auto& item : object.Value().items())
    {
        JsonReader member = object.Object(item.key());
        fn(member, item.key());
    }
}
} // namespace

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(std::string_view name) const
{
    auto it = clips.find(name);
    // An unknown name gives null rather than an error; ReadController turns that into a message
    // that names the clip.
    return it == clips.end() ? nullptr : it->second;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(std::string_view name) const
{
    auto it = controllers.find(name);
    return it == controllers.end() ? nullptr : it->second;
}

AnimationLibrary ReadAnimationLibrary(const ContentDocument& document)
{
    AnimationLibrary library;
    JsonReader root(document);
    if (!root.Value().is_object())
    {
        root.Fail("expected an object, got " + JsonTypeName(root.Value()));
    }
    // This has to finish before the controllers are read: their lambda passes this same library
    // on, and a clip not yet in it would be reported as unknown.
    ForEachMember(root, "clips",
                  [&](JsonReader& clip, const std::string& name)
                  { library.clips[name] = ReadClip(clip, name); });
    ForEachMember(root, "controllers",
                  [&](JsonReader& controller, const std::string& name)
                  { library.controllers[name] = ReadController(controller, name, library); });
    return library;
}

AnimationLibrary LoadAnimationLibrary(const std::string& relativePath)
{
    return ReadAnimationLibrary(LoadJsonFile(relativePath));
}

} // namespace Engine
