#include "game/screens/ScreenComponentReaders.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/screens/CurrencyCounter.h"
#include "game/screens/HUDKey.h"
#include "game/screens/ItemIcons.h"
#include "game/screens/LevelGaugeProgression.h"
#include "game/screens/LevelProgressionContainer.h"
#include "game/ui/MoveAndFadeRectTransform.h"

#include <algorithm>
#include <array>
#include <utility>
#include <string>
#include <vector>

namespace Orvane
{
namespace
{
constexpr std::array<Engine::EnumName<Engine::Easing>, 31> kEasings = {{
    {"linear", Engine::Easing::Linear},       {"inSine", Engine::Easing::InSine},
    {"outSine", Engine::Easing::OutSine},     {"inOutSine", Engine::Easing::InOutSine},
    {"inQuad", Engine::Easing::InQuad},       {"outQuad", Engine::Easing::OutQuad},
    {"inOutQuad", Engine::Easing::InOutQuad}, {"inCubic", Engine::Easing::InCubic},
    {"outCubic", Engine::Easing::OutCubic},   {"inOutCubic", Engine::Easing::InOutCubic},
    {"inQuart", Engine::Easing::InQuart},     {"outQuart", Engine::Easing::OutQuart},
    {"inOutQuart", Engine::Easing::InOutQuart}, {"inQuint", Engine::Easing::InQuint},
    {"outQuint", Engine::Easing::OutQuint},   {"inOutQuint", Engine::Easing::InOutQuint},
    {"inExpo", Engine::Easing::InExpo},       {"outExpo", Engine::Easing::OutExpo},
    {"inOutExpo", Engine::Easing::InOutExpo}, {"inCirc", Engine::Easing::InCirc},
    {"outCirc", Engine::Easing::OutCirc},     {"inOutCirc", Engine::Easing::InOutCirc},
    {"inBack", Engine::Easing::InBack},       {"outBack", Engine::Easing::OutBack},
    {"inOutBack", Engine::Easing::InOutBack}, {"inElastic", Engine::Easing::InElastic},
    {"outElastic", Engine::Easing::OutElastic}, {"inOutElastic", Engine::Easing::InOutElastic},
    {"inBounce", Engine::Easing::InBounce},   {"outBounce", Engine::Easing::OutBounce},
    {"inOutBounce", Engine::Easing::InOutBounce},
}};

bool IsKnownSprite(const std::string& name)
{
    const auto& all = Engine::SpriteRegistry::All();
    return name.empty() ||
           std::any_of(all.begin(), all.end(), [&](const auto& entry) { return entry.first == name; });
}

// The element at `path` below `element`; the reading checked that it exists.
Engine::SceneObject& Below(Engine::SceneObject& element, const std::string& path)
{
    return element.transform().FindChild(path)->sceneObject();
}

template <class T> T* Of(Engine::SceneObject& element, const std::string& path)
{
    return path.empty() ? nullptr : Below(element, path).Find<T>();
}

// Member `name` as a list of paths of elements below the one being read.
std::vector<std::string> ReadPaths(Engine::JsonReader& reader, const Engine::UiLayoutContext& context,
                                   std::string_view name, bool required)
{
    std::vector<std::string> paths;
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
        if (!context.HasDescendant(path))
        {
            reader.Fail(name, "no element \"" + path + "\" below this one");
        }
    }
    return paths;
}

Engine::UiApply ReadMoveAndFade(Engine::JsonReader& reader, const Engine::UiLayoutContext&)
{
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
    return [plan](Engine::SceneObject& element)
    {
        auto* mover = element.Add<MoveAndFadeRectTransform>();
        mover->m_rectTfm = element.Find<Engine::RectTransform>();
        if (plan.fade)
        {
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
        counter->m_rectTransformParent = element.Find<Engine::RectTransform>();
        counter->m_hiddenOffset = plan.hiddenOffset;
        counter->m_moveDuration = plan.moveDuration;
        counter->m_useFade = plan.useFade;
        if (plan.useFade)
        {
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
    return [key](Engine::SceneObject& element)
    { element.Add<HUDKey>()->m_keyImg = Of<Engine::RectTransform>(element, key); };
}

Engine::UiApply ReadLevelGauge(Engine::JsonReader& reader, const Engine::UiLayoutContext& context)
{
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
        plan.fillColors.push_back(found->second);
    }
    reader.Read("worldSprites", plan.worldSprites);
    reader.Read("strokeSprites", plan.strokeSprites);
    for (const auto& [member, sprites] : {std::pair{"worldSprites", &plan.worldSprites},
                                          std::pair{"strokeSprites", &plan.strokeSprites}})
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
        for (int i = 0; i < slots.ChildCount(); ++i)
        {
            Engine::SceneObject& slot = slots.GetChild(i)->sceneObject();
            widget->m_levelLayoutElementArray.emplace_back(slot.Find<Engine::RectTransform>());
            Engine::Transform* stroke = slot.transform().FindChild("Stroke");
            Engine::Transform* fill = slot.transform().FindChild("Fill");
            Engine::Transform* bonus = slot.transform().FindChild("Bonus");
            widget->m_strokeImgArray.emplace_back(stroke ? stroke->sceneObject().Find<Engine::Image>() : nullptr);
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
} // namespace

void RegisterScreenComponentReaders(Engine::UiLayoutReader& reader)
{
    reader.Register("moveAndFade", ReadMoveAndFade);
    reader.Register("currencyCounter", ReadCurrencyCounter);
    reader.Register("hudKey", ReadHudKey);
    reader.Register("levelGauge", ReadLevelGauge);
    reader.Register("levelProgression", ReadLevelProgression);
    reader.Register("itemIcon", ReadItemIcon);
}

} // namespace Orvane
