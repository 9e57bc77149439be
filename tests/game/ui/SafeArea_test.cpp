#include "game/ui/SafeArea.h"

#include <gtest/gtest.h>

using namespace Orvane;

namespace
{

// A tall phone keeps the larger bands for its notch and home bar; a 16:9 phone and a tablet keep thin ones.
TEST(SafeAreaTest, TallScreensKeepTheTallInsets)
{
    GameConfig::UISettings ui;
    ui.safeAreaTallAspect = 1.9f;
    ui.safeAreaTopTall = 0.05f;
    ui.safeAreaBottomTall = 0.04f;
    ui.safeAreaTop = 0.02f;
    ui.safeAreaBottom = 0.01f;
    ui.safeAreaSides = 0.0f;
    struct Case
    {
        Engine::Vector2 screen;
        float top;
        float bottom;
    } cases[] = {
        {{1080.0f, 2340.0f}, 117.0f, 93.6f}, // 19.5:9
        {{1000.0f, 1900.0f}, 95.0f, 76.0f},  // exactly the threshold counts as tall
        {{540.0f, 960.0f}, 19.2f, 9.6f},     // 16:9
        {{1536.0f, 2048.0f}, 40.96f, 20.48f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        const Engine::Rect area = SafeAreaOf(ui, c.screen);
        EXPECT_NEAR(area.y, c.bottom, 0.01f);
        EXPECT_NEAR(c.screen.y - (area.y + area.height), c.top, 0.01f);
        EXPECT_NEAR(area.x, 0.0f, 0.01f);
        EXPECT_NEAR(area.width, c.screen.x, 0.01f);
    }
    ui.safeAreaSides = 0.05f;
    const Engine::Rect sides = SafeAreaOf(ui, {1000.0f, 1000.0f});
    EXPECT_NEAR(sides.x, 50.0f, 0.01f);
    EXPECT_NEAR(sides.width, 900.0f, 0.01f);
}

} // namespace
