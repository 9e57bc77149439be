#pragma once
// The main scene's screens, built from their layouts (content/ui/*.json) under the scene's canvas: the
// in-level panel and the menu, the currency bar, the lose and leave-game popups and the launch cover,
// each screen's design fields bound by element name, and all of them handed to the UI manager that sits
// on the canvas.
//
//   auto* canvas = Engine::SceneObject::Create("Canvas", nullptr, false);   // inactive until built
//   MainSceneUIManager* ui = BuildMainSceneScreens(content.screens, *canvas);
//   canvas->SetActive(true);

namespace Engine
{
class SceneObject;
}

namespace Orvane
{

class MainSceneUIManager;
class ScreenLayouts;

/// Builds the screens under `canvas` (still inactive) and returns the UI manager added to it.
MainSceneUIManager* BuildMainSceneScreens(const ScreenLayouts& screens, Engine::SceneObject& canvas);
/// Builds the launch cover, the last thing drawn, under `canvas`.
void BuildLaunchCover(const ScreenLayouts& screens, Engine::SceneObject& canvas);

} // namespace Orvane
