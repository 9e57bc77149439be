/*
 * Turns the configured insets and the platform's unobscured area into a rectangle in pixels, then
 * into the size and offset of a RectTransform stretched over its parent. Enabling the component
 * and each late frame both run the same Apply. It works everything out again from the current
 * screen size, settings and canvas scale and keeps no state between calls, so a change in any of
 * them shows without a notification.
 */
#include "game/ui/SafeArea.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/app/ApplicationManager.h"

#include <algorithm>

namespace Orvane
{

Engine::Rect SafeAreaOf(const GameConfig::UISettings& ui, const Engine::Vector2& screenSize)
{
    // Comparing a product avoids dividing by the width. With an aspect of 2.0, a 1080 by 2340
    // screen counts as tall, since 2340 >= 2160.
    const bool tall = screenSize.x > 0.0f && screenSize.y >= ui.safeAreaTallAspect * screenSize.x;
    const float top = (tall ? ui.safeAreaTopTall : ui.safeAreaTop) * screenSize.y;
    const float bottom = (tall ? ui.safeAreaBottomTall : ui.safeAreaBottom) * screenSize.y;
    const float side = ui.safeAreaSides * screenSize.x;
    Engine::Rect area{side, bottom, std::max(0.0f, screenSize.x - 2.0f * side),
                      std::max(0.0f, screenSize.y - top - bottom)};
    // On the current screen, what the platform reports covered is kept clear too.
    const Engine::Rect open = Engine::Screen::unobscuredArea();
    // The platform's area describes the real screen only, so any other size passed in gets just
    // the configured insets.
    if (screenSize.x == static_cast<float>(Engine::Screen::width()) &&
        screenSize.y == static_cast<float>(Engine::Screen::height()))
    {
        const float left = std::max(area.x, open.x);
        const float low = std::max(area.y, open.y);
        const float right = std::min(area.x + area.width, open.x + open.width);
        const float high = std::min(area.y + area.height, open.y + open.height);
        area = Engine::Rect{left, low, std::max(0.0f, right - left), std::max(0.0f, high - low)};
    }
    return area;
}

void SafeArea::OnEnable()
{
    Apply();
}

void SafeArea::OnLateFrame()
{
    Apply();
}

void SafeArea::Apply()
{
    auto* rect = sceneObject().Find<Engine::RectTransform>();
    if (!rect)
    {
        return;
    }
    const Engine::Vector2 screen{static_cast<float>(Engine::Screen::width()),
                                 static_cast<float>(Engine::Screen::height())};
    const GameConfig::UISettings defaults;
    const GameConfig::UISettings& ui =
        ApplicationManager::isInitialized() ? ApplicationManager::config().ui : defaults;
    const Engine::Rect area = SafeAreaOf(ui, screen);
    const float scale = std::max(Engine::CanvasScale::factor(), 1e-4f);
    // Insets in canvas units, from a parent that covers the screen.
    const float left = area.x / scale;
    const float right = (screen.x - area.x - area.width) / scale;
    const float bottom = area.y / scale;
    const float top = (screen.y - area.y - area.height) / scale;
    // With the anchors at the parent's corners, the size is a difference from the parent's size
    // and the offset moves the centre. Insets of 20 on the left and 10 on the right give a width
    // of -30 and a shift of +5.
    const Engine::Vector2 size{-(left + right), -(top + bottom)};
    const Engine::Vector2 offset{(left - right) * 0.5f, (bottom - top) * 0.5f};
    // Written only when it moved, so an unchanged screen leaves the layout alone.
    if (rect->anchorLow != Engine::Vector2{0.0f, 0.0f} || rect->anchorHigh != Engine::Vector2{1.0f, 1.0f} ||
        rect->hinge != Engine::Vector2{0.5f, 0.5f} || rect->size != size || rect->anchorOffset != offset)
    {
        rect->anchorLow = {0.0f, 0.0f};
        rect->anchorHigh = {1.0f, 1.0f};
        rect->hinge = {0.5f, 0.5f};
        rect->size = size;
        rect->anchorOffset = offset;
    }
}

} // namespace Orvane
