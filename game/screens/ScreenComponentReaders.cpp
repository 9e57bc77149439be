/*
 * Turns the members of a UI layout element into configured screen components. Each reader works in
 * two steps: it first reads and checks the JSON into a local plan, reporting bad content through
 * Fail, and then returns a function that adds the component to the element and copies the plan
 * into it. Paths to other elements stay strings during the first step and become references in the
 * second. RegisterScreenComponentReaders ties each reader to the name that layouts use for it.
 */
#include "game/screens/ScreenComponentReaders.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasParticles.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/CanvasParticles.h"
#include "game/fx/EffectReaders.h"
#include "game/screens/ChestBehaviour.h"
#include "game/screens/ChestIntroKey.h"
#include "game/screens/CircularFeverGauge.h"
#include "game/screens/CurrencyCounter.h"
#include "game/screens/HUDKey.h"
#include "game/screens/ItemUnlockGauge.h"
#include "game/screens/RewardGaugeMultiplier.h"
#include "game/screens/ItemIcons.h"
#include "game/screens/LevelGaugeProgression.h"
#include "game/screens/LevelProgressionContainer.h"
#include "game/ui/MoveAndFadeRectTransform.h"
#include "game/ui/SafeArea.h"
#include "game/ui/ScaleToFit.h"
#include "game/ui/WideLayout.h"

#include <algorithm>
#include <array>
#include <utility>
#include <string>
#include <vector>

