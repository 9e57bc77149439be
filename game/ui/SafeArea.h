#pragma once
// The part of the screen where controls stay clear of notches, rounded corners and the home bar. A
// screen's layout puts its controls under an element carrying SafeArea ("safeArea": {} in the layout
// file), which keeps that element stretched over the safe area while backgrounds still cover the
// whole screen.
//
//   const Engine::Rect area = SafeAreaOf(ApplicationManager::config().ui, {1080.0f, 2340.0f});
//   element->Add<SafeArea>();   // follows the screen's size from then on

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "game/app/GameConfig.h"

namespace Orvane
{

/// The safe area of a screen of `screenSize` pixels, in screen pixels (origin bottom left): the screen
/// less the configured insets, the tall ones when the screen is at least `safeAreaTallAspect` times as
/// high as it is wide, and never less than what the platform leaves unobscured.
Engine::Rect SafeAreaOf(const GameConfig::UISettings& ui, const Engine::Vector2& screenSize);

/// Keeps its element stretched over the safe area of the current screen (inside a parent that covers
/// the whole screen), following changes of the screen's size and of the canvas scale.
class SafeArea : public Engine::Component
{
public:
    /// Places the element over the safe area now (the layout pass then places what lies below it).
    void Apply();

protected:
    void OnEnable() override;
    void OnLateFrame() override;
};

} // namespace Orvane
