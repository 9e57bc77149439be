#include "game/gameplay/IndicatorRig.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Orvane
{

namespace
{
constexpr float kIconSizePixels = 120.0f;
constexpr float kLabelFontSize = 64.0f;

GameIndicator* BuildIndicatorElement(Engine::Transform& parent, int index)
{
    auto* element = Engine::SceneObject::Create("Indicator" + std::to_string(index), &parent, false);
    auto* rect = element->Add<Engine::RectTransform>();
    rect->size = {kIconSizePixels, kIconSizePixels};
    auto* image = element->Add<Engine::Image>();
    image->sprite = kIndicatorSprite;
    // Indicators only show things; they must not swallow the player's touches.
    image->receivesPointer = false;
    image->color.a = 0.0f;

    auto* labelObject = Engine::SceneObject::Create("Text", &element->transform());
    auto* label = labelObject->Add<Engine::Text>();
    label->fontSize = kLabelFontSize;
    label->font = "display"; // the rounded display face, bold as the game's titles and numbers
    label->shadowColor = Engine::Color{0.0f, 0.1f, 0.2f, 0.45f};
    label->receivesPointer = false;
    label->color.a = 0.0f;

    auto* indicator = element->Add<GameIndicator>();
    indicator->m_rectTransform = rect;
    indicator->m_image = image;
    indicator->m_text = label;
    return indicator;
}
} // namespace

GameIndicators* BuildIndicators(Engine::Transform* canvas, int poolSize)
{
    // Built inactive so that the pool is in place before the manager's creation hook runs.
    auto* object = Engine::SceneObject::Create("GameIndicators", canvas, false);
    auto* manager = object->Add<GameIndicators>();
    for (int i = 0; i < poolSize; ++i)
    {
        manager->m_indicatorsPool.emplace_back(BuildIndicatorElement(object->transform(), i));
    }
    object->SetActive(true);
    return manager;
}

} // namespace Orvane