namespace Orvane
{
namespace
{
// The easing names a layout may use, shared by the readers that take an ease: linear plus ten
// families of three, 31 in all. Keep the array size in step with the list: too small does not
// compile, too large leaves filler entries at the end.
constexpr std::array<Engine::EnumName<Engine::Easing>, 31> kEasings = {{
    {"linear", Engine::Easing::Linear},           {"inSine", Engine::Easing::InSine},
    {"outSine", Engine::Easing::OutSine},         {"inOutSine", Engine::Easing::InOutSine},
    {"inQuad", Engine::Easing::InQuad},           {"outQuad", Engine::Easing::OutQuad},
    {"inOutQuad", Engine::Easing::InOutQuad},     {"inCubic", Engine::Easing::InCubic},
    {"outCubic", Engine::Easing::OutCubic},       {"inOutCubic", Engine::Easing::InOutCubic},
    {"inQuart", Engine::Easing::InQuart},         {"outQuart", Engine::Easing::OutQuart},
    {"inOutQuart", Engine::Easing::InOutQuart},   {"inQuint", Engine::Easing::InQuint},
    {"outQuint", Engine::Easing::OutQuint},       {"inOutQuint", Engine::Easing::InOutQuint},
    {"inExpo", Engine::Easing::InExpo},           {"outExpo", Engine::Easing::OutExpo},
    {"inOutExpo", Engine::Easing::InOutExpo},     {"inCirc", Engine::Easing::InCirc},
    {"outCirc", Engine::Easing::OutCirc},         {"inOutCirc", Engine::Easing::InOutCirc},
    {"inBack", Engine::Easing::InBack},           {"outBack", Engine::Easing::OutBack},
    {"inOutBack", Engine::Easing::InOutBack},     {"inElastic", Engine::Easing::InElastic},
    {"outElastic", Engine::Easing::OutElastic},   {"inOutElastic", Engine::Easing::InOutElastic},
    {"inBounce", Engine::Easing::InBounce},       {"outBounce", Engine::Easing::OutBounce},
    {"inOutBounce", Engine::Easing::InOutBounce},
}};

// An empty name passes, so a sprite list may hold an entry without a sprite and keep the positions
// of those after it.
bool IsKnownSprite(const std::string& name)
{
    const auto& all = Engine::SpriteRegistry::All();
    return name.empty() ||
           std::any_of(all.begin(), all.end(), [&](const auto& entry) { return entry.first == name; });
}

// The element at `path` below `element`; the reading checked that it exists.
Engine::SceneObject& Below(Engine::SceneObject& element, const std::string& path)
{
    // The result of FindChild is used untested, so only a path accepted during reading may come
    // here. An optional path that was left out is empty and has to be caught by the caller, as Of
    // does.
    return element.transform().FindChild(path)->sceneObject();
}

// Gives null for an empty path, which is how omitted optional members reach the components.
// Reading checks only that the element exists, not that it carries a T, so a path to the wrong
// kind of element is not reported there.
template <class T> T* Of(Engine::SceneObject& element, const std::string& path)
{
    return path.empty() ? nullptr : Below(element, path).Find<T>();
}

// Member `name` as a list of paths of elements below the one being read.
std::vector<std::string> ReadPaths(Engine::JsonReader& reader, const Engine::UiLayoutContext& context,
                                   std::string_view name, bool required)
{
    std::vector<std::string> paths;
    // A missing member gives an empty list when it is optional. A list that is present but empty
    // passes even when required, so a caller that needs at least one entry must test for that
    // itself, as ReadCurrencyCounter does.
    if (!reader.Read(name, paths))
    {
        if (required)
        {
            reader.Fail(name, "missing required member");
        }
        return paths;
    }
    for (const std::string& path : paths)
    {
        // Checked now, while the error can still name the member and the path; the apply step
        // looks the elements up without testing them.
        if (!context.HasDescendant(path))
        {
            reader.Fail(name, "no element \"" + path + "\" below this one");
        }
    }
    return paths;
}

Engine::UiApply ReadMoveAndFade(Engine::JsonReader& reader, const Engine::UiLayoutContext&)
{
    // The initial values are the defaults: each member is optional, and one that is left out keeps
    // the value given here.
    struct
    {
        Engine::Vector2 hideOffset = Engine::Vector2::Zero();
        float duration = 0.5f;
        Engine::Easing ease = Engine::Easing::OutQuad;
        bool fade = true;
    } plan;
    reader.Read("hideOffset", plan.hideOffset);
    reader.ReadInRange("duration", plan.duration, 0.0f, 30.0f);
    reader.ReadEnum("ease", plan.ease, std::span(kEasings));
    reader.Read("fade", plan.fade);
    // The plan is captured by value because the returned function runs after this one has ended
    // and its locals are gone. The other readers capture theirs by value for the same reason.
    return [plan](Engine::SceneObject& element)
    {
        auto* mover = element.Add<MoveAndFadeRectTransform>();
        mover->m_rectTfm = element.Find<Engine::RectTransform>();
        if (plan.fade)
        {
            // A group already on the element is reused and one is added only when there is none,
            // so an element that fades for several reasons keeps a single group. Without fade,
            // m_canvasGroup is left unset.
            Engine::CanvasGroup* group = element.Find<Engine::CanvasGroup>();
            mover->m_canvasGroup = group ? group : element.Add<Engine::CanvasGroup>();
        }
        mover->m_HideOffset = plan.hideOffset;
        mover->m_duration = plan.duration;
        mover->m_easeType = plan.ease;
    };
}

Engine::UiApply ReadCurrencyCounter(Engine::JsonReader& reader, const Engine::UiLayoutContext& context)
{
    struct
    {
        std::vector<std::string> texts;
        std::string icon;
        Engine::Vector2 hiddenOffset = Engine::Vector2::Zero();
        float moveDuration = 0.5f;
        bool useFade = false;
        bool useEndLoopBurst = false;
    } plan;
    plan.texts = ReadPaths(reader, context, "texts", true);
    // ReadPaths accepts an empty list, so the rule of at least one text needs its own test.
    if (plan.texts.empty())
    {
        reader.Fail("texts", "a counter needs at least one text");
    }
    context.ReadDescendant(reader, "icon", plan.icon);
    reader.Read("hiddenOffset", plan.hiddenOffset);
    reader.ReadInRange("moveDuration", plan.moveDuration, 0.0f, 30.0f);
    reader.Read("useFade", plan.useFade);
    reader.Read("useEndLoopBurst", plan.useEndLoopBurst);
    return [plan](Engine::SceneObject& element)
    {
        auto* counter = element.Add<CurrencyCounter>();
        for (const std::string& path : plan.texts)
        {
            counter->m_counterTextArray.emplace_back(Of<Engine::Text>(element, path));
        }
        counter->m_iconRect = Of<Engine::RectTransform>(element, plan.icon);
        // The element's own rect serves twice: it is the rect the counter holds as its parent and,
        // further down, the one it holds for shaking.
        counter->m_rectTransformParent = element.Find<Engine::RectTransform>();
        counter->m_hiddenOffset = plan.hiddenOffset;
        counter->m_moveDuration = plan.moveDuration;
        counter->m_useFade = plan.useFade;
        if (plan.useFade)
        {
            // The same reuse as in ReadMoveAndFade: take the element's group if it has one, else
            // add one, and only when the layout asks for a fade.
            Engine::CanvasGroup* group = element.Find<Engine::CanvasGroup>();
            counter->m_canvasGroup = group ? group : element.Add<Engine::CanvasGroup>();
        }
        counter->m_useEndLoopBurst = plan.useEndLoopBurst;
        counter->m_shakeParent = element.Find<Engine::RectTransform>();
    };
}

Engine::UiApply ReadHudKey(Engine::JsonReader& reader, const Engine::UiLayoutContext& context)
{
    std::string key;
    if (!context.ReadDescendant(reader, "key", key))
    {
        reader.Fail("key", "missing required member");
    }
    // The path is known to be given at this point, so Of looks up a real element here and its null
    // for an empty path does not arise.
    return [key](Engine::SceneObject& element)
    { element.Add<HUDKey>()->m_keyImg = Of<Engine::RectTransform>(element, key); };
}

// A path member that must name an element below the one being read.
std::string RequirePath(Engine::JsonReader& reader, const Engine::UiLayoutContext& context,
                        std::string_view name)
{
    std::string path;
    // Callers may hand the returned path straight to Below, without the test for an empty string
    // that optional paths need.
    if (!context.ReadDescendant(reader, name, path))
    {
        reader.Fail(name, "missing required member");
    }
    return path;
}

Engine::UiApply ReadChest(Engine::JsonReader& reader, const Engine::UiLayoutContext& context)
{
    struct
    {
        std::string coinsText, coinsHolder, skinImage, skinHolder, burst;
    } plan;
    plan.coinsText = RequirePath(reader, context, "coinsText");
    plan.coinsHolder = RequirePath(reader, context, "coinsHolder");
    plan.skinImage = RequirePath(reader, context, "skinImage");
    plan.skinHolder = RequirePath(reader, context, "skinHolder");
    // The burst is the one optional part of a chest; left out, its path stays empty and m_rewardPS
    // becomes null.
    context.ReadDescendant(reader, "burst", plan.burst);
    return [plan](Engine::SceneObject& element)
    {
        auto* chest = element.Add<ChestBehaviour>();
        // The animator and the button are taken from the chest element itself, not from paths, and
        // the reading step does not ask for them. They are found only if the element already
        // carries them when this runs.
        chest->m_animator = element.Find<Engine::Animator>();
        chest->m_button = element.Find<PushButton>();
        chest->m_coinsText = Of<Engine::Text>(element, plan.coinsText);
        // The holders are wanted as whole objects and not as a component on them, so Below is used
        // directly; RequirePath made sure the path is not empty.
        chest->m_coinsHolder = &Below(element, plan.coinsHolder);
        chest->m_skinImage = Of<ItemIconView>(element, plan.skinImage);
        chest->m_skinHolder = &Below(element, plan.skinHolder);
        chest->m_rewardPS = Of<Engine::CanvasParticles>(element, plan.burst);
    };
}

Engine::UiApply ReadIntroKey(Engine::JsonReader& reader, const Engine::UiLayoutContext& context)
{
    struct
    {
        std::string key, back, sparkles;
    } plan;
    plan.key = RequirePath(reader, context, "key");
    plan.back = RequirePath(reader, context, "back");
    // The sparkles may be left out, which leaves m_showPS null; the key and its back image are
    // required.
    context.ReadDescendant(reader, "sparkles", plan.sparkles);
    return [plan](Engine::SceneObject& element)
    {
        auto* key = element.Add<ChestIntroKey>();
        key->m_keyImg = Of<Engine::RectTransform>(element, plan.key);
        key->m_backKeyImg = Of<Engine::RectTransform>(element, plan.back);
        key->m_showPS = Of<Engine::CanvasParticles>(element, plan.sparkles);
    };
}

Engine::UiApply ReadLevelGauge(Engine::JsonReader& reader, const Engine::UiLayoutContext& context)
{
    // The texts are optional, so a gauge can be shown without a level number, while the gauge
    // image below is required.
    std::vector<std::string> texts = ReadPaths(reader, context, "texts", false);
    std::string gauge;
    if (!context.ReadDescendant(reader, "gauge", gauge))
    {
        reader.Fail("gauge", "missing required member");
    }
    return [texts, gauge](Engine::SceneObject& element)
    {
        auto* widget = element.Add<LevelGaugeProgression>();
        for (const std::string& path : texts)
        {
            widget->m_levelTextArray.emplace_back(Of<Engine::Text>(element, path));
        }
        widget->m_gaugeImg = Of<Engine::Image>(element, gauge);
    };
}

Engine::UiApply ReadLevelProgression(Engine::JsonReader& reader, const Engine::UiLayoutContext& context)
{
    struct
    {
        std::string slots;
        std::vector<std::string> previews;
        std::vector<Engine::Color> fillColors;
        std::vector<std::string> worldSprites;
        std::vector<std::string> strokeSprites;
        int levelCountPerWorld = 4;
        int bonusLevelIndex = 1;
    } plan;
    if (!context.ReadDescendant(reader, "slots", plan.slots))
    {
        reader.Fail("slots", "missing required member");
    }
    plan.previews = ReadPaths(reader, context, "previews", false);
    std::vector<std::string> colorNames;
    reader.Read("fillColors", colorNames);
    // Each position in the list has its own meaning, so the count must be exact. A missing member
    // leaves the list empty and fails here too, which makes fillColors required.
    if (colorNames.size() != 4)
    {
        reader.Fail("fillColors", "expected four palette colours: done, current, blink, to come");
    }
    for (const std::string& name : colorNames)
    {
        const auto found = context.theme.palette.find(name);
        if (found == context.theme.palette.end())
        {
            reader.Fail("fillColors", "unknown palette colour \"" + name + "\"");
        }
        // The entry is used right after the test, so this relies on Fail not returning. Names are
        // turned into colours now, so the plan holds plain colours and the apply step needs no
        // theme.
        plan.fillColors.push_back(found->second);
    }
    reader.Read("worldSprites", plan.worldSprites);
    reader.Read("strokeSprites", plan.strokeSprites);
    // Each list is paired with its member name so that one loop can check both and still name the
    // right member in the error. An omitted list is empty and passes.
    for (const auto& [member, sprites] :
         {std::pair{"worldSprites", &plan.worldSprites}, std::pair{"strokeSprites", &plan.strokeSprites}})
    {
        for (const std::string& sprite : *sprites)
        {
            if (!IsKnownSprite(sprite))
            {
                reader.Fail(member, "unknown sprite \"" + sprite + "\"");
            }
        }
    }
    reader.ReadInRange("levelCountPerWorld", plan.levelCountPerWorld, 1, 100);
    reader.ReadInRange("bonusLevelIndex", plan.bonusLevelIndex, -1, 100);
    return [plan](Engine::SceneObject& element)
    {
        auto* widget = element.Add<LevelProgressionContainer>();
        Engine::Transform& slots = Below(element, plan.slots).transform();
        // Each child of the slots element becomes one level slot, in child order, so the number of
        // slots comes from the layout tree and not from a member.
        for (int i = 0; i < slots.ChildCount(); ++i)
        {
            Engine::SceneObject& slot = slots.GetChild(i)->sceneObject();
            widget->m_levelLayoutElementArray.emplace_back(slot.Find<Engine::RectTransform>());
            Engine::Transform* stroke = slot.transform().FindChild("Stroke");
            Engine::Transform* fill = slot.transform().FindChild("Fill");
            Engine::Transform* bonus = slot.transform().FindChild("Bonus");
            // A slot lacking a part still adds a null, which keeps the arrays parallel: if slot 2
            // has no Bonus child, index 2 holds null and the icon of slot 3 stays at index 3.
            // Skipping the entry would shift the later ones.
            widget->m_strokeImgArray.emplace_back(stroke ? stroke->sceneObject().Find<Engine::Image>()
                                                         : nullptr);
            widget->m_fillImgArray.emplace_back(fill ? fill->sceneObject().Find<Engine::Image>() : nullptr);
            widget->m_bonusIconGOArray.emplace_back(bonus ? &bonus->sceneObject() : nullptr);
        }
        for (const std::string& path : plan.previews)
        {
            widget->m_worldPreviewImgArray.emplace_back(Of<Engine::Image>(element, path));
        }
        widget->m_fillColors = plan.fillColors;
        widget->m_worldPreviewSpriteArray = plan.worldSprites;
        widget->m_strokeSpriteArray = plan.strokeSprites;
        widget->m_levelCountPerWorld = plan.levelCountPerWorld;
        widget->m_bonusLevelIndex = plan.bonusLevelIndex;
    };
}

Engine::UiApply ReadMultiplierGauge(Engine::JsonReader& reader, const Engine::UiLayoutContext& context)
{
    struct
    {
        std::string cursor;
        std::string veil;
        std::vector<std::string> labels;
        std::vector<float> thresholds;
        std::vector<std::int32_t> multipliers;
        float startRotation = 0.0f;
        Engine::Vector2 xPositions{-300.0f, 300.0f};
        Engine::Vector2 yPositions{0.0f, 0.0f};
        Engine::Easing yEase = Engine::Easing::InOutSine;
    } plan;
    if (!context.ReadDescendant(reader, "cursor", plan.cursor))
    {
        reader.Fail("cursor", "missing required member");
    }
    context.ReadDescendant(reader, "veil", plan.veil);
    plan.labels = ReadPaths(reader, context, "labels", false);
    reader.Read("thresholds", plan.thresholds);
    reader.Read("multipliers", plan.multipliers);
    // Thresholds cut the sweep into one zone more than their number, and the gauge uses the count
    // of thresholds below the ratio as its index. Three thresholds give indices 0 to 3 and need
    // four multipliers; with no thresholds, one multiplier is still required.
    if (plan.multipliers.size() != plan.thresholds.size() + 1)
    {
        reader.Fail("multipliers", "expected one multiplier more than there are thresholds");
    }
    // Equal neighbours pass this test, but the zone between them is never reached: with 0.5 and
    // 0.5 the gauge counts either none or both, so index 1 does not occur.
    if (!std::is_sorted(plan.thresholds.begin(), plan.thresholds.end()))
    {
        reader.Fail("thresholds", "thresholds go up from the first to the last");
    }
    // Labels are all or nothing because the gauge bounces the label whose index equals the zone's.
    // A gauge without labels works and just has nothing to bounce.
    if (!plan.labels.empty() && plan.labels.size() != plan.multipliers.size())
    {
        reader.Fail("labels", "expected one label per zone");
    }
    reader.ReadInRange("startRotation", plan.startRotation, -180.0f, 180.0f);
    reader.Read("xPositions", plan.xPositions);
    if (plan.xPositions.x == 0.0f)
    {
        reader.Fail("xPositions", "the start x cannot be 0: the sweep's ratio divides by it");
    }
    reader.Read("yPositions", plan.yPositions);
    reader.ReadEnum("yEase", plan.yEase, std::span(kEasings));
    return [plan](Engine::SceneObject& element)
    {
        auto* gauge = element.Add<RewardGaugeMultiplier>();
        gauge->m_cursorRectTfm = Of<Engine::RectTransform>(element, plan.cursor);
        // Below must not be given an empty path, and Of returns components rather than objects, so
        // the optional veil is tested here.
        gauge->m_blackVeilGO = plan.veil.empty() ? nullptr : &Below(element, plan.veil);
        for (const std::string& path : plan.labels)
        {
            gauge->m_multiplierTextRectArray.emplace_back(Of<Engine::RectTransform>(element, path));
        }
        gauge->m_ratioStepValuesArray = plan.thresholds;
        // Index 0 is the zone at the far end of the sweep, because the ratio runs from 1 at the
        // start x down to 0. Multipliers and labels are therefore listed from the far end back to
        // the start.
        gauge->m_multiplierValueArray = plan.multipliers;
        // A layout gives the turn about z alone. The gauge mirrors it for the other end, so 20
        // swings the needle between 20 and -20.
        gauge->m_startRot = {0.0f, 0.0f, plan.startRotation};
        gauge->m_xLocalPoses = plan.xPositions;
        gauge->m_yLocalPoses = plan.yPositions;
        gauge->m_yAnimationCurve = plan.yEase;
    };
}

Engine::UiApply ReadUnlockGauge(Engine::JsonReader& reader, const Engine::UiLayoutContext& context)
{
    struct
    {
        std::string fill, highlight, percent, preview;
        std::vector<std::string> notComplete, completed;
        float fillSeconds = 1.0f;
    } plan;
    // The required paths are read through pointers into the plan, so one loop fills three members
    // and each error names its own.
    for (auto [member, target] : {std::pair{"fill", &plan.fill}, std::pair{"percent", &plan.percent},
                                  std::pair{"preview", &plan.preview}})
    {
        if (!context.ReadDescendant(reader, member, *target))
        {
            reader.Fail(member, "missing required member");
        }
    }
    context.ReadDescendant(reader, "highlight", plan.highlight);
    // Two optional groups of elements, one for each state of the gauge; a group that is left out
    // gives an empty array.
    plan.notComplete = ReadPaths(reader, context, "notComplete", false);
    plan.completed = ReadPaths(reader, context, "completed", false);
    reader.ReadInRange("fillSeconds", plan.fillSeconds, 0.0f, 30.0f);
    return [plan](Engine::SceneObject& element)
    {
        auto* gauge = element.Add<ItemUnlockGauge>();
        gauge->m_parentRectTfm = element.Find<Engine::RectTransform>();
        gauge->m_gaugeRectTfm = Of<Engine::RectTransform>(element, plan.fill);
        // The highlight is optional and becomes null when its path is empty, unlike the fill,
        // percent and preview around it, which were required above.
        gauge->m_innerGaugeRawImg = Of<Engine::Image>(element, plan.highlight);
        gauge->m_completionPercentTxt = Of<Engine::Text>(element, plan.percent);
        gauge->m_perviewImg = Of<ItemIconView>(element, plan.preview);
        for (const std::string& path : plan.notComplete)
        {
            gauge->m_notCompleteGOArray.emplace_back(&Below(element, path));
        }
        for (const std::string& path : plan.completed)
        {
            gauge->m_completedGOArray.emplace_back(&Below(element, path));
        }
        gauge->m_gaugeTimer = plan.fillSeconds;
    };
}

Engine::UiApply ReadBurst(Engine::JsonReader& reader, const Engine::UiLayoutContext& context)
{
    // The defaults form a complete burst, so an empty layout entry is valid. The end colour is
    // white with zero alpha and does not follow color: setting only color gives particles that go
    // from it towards transparent white.
    struct
    {
        int count = 12;
        float lifetime = 0.8f, minSpeed = 200.0f, maxSpeed = 500.0f, startSize = 28.0f, endSize = 4.0f;
        Engine::Vector2 gravity{0.0f, -900.0f};
        Engine::Color color = Engine::Color::White();
        Engine::Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
        std::string sprite = "circle";
    } plan;
    reader.ReadInRange("count", plan.count, 1, 500);
    // The lower limit keeps the lifetime above zero, while speeds and sizes may be zero.
    reader.ReadInRange("lifetime", plan.lifetime, 0.01f, 10.0f);
    reader.ReadInRange("minSpeed", plan.minSpeed, 0.0f, 10000.0f);
    reader.ReadInRange("maxSpeed", plan.maxSpeed, 0.0f, 10000.0f);
    reader.ReadInRange("startSize", plan.startSize, 0.0f, 1000.0f);
    reader.ReadInRange("endSize", plan.endSize, 0.0f, 1000.0f);
    reader.Read("gravity", plan.gravity);
    context.ReadColor(reader, "color", plan.color);
    context.ReadColor(reader, "endColor", plan.endColor);
    context.ReadSprite(reader, "sprite", plan.sprite);
    // Compared after both reads, so the defaults take part: a layout that sets only minSpeed to
    // 600 fails, because maxSpeed is still 500. Equal speeds are accepted.
    if (plan.maxSpeed < plan.minSpeed)
    {
        reader.Fail("maxSpeed", "below minSpeed");
    }
    return [plan](Engine::SceneObject& element)
    {
        auto* burst = element.Add<Engine::CanvasParticles>();
        burst->burstCount = plan.count;
        burst->lifetimeSeconds = plan.lifetime;
        burst->minSpeed = plan.minSpeed;
        burst->maxSpeed = plan.maxSpeed;
        burst->startSize = plan.startSize;
        burst->endSize = plan.endSize;
        burst->gravity = plan.gravity;
        burst->color = plan.color;
        burst->endColor = plan.endColor;
        burst->sprite = plan.sprite;
    };
}
// --- The fever gauge ------------------------------------------------------------------------------

Engine::UiApply ReadFeverGauge(Engine::JsonReader& reader, const Engine::UiLayoutContext& context)
{
    struct
    {
        std::string fill, track, iconBack, iconFlash, swirl, feverFill, feverIcon, burst, title, bonus;
        Engine::Color iconBackColor = Engine::Color::White(), swirlColor = Engine::Color::White(),
                      badColor{1.0f, 0.3f, 0.3f, 1.0f}, burstColor = Engine::Color::White(),
                      bonusColor = Engine::Color::White();
        std::vector<Engine::Color> gradient;
        int steps = 5;
        float fillSeconds = 0.5f, feverSeconds = 5.0f, drainPerSecond = 0.0f;
        Engine::Easing fillEase = Engine::Easing::OutQuad;
        bool drain = false, colorize = false;
    } plan;
    plan.fill = RequirePath(reader, context, "fill");
    // Only the fill is required. The result of each read is ignored, so a part that is left out
    // keeps an empty path and reaches the gauge as null.
    for (auto [member, target] :
         {std::pair{"track", &plan.track}, std::pair{"iconBack", &plan.iconBack},
          std::pair{"iconFlash", &plan.iconFlash}, std::pair{"swirl", &plan.swirl},
          std::pair{"feverFill", &plan.feverFill}, std::pair{"feverIcon", &plan.feverIcon},
          std::pair{"burst", &plan.burst}, std::pair{"title", &plan.title}, std::pair{"bonus", &plan.bonus}})
    {
        context.ReadDescendant(reader, member, *target);
    }
    context.ReadColor(reader, "iconBackColor", plan.iconBackColor);
    context.ReadColor(reader, "swirlColor", plan.swirlColor);
    context.ReadColor(reader, "badColor", plan.badColor);
    context.ReadColor(reader, "burstColor", plan.burstColor);
    context.ReadColor(reader, "bonusColor", plan.bonusColor);
    std::vector<std::string> colorNames;
    reader.Read("gradient", colorNames);
    // Unlike the four fill colours of the level progression, the gradient may have any number of
    // names, including none. As there, the entry is used right after the test and Fail must not
    // return.
    for (const std::string& name : colorNames)
    {
        const auto found = context.theme.palette.find(name);
        if (found == context.theme.palette.end())
        {
            reader.Fail("gradient", "unknown palette colour \"" + name + "\"");
        }
        plan.gradient.push_back(found->second);
    }
    // At least one step is required, so the count that fills the gauge cannot be zero.
    reader.ReadInRange("steps", plan.steps, 1, 100);
    reader.ReadInRange("fillSeconds", plan.fillSeconds, 0.0f, 10.0f);
    reader.ReadEnum("fillEase", plan.fillEase, std::span(kEasings));
    reader.ReadInRange("feverSeconds", plan.feverSeconds, 0.1f, 120.0f);
    reader.Read("drain", plan.drain);
    reader.ReadInRange("drainPerSecond", plan.drainPerSecond, 0.0f, 10.0f);
    reader.Read("colorize", plan.colorize);
    return [plan](Engine::SceneObject& element)
    {
        auto* gauge = element.Add<CircularFeverGauge>();
        gauge->m_fillMaskImg = Of<Engine::Image>(element, plan.fill);
        // The fill has to be an Image, but this and the other picture parts are looked up as
        // Graphic, the broader type.
        gauge->m_fillBackColorImg = Of<Engine::Graphic>(element, plan.track);
        gauge->m_iconBackImg = Of<Engine::Graphic>(element, plan.iconBack);
        gauge->m_iconAddImg = Of<Engine::Graphic>(element, plan.iconFlash);
        gauge->m_fillFXImg = Of<Engine::Graphic>(element, plan.swirl);
        gauge->m_feverfillImg = Of<Engine::Graphic>(element, plan.feverFill);
        gauge->m_feverIconRawImg = Of<Engine::Graphic>(element, plan.feverIcon);
        gauge->m_feverIconAddRawImg = Of<Engine::Graphic>(element, plan.burst);
        gauge->m_feverTitle = Of<Engine::Text>(element, plan.title);
        gauge->m_feverAddTxt = Of<Engine::Text>(element, plan.bonus);
        gauge->m_iconBackColor = plan.iconBackColor;
        gauge->m_fillFXColor = plan.swirlColor;
        gauge->m_badColor = plan.badColor;
        gauge->m_feverIconAddColor = plan.burstColor;
        gauge->m_feverAddTxtColor = plan.bonusColor;
        // Without colours the gauge keeps the gradient it was created with. The test also protects
        // the subtraction below, since size() - 1 on an empty list would wrap round to a huge
        // count.
        if (!plan.gradient.empty())
        {
            std::vector<Engine::Gradient::ColorStop> stops;
            const std::size_t last = plan.gradient.size() - 1;
            for (std::size_t i = 0; i <= last; ++i)
            {
                // Spreads the colours evenly from 0 to 1: three of them land at 0, 0.5 and 1. A
                // single colour makes last 0 and would divide zero by zero, so it is put at 0.
                const float time = last == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(last);
                stops.push_back({plan.gradient[i], time});
            }
            gauge->m_fillColorGradient.SetKeys(stops, {});
        }
        gauge->m_incCountToMaxFill = plan.steps;
        gauge->m_fillTweenDuration = plan.fillSeconds;
        gauge->m_fillTweenEase = plan.fillEase;
        gauge->m_feverDuration = plan.feverSeconds;
        gauge->m_gaugeDecreaseOnTime = plan.drain;
        gauge->m_gaugeDecreaseSpeed = plan.drainPerSecond;
        gauge->m_colorizeIcon = plan.colorize;
    };
}
} // namespace

void RegisterScreenComponentReaders(Engine::UiLayoutReader& reader)
{
    // These names are what layouts refer to, so renaming one breaks each layout that uses it.
    reader.Register("moveAndFade", ReadMoveAndFade);
    RegisterEffectLayoutReaders(reader); // the decorative animators (EffectReaders.h)
    reader.Register("currencyCounter", ReadCurrencyCounter);
    reader.Register("hudKey", ReadHudKey);
    reader.Register("levelGauge", ReadLevelGauge);
    reader.Register("levelProgression", ReadLevelProgression);
    reader.Register("multiplierGauge", ReadMultiplierGauge);
    reader.Register("unlockGauge", ReadUnlockGauge);
    reader.Register("burst", ReadBurst);
    reader.Register("chest", ReadChest);
    reader.Register("introKey", ReadIntroKey);
    reader.Register("itemIcon", ReadItemIcon);
    reader.Register("feverGauge", ReadFeverGauge);
    reader.Register("scaleToFit",
                    [](Engine::JsonReader& values, const Engine::UiLayoutContext&) -> Engine::UiApply
                    {
                        float minScale = 1.0f;
                        float maxScale = 1.0f;
                        Engine::Vector2 margin = Engine::Vector2::Zero();
                        values.ReadInRange("min", minScale, 0.1f, 10.0f);
                        // min has to be read first because it is the lower limit for max: with a
                        // min of 0.8, a max of 0.5 is out of range.
                        values.ReadInRange("max", maxScale, minScale, 10.0f);
                        values.Read("margin", margin);
                        return [=](Engine::SceneObject& element)
                        {
                            auto* fit = element.Add<ScaleToFit>();
                            fit->m_minScale = minScale;
                            fit->m_maxScale = maxScale;
                            fit->m_margin = margin;
                        };
                    });
    reader.Register("wide",
                    [](Engine::JsonReader& values, const Engine::UiLayoutContext&) -> Engine::UiApply
                    {
                        float maxAspect = 1.6f;
                        values.ReadInRange("maxAspect", maxAspect, 0.1f, 10.0f);
                        WideLayout::Placement wide;
                        for (auto [name, field] : {std::pair{"anchorLow", &wide.anchorLow},
                                                   {"anchorHigh", &wide.anchorHigh},
                                                   {"hinge", &wide.hinge},
                                                   {"position", &wide.position},
                                                   {"size", &wide.size}})
                        {
                            Engine::Vector2 value;
                            // Read into a temporary so that a placement field is written only when
                            // the layout gives it; the others stay as Placement creates them.
                            if (values.Read(name, value))
                            {
                                *field = value;
                            }
                        }
                        float scale = 1.0f;
                        // The 1.0 only gives the read somewhere to write. wide.scale is set when
                        // the member is present, so leaving it out is not the same as asking for a
                        // scale of 1.
                        if (values.ReadInRange("scale", scale, 0.1f, 10.0f))
                        {
                            wide.scale = scale;
                        }
                        return [maxAspect, wide](Engine::SceneObject& element)
                        {
                            auto* layout = element.Add<WideLayout>();
                            layout->m_maxAspect = maxAspect;
                            layout->m_wide = wide;
                        };
                    });
    // Takes no members, so there is nothing to check; Apply is called as soon as the component has
    // been added.
    reader.Register("safeArea",
                    [](Engine::JsonReader&, const Engine::UiLayoutContext&) -> Engine::UiApply
                    { return [](Engine::SceneObject& element) { element.Add<SafeArea>()->Apply(); }; });
}

} // namespace Orvane
