#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/Graphic.h"

#include "tests/engine/render/GlPictureTest.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
// Labels over the default dark scene, one canvas pixel a screen pixel.
class GlTextTest : public GlPictureTest<320, 240>
{
protected:
    void SetUp() override
    {
        GlPictureTest::SetUp();
        if (IsSkipped())
        {
            return;
        }
        if (FontAtlas::DefaultFontPath().empty())
        {
            GTEST_SKIP() << "no font installed";
        }
        auto* cameraObject = SceneObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->Add<Camera>();
        canvas = SceneObject::Create("Canvas");
        canvas->Add<Canvas>();
    }
    Text* AddLabel(const std::string& content, float fontSize)
    {
        auto* object = SceneObject::Create("Label", &canvas->transform());
        auto* rect = object->Add<RectTransform>();
        rect->Stretch();
        auto* text = object->Add<Text>();
        text->text = content;
        text->fontSize = fontSize;
        return text;
    }
    static int Brightness(const Pixel& p) { return (p.r + p.g + p.b) / 3; }
    static bool White(const Pixel& p) { return p.r > 230 && p.g > 230 && p.b > 230; }
    static bool Blue(const Pixel& p) { return p.b > 200 && p.r < 40 && p.g < 40; }

    template <typename Test> static int Count(const std::vector<std::uint8_t>& picture, Test test)
    {
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
        {
            for (int x = 0; x < kWidth; ++x)
            {
                count += test(At(picture, x, y)) ? 1 : 0;
            }
        }
        return count;
    }

    SceneObject* canvas = nullptr;
};

TEST_F(GlTextTest, OutlineRingsTheGlyphsUnderneathThem)
{
    Text* label = AddLabel("HO", 120.0f);
    label->color = Color::White();
    const auto plain = Draw();
    label->outlineWidth = 6.0f;
    label->outlineColor = Color{0.0f, 0.0f, 1.0f, 1.0f};
    const auto outlined = Draw();

    EXPECT_EQ(Count(plain, Blue), 0);
    const int white = Count(plain, White);
    ASSERT_GT(white, 1000);
    // The glyphs stay as they were, on top; the ring around them is a few pixels deep all round.
    EXPECT_NEAR(Count(outlined, White), white, white / 20);
    EXPECT_GT(Count(outlined, Blue), white / 4);
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            if (White(At(plain, x, y)))
            {
                ASSERT_FALSE(Blue(At(outlined, x, y))) << x << "," << y;
            }
        }
    }
}

TEST_F(GlTextTest, LargeGlyphsHaveSharpEdges)
{
    // A black "I" 200 canvas pixels high over the light sky: across its stem the picture goes from the
    // sky to black within a pixel or two at each edge, far sharper than a glyph baked at 48 pixels and
    // stretched would be.
    Text* label = AddLabel("I", 200.0f);
    label->color = Color::Black();
    const auto picture = Draw();
    const int background = Brightness(At(picture, 5, kHeight / 2));
    ASSERT_GT(background, 100);
    int inside = 0, between = 0;
    for (int x = 0; x < kWidth; ++x)
    {
        const int b = Brightness(At(picture, x, kHeight / 2));
        inside += b < 12 ? 1 : 0;
        between += (b >= 12 && b < background - 12) ? 1 : 0;
    }
    EXPECT_GT(inside, 10) << "the stem is drawn";
    EXPECT_LE(between, 4) << "each of the two edges is at most two pixels soft";
}

TEST_F(GlTextTest, BoldTagThickensAndTheFontsGlyphsAllDraw)
{
    Text* label = AddLabel("HHHH", 60.0f);
    label->color = Color::White();
    const int regular = Count(Draw(), White);
    label->text = "<b>HHHH</b>";
    const int bold = Count(Draw(), White);
    EXPECT_GT(bold, regular * 11 / 10);
    // A name in three scripts and a glyph no font has: every one leaves ink.
    label->text = "Zoë Жж Ωω \xE4\xB8\xAD";
    EXPECT_GT(Count(Draw(), White), 300);
}

TEST_F(GlTextTest, LabelsAndShapesKeepTheTreesOrder)
{
    // Labels next to each other are drawn together; a shape after them must still cover them.
    auto addPanel = [&](const Color& color)
    {
        auto* object = SceneObject::Create("Panel", &canvas->transform());
        object->Add<RectTransform>()->Stretch();
        auto* image = object->Add<Image>();
        image->sprite = "square";
        image->color = color;
    };
    AddLabel("HH", 100.0f)->color = Color::White();
    AddLabel("OO", 60.0f)->color = Color::White();
    ASSERT_GT(Count(Draw(), White), 500);
    addPanel(Color{0.0f, 0.0f, 1.0f, 1.0f});
    const auto covered = Draw();
    EXPECT_EQ(Count(covered, White), 0) << "the panel drawn after the labels hides them";
    AddLabel("HH", 100.0f)->color = Color::White();
    EXPECT_GT(Count(Draw(), White), 500) << "a label after the panel shows on it";
}

} // namespace
