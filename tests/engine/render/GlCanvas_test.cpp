#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GlCanvas.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteRegistry.h"

#include "tests/engine/render/GlPictureTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace Engine;

namespace
{
// One GL context for the suite (see GlPictureTest.h): shaders and the font atlas are built once.
class GlCanvasTest : public GlPictureTest<200, 160>
{
protected:
    void SetUp() override
    {
        GlPictureTest::SetUp();
        if (IsSkipped())
        {
            return;
        }
        auto* cameraObject = SceneObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->Add<Camera>();
        canvas = SceneObject::Create("Canvas");
        canvas->Add<Canvas>();
    }

    Image* AddImage(Vector2 position, Vector2 size, const Color& color, const char* sprite = "")
    {
        auto* object = SceneObject::Create("Element", &canvas->transform());
        auto* rect = object->Add<RectTransform>();
        rect->SetScreenPosition(position);
        rect->size = size;
        auto* image = object->Add<Image>();
        image->color = color;
        image->sprite = sprite;
        return image;
    }
    // An element the way the game builds indicators: the rectangle on the parent, the label on a child.
    Text* AddLabel(Vector2 position, const std::string& content, const Color& color, float fontSize)
    {
        auto* element = SceneObject::Create("Element", &canvas->transform());
        auto* rect = element->Add<RectTransform>();
        rect->SetScreenPosition(position);
        rect->size = {60.0f, 60.0f};
        auto* text = SceneObject::Create("Text", &element->transform())->Add<Text>();
        text->text = content;
        text->color = color;
        text->fontSize = fontSize;
        return text;
    }

    // Pixels in the square of half side `half` around (x, y) for which `test` holds.
    template <typename Test>
    static int CountAround(const std::vector<std::uint8_t>& picture, int x, int y, int half, Test test)
    {
        int count = 0;
        for (int dy = -half; dy <= half; ++dy)
        {
            for (int dx = -half; dx <= half; ++dx)
            {
                count += test(At(picture, x + dx, y + dy)) ? 1 : 0;
            }
        }
        return count;
    }
    static bool Red(const Pixel& p) { return p.r > 230 && p.g < 25 && p.b < 25; }
    static bool Bright(const Pixel& p) { return p.r > 220 && p.g > 220 && p.b > 220; }
    static bool Green(const Pixel& p) { return p.g > 200 && p.r < 60 && p.b < 60; }

    SceneObject* canvas = nullptr;
};

TEST_F(GlCanvasTest, ImageCoversTheSceneInItsRectangleOnly)
{
    AddImage({kWidth / 2.0f, kHeight / 2.0f}, {100.0f, 100.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f});
    const auto picture = Draw();
    EXPECT_TRUE(Red(At(picture, kWidth / 2, kHeight / 2)));
    EXPECT_TRUE(Red(At(picture, kWidth / 2 - 45, kHeight / 2))); // inside, near the left edge
    EXPECT_FALSE(Red(At(picture, kWidth / 2 - 55, kHeight / 2)));
    EXPECT_FALSE(Red(At(picture, kWidth / 2 - 49, kHeight / 2 - 49))); // the rounded corner is cut
}

TEST_F(GlCanvasTest, PivotPlacesTheRectangleAroundThePosition)
{
    // Pivot at the bottom left: the image extends up and right of its position.
    Image* image = AddImage({20.0f, 20.0f}, {40.0f, 40.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f});
    image->Find<RectTransform>()->pivot = {0.0f, 0.0f};
    const auto picture = Draw();
    EXPECT_TRUE(Red(At(picture, 40, 40)));
    EXPECT_FALSE(Red(At(picture, 12, 12)));
}

TEST_F(GlCanvasTest, HiddenImagesDrawNothing)
{
    struct Case
    {
        const char* name;
        void (*hide)(Image&);
    };
    const Case cases[] = {
        {"fully transparent", [](Image& i) { i.color.a = 0.0f; }},
        {"component disabled", [](Image& i) { i.SetEnabled(false); }},
        {"object inactive", [](Image& i) { i.sceneObject().SetActive(false); }},
    };
    const auto before = Draw();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Image* image =
            AddImage({kWidth / 2.0f, kHeight / 2.0f}, {100.0f, 100.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f});
        c.hide(*image);
        EXPECT_EQ(Draw(), before);
        Destroy(&image->sceneObject());
        runtime->Frame(1.0 / 60.0);
    }
}

