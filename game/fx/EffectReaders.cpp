/*
 * Turns JSON descriptions of effects into functions that put the effects on scene objects. The
 * work has two phases: a reader checks the fields and copies them into a plan, and the function it
 * returns later adds the component and fills it from that plan. Errors in the data are therefore
 * reported at reading, before an object is touched. EffectFieldContext supplies what differs
 * between sources: how colours and part paths are read. EffectReaders lists the readers by name,
 * RegisterEffectLayoutReaders adapts them to UI layouts with theme colours, and
 * TemplateEffectContext serves sources that hold colours directly.
 */
#include "game/fx/EffectReaders.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "game/fx/ColorAnimators.h"
#include "game/fx/FXColorChanger.h"
#include "game/fx/MotionAnimators.h"

#include <array>
#include <memory>

namespace Orvane
{
namespace
{
using Engine::JsonReader;
using Engine::SceneObject;

// The names accepted for "ease". The count in the type has to follow the list: a further entry
// without raising it does not compile, and a count that is too high leaves blank entries at the
// end.
constexpr std::array<Engine::EnumName<Engine::Easing>, 12> kEasings = {{
    {"linear", Engine::Easing::Linear},
    {"inSine", Engine::Easing::InSine},
    {"outSine", Engine::Easing::OutSine},
    {"inOutSine", Engine::Easing::InOutSine},
    {"inQuad", Engine::Easing::InQuad},
    {"outQuad", Engine::Easing::OutQuad},
    {"inOutQuad", Engine::Easing::InOutQuad},
    {"outCubic", Engine::Easing::OutCubic},
    {"inOutCubic", Engine::Easing::InOutCubic},
    {"outBack", Engine::Easing::OutBack},
    {"outElastic", Engine::Easing::OutElastic},
    {"outBounce", Engine::Easing::OutBounce},
}};

constexpr std::array<Engine::EnumName<Engine::CurveWrap>, 3> kWraps = {{
    {"clamp", Engine::CurveWrap::Clamp},
    {"loop", Engine::CurveWrap::Loop},
    {"pingPong", Engine::CurveWrap::PingPong},
}};

// The part at `path` below `object`, or the object itself; the reading checked that it exists.
SceneObject& PartOf(SceneObject& object, const std::string& path)
{
    if (path.empty())
    {
        return object;
    }
    Engine::Transform* found = object.transform().FindChild(path);
    // If the part cannot be found when the function runs, the effect falls back to the object
    // itself.
    return found ? found->sceneObject() : object;
}

// Gives the path of the part to work on, empty for the object itself. A context without readPath
// gives the empty path too, and the "target" member is then not looked at.
std::string ReadTarget(JsonReader& reader, const EffectFieldContext& context)
{
    std::string path;
    if (context.readPath)
    {
        context.readPath(reader, "target", path);
    }
    return path;
}

std::vector<Engine::Color> ReadTwoColors(JsonReader& reader, const EffectFieldContext& context)
{
    std::vector<Engine::Color> colors;
    if (!context.readColors(reader, "colors", colors))
    {
        reader.Fail("colors", "missing required member");
    }
    // Two is the minimum and longer lists are kept whole. The pulse blends the first two, but the
    // setColor action can pick a later entry by its index.
    if (colors.size() < 2)
    {
        reader.Fail("colors", "needs two colours to blend between, found " + std::to_string(colors.size()));
    }
    return colors;
}

// The fields shared by the colour and alpha pulses, with the values that apply when the JSON
// leaves them out.
struct PulseFields
{
    Engine::Curve curve = PulseCurve();
    float speed = 1.0f;
    std::string target;
};

PulseFields ReadPulse(JsonReader& reader, const EffectFieldContext& context)
{
    PulseFields pulse;
    ReadEffectCurve(reader, "curve", pulse.curve);
    // Negative speeds are accepted and run the curve's time backwards; 0 holds the value the curve
    // has at time 0.
    reader.ReadInRange("speed", pulse.speed, -100.0f, 100.0f);
    pulse.target = ReadTarget(reader, context);
    return pulse;
}

// A component that blends two colours on a graphic of type G found on the target part.
template <class Animator, class G, auto Field>
EffectApply ReadColorPulse(JsonReader& reader, const EffectFieldContext& context)
{
    // The values are captured by copy, so the returned function needs neither the reader nor the
    // context and can be applied to several objects.
    const std::vector<Engine::Color> colors = ReadTwoColors(reader, context);
    const PulseFields pulse = ReadPulse(reader, context);
    return [colors, pulse](SceneObject& object)
    {
        auto* animator = object.Add<Animator>();
        // Field is a pointer to the animator's graphic member, which lets one template serve
        // members of different names and types. If the part has no such graphic the member stays
        // empty, and the animator's OnFrame then does nothing.
        animator->*Field = PartOf(object, pulse.target).Find<G>();
        animator->colors = colors;
        animator->curve = pulse.curve;
        animator->speed = pulse.speed;
    };
}

EffectApply ReadTextAlpha(JsonReader& reader, const EffectFieldContext& context)
{
    std::vector<float> alphas;
    reader.RequireListInRange("alphas", alphas, 2, 0.0f, 1.0f);
    const PulseFields pulse = ReadPulse(reader, context);
    return [alphas, pulse](SceneObject& object)
    {
        auto* animator = object.Add<AutoAnimateTextAlpha>();
        animator->text = PartOf(object, pulse.target).Find<Engine::Text>();
        animator->alphas = alphas;
        animator->curve = pulse.curve;
        animator->speed = pulse.speed;
    };
}

EffectApply ReadRawImgScroll(JsonReader& reader, const EffectFieldContext& context)
{
    // An unnamed local struct holds the defaults and is captured as a whole. A member left out of
    // the JSON keeps the value given here.
    struct
    {
        float x = 2.0f, y = 2.0f;
        std::string target;
    } plan;
    reader.ReadInRange("speedX", plan.x, -100.0f, 100.0f);
    reader.ReadInRange("speedY", plan.y, -100.0f, 100.0f);
    plan.target = ReadTarget(reader, context);
    return [plan](SceneObject& object)
    {
        auto* scroll = object.Add<RawImgScroll>();
        scroll->_img = PartOf(object, plan.target).Find<Engine::TextureImage>();
        scroll->scroolSpeedX = plan.x;
        scroll->scroolSpeedY = plan.y;
    };
}

// Takes no target: the context is unused and the component works on the object it is added to.
EffectApply ReadAutoScaleLoop(JsonReader& reader, const EffectFieldContext&)
{
    std::vector<Engine::Vector3> scales;
    if (!reader.Read("scales", scales))
    {
        reader.Fail("scales", "missing required member");
    }
    if (scales.size() < 2)
    {
        reader.Fail("scales", "needs a rest scale and a full scale, found " + std::to_string(scales.size()));
    }
    struct
    {
        std::vector<Engine::Vector3> scales;
        Engine::Curve curve;
        float speed = 1.0f;
        bool loopOnEnable = true;
    } plan;
    plan.scales = scales;
    // Set before reading, because ReadEffectCurve leaves its output alone when the member is
    // absent. Without this line a missing "curve" would give an empty default curve instead of the
    // pulse.
    plan.curve = PulseCurve();
    ReadEffectCurve(reader, "curve", plan.curve);
    reader.ReadInRange("speed", plan.speed, -100.0f, 100.0f);
    reader.Read("loopOnEnable", plan.loopOnEnable);
    return [plan](SceneObject& object)
    {
        auto* breathe = object.Add<AutoScaleLoop>();
        breathe->scales = plan.scales;
        breathe->curve = plan.curve;
        breathe->speed = plan.speed;
        breathe->loopOnEnable = plan.loopOnEnable;
    };
}

EffectApply ReadAutoMoveObject(JsonReader& reader, const EffectFieldContext& context)
{
    struct
    {
        std::vector<Engine::Vector3> poses;
        float delay = 0.0f, pause = 0.0f, duration = 0.5f;
        Engine::Easing ease = Engine::Easing::Linear;
        std::string target;
    } plan;
    if (!reader.Read("poses", plan.poses))
    {
        reader.Fail("poses", "missing required member");
    }
    // Exactly two poses are accepted, a start and an end, whereas the colour and scale lists may
    // be longer.
    if (plan.poses.size() != 2)
    {
        reader.Fail("poses", "needs a start and an end pose, found " + std::to_string(plan.poses.size()));
    }
    reader.ReadInRange("delay", plan.delay, 0.0f, 600.0f);
    reader.ReadInRange("pause", plan.pause, 0.0f, 600.0f);
    // The lower bound of 0.01 keeps a duration of zero out of the mover, while delay and pause may
    // be 0.
    reader.ReadInRange("duration", plan.duration, 0.01f, 600.0f);
    reader.ReadEnum("ease", plan.ease, std::span(kEasings));
    plan.target = ReadTarget(reader, context);
    return [plan](SceneObject& object)
    {
        auto* mover = object.Add<AutoMoveObject>();
        mover->m_localPoses = plan.poses;
        mover->m_delay = plan.delay;
        mover->m_pause = plan.pause;
        mover->m_duration = plan.duration;
        mover->m_ease = plan.ease;
        // With no path given, m_target is not assigned and keeps the component's own initial
        // value.
        if (!plan.target.empty())
        {
            mover->m_target = &PartOf(object, plan.target).transform();
        }
    };
}

EffectApply ReadShakeRectTfm(JsonReader& reader, const EffectFieldContext& context)
{
    struct
    {
        float force = 20.0f, speed = 3.0f;
        Engine::Curve curve;
        bool hasCurve = false;
        std::string target;
    } plan;
    reader.ReadInRange("force", plan.force, -2000.0f, 2000.0f);
    reader.ReadInRange("speed", plan.speed, 0.01f, 100.0f);
    // Remembers whether a curve was given, since plan.curve cannot tell. Without one the function
    // below leaves shakeXCurve as the component set it up.
    plan.hasCurve = ReadEffectCurve(reader, "curve", plan.curve);
    plan.target = ReadTarget(reader, context);
    return [plan](SceneObject& object)
    {
        auto* shake = object.Add<ShakeRectTfm>();
        shake->rect = PartOf(object, plan.target).Find<Engine::RectTransform>();
        shake->force = plan.force;
        shake->speed = plan.speed;
        if (plan.hasCurve)
        {
            shake->shakeXCurve = plan.curve;
        }
    };
}

EffectApply ReadAutoDestroy(JsonReader& reader, const EffectFieldContext&)
{
    float timer = 0.0f;
    // Unlike most numbers here the timer has no fallback: it has to be given, and 0 is within the
    // range.
    reader.RequireInRange("timer", timer, 0.0f, 3600.0f);
    return [timer](SceneObject& object) { object.Add<AutoDestroy>()->timer = timer; };
}

EffectApply ReadAnimateMaterialUVs(JsonReader& reader, const EffectFieldContext&)
{
    struct
    {
        Engine::Vector2 rate{1.0f, 0.0f};
        std::string texture = "_MainTex";
        std::int32_t materialIndex = 0;
    } plan;
    reader.Read("rate", plan.rate);
    reader.Read("texture", plan.texture);
    // Leaving the member out keeps "_MainTex"; this test catches a name that is written but empty.
    if (plan.texture.empty())
    {
        reader.Fail("texture", "a texture name may not be empty");
    }
    // The range allows 0 alone, so another index is refused at reading. The warning in
    // AnimateMaterialUVs thus concerns components whose index is set in code.
    reader.ReadInRange("materialIndex", plan.materialIndex, 0, 0);
    return [plan](SceneObject& object)
    {
        auto* uvs = object.Add<AnimateMaterialUVs>();
        uvs->uvAnimationRate = plan.rate;
        uvs->textureName = plan.texture;
        uvs->materialIndex = plan.materialIndex;
    };
}

enum class ColorMode
{
    ShiftHue,
    ChangeColor,
};
constexpr std::array<Engine::EnumName<ColorMode>, 2> kColorModes = {{
    {"shiftHue", ColorMode::ShiftHue},
    {"changeColor", ColorMode::ChangeColor},
}};

EffectApply ReadFxColorChanger(JsonReader& reader, const EffectFieldContext& context)
{
    std::vector<Engine::Color> colors;
    // One test covers both a missing list and a list of the wrong length. The code below takes
    // colors[0] and so depends on Fail not returning.
    if (!context.readColors(reader, "colors", colors) || colors.size() != 1)
    {
        reader.Fail("colors", "needs exactly one target colour");
    }
    ColorMode mode = ColorMode::ShiftHue;
    reader.ReadEnum("mode", mode, std::span(kColorModes));
    const Engine::Color color = colors[0];
    return [color, mode](SceneObject& object)
    {
        auto* changer = object.Add<FXColorChanger>();
        changer->m_targetColor = color;
        // Collects the particle systems present when the function runs; one added to the object
        // later is neither listed nor recoloured here.
        for (Engine::ParticleSystem* ps : object.FindAll<Engine::ParticleSystem>())
        {
            changer->m_fxList.emplace_back(ps);
        }
        for (const auto& ps : changer->m_fxList)
        {
            // The systems are recoloured at once, while the object is being built, and not on a
            // later event.
            mode == ColorMode::ShiftHue ? FXColorChanger::ShiftHue(*ps, color)
                                        : FXColorChanger::ChangeColor(*ps, color);
        }
    };
}

// One action of an animation-event relay, bound when the object is built.
using ActionMaker = std::function<std::function<void()>(SceneObject& part, int index)>;

// Makes an action that calls a method without arguments on a component of type C. The outer
// function runs at build time and looks the component up; the inner one runs when the event fires.
// The index is ignored.
template <class C, void (C::*Method)()> ActionMaker Calls()
{
    return [](SceneObject& part, int)
    {
        // Looked up once, so the component has to be on the part already. If it is not, the action
        // is still made but does nothing when called.
        Engine::Ref<C> target = part.Find<C>();
        return std::function<void()>(
            [target]()
            {
                if (target)
                {
                    (target.Get()->*Method)();
                }
            });
    };
}

// Makes an action that turns the whole part on or off. It refers to the part itself and needs no
// component on it.
ActionMaker Switches(bool active)
{
    return [active](SceneObject& part, int)
    {
        Engine::Ref<SceneObject> target = &part;
        return std::function<void()>(
            [target, active]()
            {
                if (target)
                {
                    target->SetActive(active);
                }
            });
    };
}

const std::vector<std::pair<std::string_view, ActionMaker>>& Actions()
{
    // Built on the first call and shared afterwards. The order here is the order of the names in
    // the error message for an unknown action. The cast for shiftHue selects the overload without
    // arguments, because FXColorChanger has another one that takes a particle system and a colour.
    static const std::vector<std::pair<std::string_view, ActionMaker>> actions = {
        {"shake", Calls<ShakeRectTfm, &ShakeRectTfm::Shake>()},
        {"startLoop", Calls<AutoScaleLoop, &AutoScaleLoop::StartLoop>()},
        {"stopLoop", Calls<AutoScaleLoop, &AutoScaleLoop::StopLoop>()},
        {"destroy", Calls<AutoDestroy, &AutoDestroy::DestroyOnFinishAE>()},
        {"shiftHue",
         Calls<FXColorChanger, static_cast<void (FXColorChanger::*)()>(&FXColorChanger::ShiftHue)>()},
        {"show", Switches(true)},
        {"hide", Switches(false)},
        {"play",
         [](SceneObject& part, int index)
         {
             Engine::Ref<FXColorChanger> target = part.Find<FXColorChanger>();
             return std::function<void()>(
                 [target, index]()
                 {
                     if (target)
                     {
                         target->Play(index);
                     }
                 });
         }},
        {"setColor",
         [](SceneObject& part, int index)
         {
             // Finds the image animator only, so a part with just a raw image or text animator
             // does not react. SetValue ignores an index outside the colour list.
             Engine::Ref<AutoAnimateColor> target = part.Find<AutoAnimateColor>();
             return std::function<void()>(
                 [target, index]()
                 {
                     if (target)
                     {
                         target->SetValue(index);
                     }
                 });
         }},
    };
    return actions;
}

EffectApply ReadAnimationEvent(JsonReader& reader, const EffectFieldContext& context)
{
    // What one event needs until the object exists: the maker of the action, the part's path and
    // the index. The action itself cannot be made at reading, as there is no part to look at yet.
    struct Binding
    {
        ActionMaker make;
        std::string target;
        int index = 0;
    };
    std::vector<Binding> bindings;
    reader.ForEach("events",
                   [&](JsonReader& entry, std::size_t)
                   {
                       std::string call;
                       entry.RequireText("call", call);
                       Binding binding;
                       for (const auto& [name, make] : Actions())
                       {
                           // The name has to match exactly, including upper and lower case.
                           if (name == call)
                           {
                               binding.make = make;
                           }
                       }
                       // An empty maker means that no name matched. The message lists the known
                       // actions from the table, so a new entry there appears in it by itself.
                       if (!binding.make)
                       {
                           std::string known;
                           for (const auto& action : Actions())
                           {
                               known += (known.empty() ? "" : ", ") + std::string(action.first);
                           }
                           entry.Fail("call",
                                      "unknown action \"" + call + "\" (expected one of " + known + ")");
                       }
                       // Read from the entry and not from the outer reader, so each event can
                       // address a different part.
                       binding.target = ReadTarget(entry, context);
                       entry.ReadInRange("index", binding.index, 0, 1000);
                       bindings.push_back(std::move(binding));
                   });
    return [bindings](SceneObject& object)
    {
        auto* relay = object.Add<AnimationEvent>();
        // The relay's list keeps the order of the JSON events. An entry with call "setColor" and
        // index 1 becomes a function that calls SetValue(1) on the animator found on its part.
        for (const Binding& binding : bindings)
        {
            relay->m_events.push_back(binding.make(PartOf(object, binding.target), binding.index));
        }
    };
}

Engine::Curve NamedCurve(JsonReader& reader, std::string_view name, const std::string& text)
{
    // Returns early so that the pulse keeps its own back-and-forth wrap and is not switched to the
    // loop set below.
    if (text == "pulse")
    {
        return PulseCurve();
    }
    Engine::Curve curve;
    if (text == "linear")
    {
        curve = Engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    }
    else if (text == "easeInOut")
    {
        curve = Engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    }
    else
    {
        reader.Fail(name,
                    "unknown curve \"" + text + "\" (expected pulse, linear, easeInOut or {\"keys\": ...})");
    }
    // The other two run from 0 to 1 and start again: just after time 1 they are back near 0, where
    // the pulse is still near 1 and on its way down.
    curve.wrap = Engine::CurveWrap::Loop;
    return curve;
}
} // namespace

// Reads a curve given by name or as an object with keys. Returns false and leaves out as it was
// when the member is absent, so callers put their default there first or use the result to skip
// the assignment.
bool ReadEffectCurve(JsonReader& reader, std::string_view name, Engine::Curve& out)
{
    if (!reader.Has(name))
    {
        return false;
    }
    if (reader.Value()[std::string(name)].is_string())
    {
        std::string text;
        reader.Read(name, text);
        out = NamedCurve(reader, name, text);
        return true;
    }
    JsonReader curve = reader.Object(name);
    std::vector<Engine::CurveKey> keys;
    curve.ForEach("keys",
                  [&](JsonReader& entry, std::size_t)
                  {
                      std::vector<float> numbers;
                      ReadJsonValue(entry.Value(), numbers, entry.Location());
                      // Two numbers are a time and a value; four add the slopes into and out of
                      // the key. Three are refused, since it would be unclear which slope is
                      // meant.
                      if (numbers.size() != 2 && numbers.size() != 4)
                      {
                          entry.Location().Fail("expected [time, value] or [time, value, inSlope, outSlope]");
                      }
                      keys.push_back(numbers.size() == 2
                                         ? Engine::CurveKey{numbers[0], numbers[1]}
                                         : Engine::CurveKey{numbers[0], numbers[1], numbers[2], numbers[3]});
                  });
    if (keys.size() < 2)
    {
        curve.Fail("keys", "a curve needs at least two keys");
    }
    // The new curve replaces the whole of out, its wrap included, so "wrap" has to be read
    // afterwards. If it is left out, the wrap of a newly made curve applies and not that of the
    // caller's default.
    out = Engine::Curve(std::move(keys));
    curve.ReadEnum("wrap", out.wrap, std::span(kWraps));
    return true;
}

// The table of effect names, as they appear in the data, with their readers. A vector keeps the
// entries in the written order, which a sorted map would not, and the last entry depends on that
// order.
const std::vector<std::pair<std::string, EffectReader>>& EffectReaders()
{
    static const std::vector<std::pair<std::string, EffectReader>> readers = {
        {"autoAnimateColor", &ReadColorPulse<AutoAnimateColor, Engine::Image, &AutoAnimateColor::img>},
        {"autoAnimateRawImgColor",
         &ReadColorPulse<AutoAnimateRawImgColor, Engine::TextureImage, &AutoAnimateRawImgColor::img>},
        {"autoAnimateTextColor",
         &ReadColorPulse<AutoAnimateTextColor, Engine::Text, &AutoAnimateTextColor::text>},
        {"autoAnimateTextAlpha", &ReadTextAlpha},
        {"rawImgScroll", &ReadRawImgScroll},
        {"animateMaterialUVs", &ReadAnimateMaterialUVs},
        {"autoScaleLoop", &ReadAutoScaleLoop},
        {"autoMoveObject", &ReadAutoMoveObject},
        {"shakeRectTfm", &ReadShakeRectTfm},
        {"autoDestroy", &ReadAutoDestroy},
        {"fxColorChanger", &ReadFxColorChanger},
        // Last: its actions find the components above on their parts.
        {"animationEvent", &ReadAnimationEvent},
    };
    return readers;
}

void RegisterEffectLayoutReaders(Engine::UiLayoutReader& layoutReader)
{
    for (const auto& [name, read] : EffectReaders())
    {
        layoutReader.Register(
            name,
            [read = read](JsonReader& reader, const Engine::UiLayoutContext& layout) -> Engine::UiApply
            {
                // The context's functions refer to the layout and exist for this one call. That is
                // sound because the readers use them while reading and capture only copied values
                // in what they return.
                EffectFieldContext context;
                context.readColors =
                    [&layout](JsonReader& at, std::string_view member, std::vector<Engine::Color>& out)
                {
                    // In a layout colours are written as names of the theme's palette, so the list
                    // is read as text first and then translated entry by entry.
                    std::vector<std::string> names;
                    if (!at.Read(member, names))
                    {
                        return false;
                    }
                    // Cleared after the member was found, so an absent member leaves the caller's
                    // list unchanged.
                    out.clear();
                    for (const std::string& colorName : names)
                    {
                        const auto found = layout.theme.palette.find(colorName);
                        // An unknown name ends the reading; the line after this block uses the
                        // found entry and depends on Fail not returning.
                        if (found == layout.theme.palette.end())
                        {
                            at.Fail(member, "unknown theme colour \"" + colorName + "\"");
                        }
                        out.push_back(found->second);
                    }
                    return true;
                };
                context.readPath = [&layout](JsonReader& at, std::string_view member, std::string& out)
                { return layout.ReadDescendant(at, member, out); };
                return read(reader, context);
            });
    }
}

// For sources without a theme: colours are read as values from the JSON. No readPath is set, so
// ReadTarget gives an empty path and effects that allow a target act on the object itself.
EffectFieldContext TemplateEffectContext()
{
    EffectFieldContext context;
    context.readColors = [](JsonReader& at, std::string_view member, std::vector<Engine::Color>& out)
    { return at.Read(member, out); };
    return context;
}

} // namespace Orvane
