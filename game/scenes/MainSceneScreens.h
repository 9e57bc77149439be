#pragma once
// The main scene's screens, in the order they are drawn, built from their layouts (content/ui/*.json)
// under the scene's canvas: the panels, the currency bar, the popups and the launch cover. Each screen's
// own builder (its static Build) binds its design fields by element name and reads its tuning; here they
// are only listed and handed to the UI manager that sits on the canvas.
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
/// Builds the side popups, the steering hint and the consent question under `canvas`, lists the popups
/// with `ui`, and adds the interface switch and the flow that opens them (part of BuildMainSceneScreens).
void BuildSidePopups(const ScreenLayouts& screens, Engine::SceneObject& canvas, MainSceneUIManager& ui);
/// Builds the launch cover, the last thing drawn, under `canvas`.
void BuildLaunchCover(const ScreenLayouts& screens, Engine::SceneObject& canvas);
/// The veil shown over the frozen game after a focus loss, over every other screen.
void BuildPauseVeil(const ScreenLayouts& screens, Engine::SceneObject& canvas);

} // namespace Orvane