TEST_F(GlCanvasTest, HalfTransparentImageBlendsWithTheSceneBelow)
{
    const Pixel under = At(Draw(), kWidth / 2, kHeight / 2);
    AddImage({kWidth / 2.0f, kHeight / 2.0f}, {100.0f, 100.0f}, Color{1.0f, 0.0f, 0.0f, 0.5f});
    const Pixel blended = At(Draw(), kWidth / 2, kHeight / 2);
    EXPECT_NEAR(blended.r, (255 + under.r) / 2, 3);
    EXPECT_NEAR(blended.b, under.b / 2, 3);
}

TEST_F(GlCanvasTest, MarkedDiscIsARoundDiscWithItsRegisteredMark)
{
    // A slab standing in the disc's middle, a tenth of the radius wide each side.
    SpriteRegistry::Register("test.slab",
                             {.shape = SpriteShape::MarkedDisc,
                              .markDistanceGlsl = "return max(abs(h.x) - 0.1, abs(h.y) - 0.5);"});
    AddImage({50.0f, 80.0f}, {90.0f, 90.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f}, "test.slab");
    const auto picture = Draw();
    auto light = [](const Pixel& p) { return p.g > 150; }; // the mark's paint on a dark red disc
    EXPECT_TRUE(Red(At(picture, 50 + 36, 80)));
    EXPECT_FALSE(Red(At(picture, 50 + 36, 80 + 36))); // outside the disc, inside the square
    EXPECT_TRUE(light(At(picture, 50, 80 + 15)));
    EXPECT_TRUE(Red(At(picture, 50 + 15, 80))) << "beside the slab the disc shows";

    // A sprite registered after the canvas compiled its marks is drawn too, and the first keeps its mark.
    SpriteRegistry::Register("test.bar", {.shape = SpriteShape::MarkedDisc,
                                          .markDistanceGlsl = "return max(abs(h.x) - 0.5, abs(h.y) - 0.1);"});
    AddImage({150.0f, 80.0f}, {90.0f, 90.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f}, "test.bar");
    const auto both = Draw();
    EXPECT_TRUE(light(At(both, 150 + 15, 80)));
    EXPECT_TRUE(Red(At(both, 150, 80 + 15)));
    EXPECT_TRUE(light(At(both, 50, 80 + 15)));
    EXPECT_TRUE(Red(At(both, 50 + 15, 80)));
}

TEST_F(GlCanvasTest, UnknownSpritesAreRoundedPanels)
{
    // The panel's rounded corner leaves the very corner pixel; a square fills it.
    AddImage({kWidth / 2.0f, kHeight / 2.0f}, {100.0f, 100.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f},
             "test.no such sprite");
    const auto picture = Draw();
    EXPECT_TRUE(Red(At(picture, kWidth / 2 + 40, kHeight / 2 + 40)));
    EXPECT_FALSE(Red(At(picture, kWidth / 2 + 49, kHeight / 2 + 49)));
}

TEST_F(GlCanvasTest, LabelIsDrawnOnTheChildAtItsParentsRectangle)
{
    if (!s_renderer || FontAtlas::DefaultFontPath().empty())
    {
        GTEST_SKIP() << "no font installed";
    }
    const auto before = Draw();
    const int x = 60, y = 100;
    ASSERT_EQ(CountAround(before, x, y, 14, Bright), 0);
    AddLabel({static_cast<float>(x), static_cast<float>(y)}, "88", Color::White(), 30.0f);
    const auto picture = Draw();
    EXPECT_GT(CountAround(picture, x, y, 14, Bright), 20);
    // Nothing far from the label changes.
    EXPECT_EQ(CountAround(picture, 150, 40, 10, Bright), 0);
}

TEST_F(GlCanvasTest, ShadowIsOneColourBelowAndRightOfTheGlyphs)
{
    if (!s_renderer || FontAtlas::DefaultFontPath().empty())
    {
        GTEST_SKIP() << "no font installed";
    }
    auto dark = [](const Pixel& p) { return p.r < 40 && p.g < 40 && p.b < 40; };
    Text* label = AddLabel({100.0f, 100.0f}, "<color=#00FF00FF>88</color>", Color::White(), 30.0f);
    const auto plain = Draw();
    label->shadowColor = Color{0.0f, 0.0f, 0.0f, 1.0f};
    label->shadowDistance = 4.0f;
    const auto shadowed = Draw();
    EXPECT_EQ(CountAround(plain, 100, 100, 16, dark), 0);
    EXPECT_GT(CountAround(shadowed, 104, 96, 14, dark), 20) << "the shadow ignores the colour tag";
    EXPECT_GT(CountAround(shadowed, 100, 100, 14, Green), 20) << "the glyphs stay on top";
}

