#include "game/ui/WideLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "game/ui/PushButton.h"

#include <gtest/gtest.h>

using namespace Orvane;

namespace
{

// A tablet takes the wide placement, a phone keeps the authored one, and turning from one to the other
// gives each back whole; a button's press animation comes back to the wide scale.
TEST(WideLayoutTest, ATabletTakesTheWidePlacementAndAPhoneTheAuthoredOne)
{
    Engine::Runtime runtime;
    runtime.RegisterScene("S", [](Engine::Scene&) {});
    runtime.LoadScene("S");
    runtime.FlushSceneLoad();
    auto* element = Engine::SceneObject::Create("Play", nullptr, false);
    auto* rect = element->Add<Engine::RectTransform>();
    rect->anchorLow = rect->anchorHigh = {0.5f, 0.0f};
    rect->anchorOffset = {0.0f, 200.0f};
    rect->size = {560.0f, 180.0f};
    auto* button = element->Add<PushButton>();
    auto* wide = element->Add<WideLayout>();
    wide->m_maxAspect = 1.6f;
    wide->m_wide.anchorLow = Engine::Vector2{0.25f, 0.0f};
    wide->m_wide.position = Engine::Vector2{0.0f, 260.0f};
    wide->m_wide.scale = 1.2f;

    struct Case
    {
        int width, height;
        bool wide;
    } cases[] = {
        {540, 960, false}, {1536, 2048, true}, {1080, 2340, false}, {2048, 1536, true}, {1000, 1600, true}};
    element->SetActive(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine::Screen::SetSize(c.width, c.height);
        wide->Apply();
        EXPECT_EQ(rect->anchorLow, c.wide ? (Engine::Vector2{0.25f, 0.0f}) : (Engine::Vector2{0.5f, 0.0f}));
        EXPECT_EQ(rect->anchorHigh, (Engine::Vector2{0.5f, 0.0f}))
            << "what the wide placement leaves out stays";
        EXPECT_EQ(rect->anchorOffset,
                  c.wide ? (Engine::Vector2{0.0f, 260.0f}) : (Engine::Vector2{0.0f, 200.0f}));
        EXPECT_EQ(rect->size, (Engine::Vector2{560.0f, 180.0f}));
        EXPECT_FLOAT_EQ(element->transform().localScale().x, c.wide ? 1.2f : 1.0f);
        EXPECT_FLOAT_EQ(button->m_restScale, c.wide ? 1.2f : 1.0f);
    }
    // Between two screens of the same kind nothing is written: what moves the element meanwhile stays.
    rect->anchorOffset = {0.0f, 230.0f};
    Engine::Screen::SetSize(1536, 2048);
    wide->Apply();
    EXPECT_EQ(rect->anchorOffset, (Engine::Vector2{0.0f, 230.0f}));
    Engine::Screen::SetSize(540, 960);
}

} // namespace
