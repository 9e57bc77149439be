#pragma once
// What the developer programs that play the game share (the level check, the soak's monkey, the economy
// run): the game's content, loaded or reported, and what a player could press on the screen now.
//
//   const auto content = Tools::LoadContentOrReport();   // nullptr: the error is printed; exit 3
//   for (const Tools::PressableElement& element : Tools::PressableElements(session.runtime())) ...

#include "engine/content/ContentError.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasDump.h"
#include "game/scenes/Scenes.h"

#include <cstdio>
#include <memory>

#include <string>
#include <vector>

namespace Tools
{

/// The shipped content, or nullptr after printing the content error (the programs then exit with 3).
inline std::shared_ptr<const Orvane::GameContent> LoadContentOrReport()
{
    try
    {
        return Orvane::LoadGameContent();
    }
    catch (const Engine::ContentError& error)
    {
        std::fprintf(stderr, "Content error: %s\n", error.what());
        return nullptr;
    }
}

struct PressableElement
{
    /// The element's path below its canvas, e.g. "MainPanel/SafeArea/m_startBtn".
    std::string path;
    /// Where a tap presses it, in screen pixels.
    Engine::Vector2 centre;
    /// The path's last part, e.g. "m_startBtn".
    std::string name() const { return path.substr(path.rfind('/') + 1); }
};

inline std::vector<PressableElement> PressableElements(const Engine::Runtime& runtime)
{
    std::vector<PressableElement> out;
    for (const nlohmann::json& element : Engine::DumpCanvasElements(runtime))
    {
        if (!element.value("interactable", false))
        {
            continue;
        }
        const auto& rect = element["rect"];
        const float w = rect[2].get<float>();
        const float h = rect[3].get<float>();
        if (w < 1.0f || h < 1.0f)
        {
            continue;
        }
        out.push_back({element["path"].get<std::string>(),
                       {rect[0].get<float>() + w * 0.5f, rect[1].get<float>() + h * 0.5f}});
    }
    return out;
}

} // namespace Tools