TEST_F(GlCanvasTest, ColourTagPaintsItsRunInTheTagColour)
{
    if (!s_renderer || FontAtlas::DefaultFontPath().empty())
    {
        GTEST_SKIP() << "no font installed";
    }
    const auto before = Draw();
    AddLabel({100.0f, 100.0f}, "<color=#00FF00FF>88</color>", Color::White(), 30.0f);
    const auto picture = Draw();
    EXPECT_EQ(CountAround(before, 100, 100, 14, Green), 0);
    EXPECT_GT(CountAround(picture, 100, 100, 14, Green), 20);
    EXPECT_EQ(CountAround(picture, 100, 100, 14, Bright), 0);
}

TEST_F(GlCanvasTest, FilledImagesShowOnlyTheirShare)
{
    struct Case
    {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        Vector2 shown, hidden; // offsets from the centre, in pixels
    };
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, {-30, 0}, {30, 0}},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, {30, 0}, {-30, 0}},
        {"vertical from the bottom", FillMethod::Vertical, 0, true, {0, -30}, {0, 30}},
        {"vertical from the top", FillMethod::Vertical, 1, true, {0, 30}, {0, -30}},
        {"radial clockwise from the top", FillMethod::Radial360, 0, true, {30, 10}, {-30, 10}},
        {"radial anticlockwise", FillMethod::Radial360, 0, false, {-30, 10}, {30, 10}},
    };
    const float cx = kWidth / 2.0f, cy = kHeight / 2.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Image* image = AddImage({cx, cy}, {100.0f, 100.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f}, "square");
        image->type = Image::Type::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = 0.5f;
        const auto picture = Draw();
        EXPECT_TRUE(Red(At(picture, static_cast<int>(cx + c.shown.x), static_cast<int>(cy + c.shown.y))));
        EXPECT_FALSE(Red(At(picture, static_cast<int>(cx + c.hidden.x), static_cast<int>(cy + c.hidden.y))));
        image->fillAmount = 0.0f;
        EXPECT_FALSE(Red(At(Draw(), static_cast<int>(cx + c.shown.x), static_cast<int>(cy + c.shown.y))))
            << "empty";
        Destroy(&image->sceneObject());
        runtime->Frame(1.0 / 60.0);
    }
}

TEST_F(GlCanvasTest, RawImageShowsItsRegisteredTextureThroughItsUvRectangle)
{
    // A strip of eight texels: red on the left half, green on the right.
    std::vector<std::uint8_t> halves;
    for (int i = 0; i < 8; ++i)
    {
        halves.insert(halves.end(), {static_cast<std::uint8_t>(i < 4 ? 255 : 0),
                                     static_cast<std::uint8_t>(i < 4 ? 0 : 255), 0, 255});
    }
    ASSERT_TRUE(GlCanvas::RegisterTexture("halves", 8, 1, halves));
    EXPECT_FALSE(GlCanvas::RegisterTexture("broken", 2, 2, {255, 0, 0, 255})) << "too few bytes";
    auto* object = SceneObject::Create("Raw", &canvas->transform());
    auto* rect = object->Add<RectTransform>();
    rect->SetScreenPosition({kWidth / 2.0f, kHeight / 2.0f});
    rect->size = {100.0f, 60.0f};
    auto* raw = object->Add<RawImage>();
    raw->texture = "halves";
    auto picture = Draw();
    EXPECT_TRUE(Red(At(picture, kWidth / 2 - 40, kHeight / 2)));
    EXPECT_TRUE(Green(At(picture, kWidth / 2 + 40, kHeight / 2)));
    raw->uvRect = Rect{0.5f, 0.0f, 0.5f, 1.0f}; // the right half only
    picture = Draw();
    EXPECT_TRUE(Green(At(picture, kWidth / 2 - 40, kHeight / 2)));
    // Registering again under the same name shows the new picture.
    ASSERT_TRUE(GlCanvas::RegisterTexture("halves", 1, 1, {255, 0, 0, 255}));
    EXPECT_TRUE(Red(At(Draw(), kWidth / 2 + 40, kHeight / 2)));
}

TEST_F(GlCanvasTest, CanvasGroupFadesWhatIsBelowIt)
{
    const Pixel under = At(Draw(), kWidth / 2, kHeight / 2);
    Image* image = AddImage({kWidth / 2.0f, kHeight / 2.0f}, {100.0f, 100.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f});
    canvas->Add<CanvasGroup>()->alpha = 0.5f;
    const Pixel blended = At(Draw(), kWidth / 2, kHeight / 2);
    EXPECT_NEAR(blended.r, (255 + under.r) / 2, 3);
    canvas->Find<CanvasGroup>()->alpha = 0.0f;
    EXPECT_EQ(At(Draw(), kWidth / 2, kHeight / 2).r, under.r);
    (void)image;
}

} // namespace
