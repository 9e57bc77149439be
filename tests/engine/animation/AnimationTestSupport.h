#pragma once
// A runtime with an empty scene and a small canvas tree to animate:
//   Popup (CanvasGroup)
//     Panel (RectTransform, Image)
//       Badge (Image)
//       Spark (inactive)

#include "engine/animation/AnimationLibrary.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace Engine::AnimationTest
{

class AnimationFixture : public ::testing::Test
{
protected:
    AnimationFixture()
    {
        Log::SetEchoToStderr(false);
        Log::ClearTail();
        runtime.RegisterScene("Empty", [](Scene&) {});
        runtime.LoadScene("Empty");
        runtime.FlushSceneLoad();
        popup = SceneObject::Create("Popup");
        group = popup->Add<CanvasGroup>();
        panel = SceneObject::Create("Panel", &popup->transform());
        rect = panel->Add<RectTransform>();
        panelImage = panel->Add<Image>();
        badge = SceneObject::Create("Badge", &panel->transform());
        badgeImage = badge->Add<Image>();
        spark = SceneObject::Create("Spark", &panel->transform(), false);
    }
    ~AnimationFixture() override { Log::SetEchoToStderr(true); }

    /// The library of `json`, read as "test.json".
    static AnimationLibrary ReadLibrary(std::string_view json)
    {
        return ReadAnimationLibrary(ParseJsonContent(json, "test.json"));
    }

    /// Log lines written since the fixture started that contain `text`.
    static int LogLinesWith(std::string_view text)
    {
        int count = 0;
        for (const LogLine& line : Log::Tail())
        {
            count += line.text.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    Runtime runtime;
    SceneObject* popup = nullptr;
    CanvasGroup* group = nullptr;
    SceneObject* panel = nullptr;
    RectTransform* rect = nullptr;
    Image* panelImage = nullptr;
    SceneObject* badge = nullptr;
    Image* badgeImage = nullptr;
    SceneObject* spark = nullptr;
};

} // namespace Engine::AnimationTest
