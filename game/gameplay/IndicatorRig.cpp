#include "game/gameplay/IndicatorRig.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Orvane
{

namespace
{
constexpr float kIconSizePixels = 120.0f;
constexpr float kLabelFontSize = 60.0f;
constexpr float kPointerSizePixels = 62.0f;
// A deep navy, the HUD's own card colour, so that the counter reads as part of the game's UI.
constexpr Engine::Color kPillColor{0.06f, 0.1f, 0.2f, 0.0f};
constexpr Engine::Color kSoftShadow{0.0f, 0.04f, 0.1f, 0.0f};

Engine::RectTransform* AddRect(Engine::SceneObject& object, Engine::Vector2 size)
{
    auto* rect = object.Add<Engine::RectTransform>();
    rect->size = size;
    return rect;
}

/// A part that only shows things: it must not swallow the player's touches.
Engine::Image* AddShowingImage(Engine::SceneObject& object, const char* sprite, Engine::Color color)
{
    auto* image = object.Add<Engine::Image>();
    image->sprite = sprite;
    image->color = color;
    image->receivesPointer = false;
    return image;
}

GameIndicator* BuildIndicatorElement(Engine::Transform& parent, int index)
{
    auto* element = Engine::SceneObject::Create("Indicator" + std::to_string(index), &parent, false);
    auto* rect = AddRect(*element, {kIconSizePixels, kIconSizePixels});

    // The counter: white bold figures on a dark rounded pill with a soft shadow.
    auto* pillObject = Engine::SceneObject::Create("Pill", &element->transform());
    AddRect(*pillObject, {200.0f, 90.0f});
    auto* pill = AddShowingImage(*pillObject, "panel", kPillColor);
    pill->cornerRadius = 45.0f;
    pill->shadowColor = kSoftShadow;
    pill->shadowOffset = {0.0f, -6.0f};
    pill->shadowSoftness = 14.0f;

    auto* labelObject = Engine::SceneObject::Create("Text", &element->transform());
    AddRect(*labelObject, {420.0f, 100.0f});
    auto* label = labelObject->Add<Engine::Text>();
    label->fontSize = kLabelFontSize;
    label->font = "display"; // the rounded display face, bold as the game's titles and numbers
    label->shadowColor = Engine::Color{0.0f, 0.05f, 0.12f, 0.5f};
    label->shadowDistance = 3.0f;
    label->receivesPointer = false;
    label->color.a = 0.0f;

    // The icon at the screen's edge: a white disc with a coloured rim, and a tip behind it that points
    // the way to go.
    auto* pointerObject = Engine::SceneObject::Create("Pointer", &element->transform());
    AddRect(*pointerObject, {kPointerSizePixels, kPointerSizePixels});
    auto* pointer = AddShowingImage(*pointerObject, "panel", Engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    pointer->cornerRadius = 12.0f;
    auto* iconObject = Engine::SceneObject::Create("Icon", &element->transform());
    AddRect(*iconObject, {kIconSizePixels, kIconSizePixels});
    auto* image = AddShowingImage(*iconObject, kIndicatorSprite, Engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    image->outlineWidth = 9.0f;
    image->outlineColor = Engine::Color::White();
    image->shadowColor = kSoftShadow;
    image->shadowOffset = {0.0f, -7.0f};
    image->shadowSoftness = 12.0f;

    auto* indicator = element->Add<GameIndicator>();
    indicator->m_rectTransform = rect;
    indicator->m_image = image;
    indicator->m_text = label;
    indicator->m_pill = pill;
    indicator->m_pointer = pointer;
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
