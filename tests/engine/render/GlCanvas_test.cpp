/*
 * Draws canvas elements over a scene, reads the picture back and checks single pixels or counts of
 * pixels of one colour. Most tests add images or labels under the shared canvas, call Draw and
 * look at chosen points; some compare with a picture drawn earlier. The picture is 200 by 160
 * pixels with its centre at (100, 80), and y grows upwards, so "below" means a smaller y. The
 * batch and label change tests use a GlCanvas of their own and count its draw calls and list
 * builds instead.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GlCanvas.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/CanvasParticles.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ClipRect.h"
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
        // A skip in the base class returns only from the base's SetUp, so it is checked here
        // before any object is made.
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

    // Adds an element under the canvas, `position` being where its hinge goes. Tests that sample
    // near an edge or a corner pass "square", because a plain element has rounded corners.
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
        // The child gets no rectangle of its own here, so the text has to be placed by its
        // parent's.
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
        // Looks at (2 * half + 1) squared pixels, 841 for a half side of 14. There is no bounds
        // check here, so callers choose squares that lie within the picture.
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
    // The limits leave a little room for rounding but reject blends: red at half strength over
    // black gives about 128, well under 230.
    static bool Red(const Pixel& p) { return p.r > 230 && p.g < 25 && p.b < 25; }
    static bool Bright(const Pixel& p) { return p.r > 220 && p.g > 220 && p.b > 220; }
    static bool Green(const Pixel& p) { return p.g > 200 && p.r < 60 && p.b < 60; }

    SceneObject* canvas = nullptr;
};

TEST_F(GlCanvasTest, ImageCoversTheSceneInItsRectangleOnly)
{
    // The image covers x 50 to 150 and y 30 to 130. The points below are x 55 inside, x 45
    // outside, and (51, 31), which only a rounded corner leaves free.
    AddImage({kWidth / 2.0f, kHeight / 2.0f}, {100.0f, 100.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f});
    const auto picture = Draw();
    EXPECT_TRUE(Red(At(picture, kWidth / 2, kHeight / 2)));
    EXPECT_TRUE(Red(At(picture, kWidth / 2 - 45, kHeight / 2))); // inside, near the left edge
    EXPECT_FALSE(Red(At(picture, kWidth / 2 - 55, kHeight / 2)));
    EXPECT_FALSE(Red(At(picture, kWidth / 2 - 49, kHeight / 2 - 49))); // the rounded corner is cut
}

TEST_F(GlCanvasTest, HingePlacesTheRectangleAroundThePosition)
{
    // Hinge at the bottom left: the image extends up and right of its position.
    Image* image = AddImage({20.0f, 20.0f}, {40.0f, 40.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f});
    // The image now covers 20 to 60 on both axes. Hinged at its centre it would cover 0 to 40 and
    // take in the point (12, 12).
    image->Find<RectTransform>()->hinge = {0.0f, 0.0f};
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
        // Compares the whole picture, so a stray edge or a faint tint would fail too.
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
    // At half alpha each channel is the mean of image and scene: a scene red of 100 gives about
    // 177, and a scene blue of 100 gives 50, as the image has no blue. The tolerance of 3 covers
    // rounding.
    EXPECT_NEAR(blended.r, (255 + under.r) / 2, 3);
    EXPECT_NEAR(blended.b, under.b / 2, 3);
}

TEST_F(GlCanvasTest, MarkedDiscIsARoundDiscWithItsRegisteredMark)
{
    // A slab standing in the disc's middle, a tenth of the radius wide each side.
    SpriteRegistry::Register("test.slab",
                             {.shape = SpriteShape::MarkedDisc,
                              .markDistanceGlsl = "return max(abs(h.x) - 0.1, abs(h.y) - 0.5);"});
    // The disc's radius is 45 pixels and the mark's coordinates are in radii, so the slab reaches
    // 4.5 pixels sideways and 22.5 up and down. The point 15 above the centre is on it, the point
    // 15 to the right is not.
    AddImage({50.0f, 80.0f}, {90.0f, 90.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f}, "test.slab");
    const auto picture = Draw();
    auto light = [](const Pixel& p) { return p.g > 150; }; // the mark's paint on a dark red disc
    EXPECT_TRUE(Red(At(picture, 50 + 36, 80)));
    // 36 pixels along both axes is about 51 from the centre, beyond the radius of 45 though still
    // within the square of half side 45.
    EXPECT_FALSE(Red(At(picture, 50 + 36, 80 + 36))); // outside the disc, inside the square
    EXPECT_TRUE(light(At(picture, 50, 80 + 15)));
    EXPECT_TRUE(Red(At(picture, 50 + 15, 80))) << "beside the slab the disc shows";

    // A sprite registered after the canvas compiled its marks is drawn too, and the first keeps its mark.
    SpriteRegistry::Register("test.bar", {.shape = SpriteShape::MarkedDisc,
                                          .markDistanceGlsl = "return max(abs(h.x) - 0.5, abs(h.y) - 0.1);"});
    // The bar lies flat where the slab stood, so the same two offsets give opposite answers on the
    // two discs. A canvas that mixed up the marks would fail.
    AddImage({150.0f, 80.0f}, {90.0f, 90.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f}, "test.bar");
    const auto both = Draw();
    EXPECT_TRUE(light(At(both, 150 + 15, 80)));
    EXPECT_TRUE(Red(At(both, 150, 80 + 15)));
    EXPECT_TRUE(light(At(both, 50, 80 + 15)));
    EXPECT_TRUE(Red(At(both, 50 + 15, 80)));
}

TEST_F(GlCanvasTest, AMarkThatDoesNotCompileLeavesAPlainDiscAndTheRestOfTheCanvasDrawn)
{
    // The function it calls does not exist, so this shader code cannot compile.
    SpriteRegistry::Register("test.broken mark", {.shape = SpriteShape::MarkedDisc,
                                                  .markDistanceGlsl = "return no_such_thing(h);"});
    SpriteRegistry::Register(
        "test.dot", {.shape = SpriteShape::MarkedDisc, .markDistanceGlsl = "return length(h) - 0.3;"});
    AddImage({40.0f, 80.0f}, {60.0f, 60.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f}, "test.broken mark");
    AddImage({100.0f, 80.0f}, {60.0f, 60.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f}, "test.dot");
    AddImage({160.0f, 80.0f}, {30.0f, 30.0f}, Color{0.0f, 1.0f, 0.0f, 1.0f}, "square");
    const auto picture = Draw();
    EXPECT_TRUE(Red(At(picture, 40, 80))) << "the broken mark's disc, plain";
    // About 40 pixels from the centre of a disc of radius 30, so a fallback to a square or a panel
    // would be seen here.
    EXPECT_FALSE(Red(At(picture, 40 + 28, 80 + 28))) << "still a disc";
    EXPECT_TRUE(At(picture, 100, 80).g > 150) << "the other mark is painted";
    // 20 pixels is two thirds of the radius, outside the dot of 0.3 and still on the disc.
    EXPECT_TRUE(Red(At(picture, 100 + 20, 80)));
    EXPECT_TRUE(Green(At(picture, 160, 80)));
}

TEST_F(GlCanvasTest, UnknownSpritesAreRoundedPanels)
{
    // The panel's rounded corner leaves the very corner pixel; a square fills it.
    AddImage({kWidth / 2.0f, kHeight / 2.0f}, {100.0f, 100.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f},
             "test.no such sprite");
    const auto picture = Draw();
    EXPECT_TRUE(Red(At(picture, kWidth / 2 + 40, kHeight / 2 + 40)));
    // The panel ends at (150, 130), so this point is one pixel in from both edges, where the
    // rounding cuts.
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
    // The scene must have no bright pixels here to begin with, or the count after drawing would
    // not prove that the label was drawn.
    ASSERT_EQ(CountAround(before, x, y, 14, Bright), 0);
    AddLabel({static_cast<float>(x), static_cast<float>(y)}, "88", Color::White(), 30.0f);
    const auto picture = Draw();
    // 20 of the 841 pixels is a low bar, so the check does not hang on the exact shape of the
    // digits.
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
    // The first picture was drawn without a shadow, so dark pixels that appear from here on come
    // from it.
    label->shadowColor = Color{0.0f, 0.0f, 0.0f, 1.0f};
    label->shadowDistance = 4.0f;
    const auto shadowed = Draw();
    EXPECT_EQ(CountAround(plain, 100, 100, 16, dark), 0);
    // The square is centred on (104, 96), the label's place moved 4 right and 4 down. The glyphs
    // are green through their tag, yet the shadow must be dark.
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
    // The label itself is white, so a bright pixel here would mean that the tag did not replace
    // its colour.
    EXPECT_EQ(CountAround(picture, 100, 100, 14, Bright), 0);
}

TEST_F(GlCanvasTest, WithRichTextOffATagIsDrawnAsWrittenInTheLabelsColour)
{
    if (!s_renderer || FontAtlas::DefaultFontPath().empty())
    {
        GTEST_SKIP() << "no font installed";
    }
    Text* label = AddLabel({100.0f, 80.0f}, "<color=#00FF00FF>8", Color::White(), 12.0f);
    label->richText = false;
    const auto picture = Draw();
    // Green would mean that the tag was still read as a colour. The square spans 120 pixels each
    // way to take in the long line.
    EXPECT_EQ(CountAround(picture, 100, 80, 60, Green), 0);
    // The tag's characters run well left of where the lone "8" would sit.
    EXPECT_GT(CountAround(picture, 60, 80, 20, Bright), 5);
}

TEST_F(GlCanvasTest, FilledImagesShowOnlyTheirShare)
{
    struct Case
    {
        // Origin 0 is the left, the bottom or, for the radial fill, the top; origin 1 is the
        // opposite side of a straight fill.
        const char* name;
        FillShape method;
        int origin;
        bool clockwise;
        Vector2 shown, hidden; // offsets from the centre, in pixels
    };
    const Case cases[] = {
        {"horizontal from the left", FillShape::Horizontal, 0, true, {-30, 0}, {30, 0}},
        {"horizontal from the right", FillShape::Horizontal, 1, true, {30, 0}, {-30, 0}},
        {"vertical from the bottom", FillShape::Vertical, 0, true, {0, -30}, {0, 30}},
        {"vertical from the top", FillShape::Vertical, 1, true, {0, 30}, {0, -30}},
        {"radial clockwise from the top", FillShape::Radial360, 0, true, {30, 10}, {-30, 10}},
        {"radial anticlockwise", FillShape::Radial360, 0, false, {-30, 10}, {30, 10}},
    };
    const float cx = kWidth / 2.0f, cy = kHeight / 2.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Image* image = AddImage({cx, cy}, {100.0f, 100.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f}, "square");
        image->type = Image::Type::Filled;
        image->fillShape = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        // Half filled, the border runs through the centre, and the sample points lie 30 pixels to
        // either side of it, well within the 100 pixel square.
        image->fillFraction = 0.5f;
        const auto picture = Draw();
        EXPECT_TRUE(Red(At(picture, static_cast<int>(cx + c.shown.x), static_cast<int>(cy + c.shown.y))));
        EXPECT_FALSE(Red(At(picture, static_cast<int>(cx + c.hidden.x), static_cast<int>(cy + c.hidden.y))));
        // At zero even the point that was painted at one half must be free, so no sliver may stay
        // at the origin.
        image->fillFraction = 0.0f;
        EXPECT_FALSE(Red(At(Draw(), static_cast<int>(cx + c.shown.x), static_cast<int>(cy + c.shown.y))))
            << "empty";
        // Each case draws at the same place, so the element is destroyed and a frame run before
        // the next one is added.
        Destroy(&image->sceneObject());
        runtime->Frame(1.0 / 60.0);
    }
}

TEST_F(GlCanvasTest, TextureImageShowsItsRegisteredTextureThroughItsUvRectangle)
{
    // A strip of eight texels: red on the left half, green on the right.
    std::vector<std::uint8_t> halves;
    for (int i = 0; i < 8; ++i)
    {
        // Four bytes per texel, red, green, blue and alpha, which makes 32 bytes for the strip.
        // The call that must fail gives 4 bytes where a 2 by 2 picture needs 16.
        halves.insert(halves.end(), {static_cast<std::uint8_t>(i < 4 ? 255 : 0),
                                     static_cast<std::uint8_t>(i < 4 ? 0 : 255), 0, 255});
    }
    ASSERT_TRUE(GlCanvas::RegisterTexture("halves", 8, 1, halves));
    EXPECT_FALSE(GlCanvas::RegisterTexture("broken", 2, 2, {255, 0, 0, 255})) << "too few bytes";
    auto* object = SceneObject::Create("Raw", &canvas->transform());
    auto* rect = object->Add<RectTransform>();
    rect->SetScreenPosition({kWidth / 2.0f, kHeight / 2.0f});
    rect->size = {100.0f, 60.0f};
    auto* raw = object->Add<TextureImage>();
    raw->texture = "halves";
    auto picture = Draw();
    EXPECT_TRUE(Red(At(picture, kWidth / 2 - 40, kHeight / 2)));
    EXPECT_TRUE(Green(At(picture, kWidth / 2 + 40, kHeight / 2)));
    // Starts at half the width and spans half of it, so the texture's green half is stretched over
    // the whole element. The left sample point, red before, must turn green.
    raw->uvRect = Rect{0.5f, 0.0f, 0.5f, 1.0f}; // the right half only
    picture = Draw();
    EXPECT_TRUE(Green(At(picture, kWidth / 2 - 40, kHeight / 2)));
    // Registering again under the same name shows the new picture.
    ASSERT_TRUE(GlCanvas::RegisterTexture("halves", 1, 1, {255, 0, 0, 255}));
    // This point was green in both pictures above, so a canvas still using the old upload would
    // fail.
    EXPECT_TRUE(Red(At(Draw(), kWidth / 2 + 40, kHeight / 2)));
}

TEST_F(GlCanvasTest, CanvasGroupFadesWhatIsBelowIt)
{
    const Pixel under = At(Draw(), kWidth / 2, kHeight / 2);
    Image* image = AddImage({kWidth / 2.0f, kHeight / 2.0f}, {100.0f, 100.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f});
    // The group sits on the canvas and the image is opaque itself, so the fade can come only from
    // above. The result is the same mean as for an image of alpha 0.5.
    canvas->Add<CanvasGroup>()->alpha = 0.5f;
    const Pixel blended = At(Draw(), kWidth / 2, kHeight / 2);
    EXPECT_NEAR(blended.r, (255 + under.r) / 2, 3);
    canvas->Find<CanvasGroup>()->alpha = 0.0f;
    EXPECT_EQ(At(Draw(), kWidth / 2, kHeight / 2).r, under.r);
    (void)image;
}

TEST_F(GlCanvasTest, ScaleAndRotationPlaceWhatIsDrawn)
{
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    // Left: a 60 pixel square halved about its centre (a pressed button) covers 30 pixels.
    Image* pressed = AddImage({40.0f, 80.0f}, {60.0f, 60.0f}, red, "square");
    // The square covers x 10 to 70 before scaling and 25 to 55 after, so x 52 is still inside and
    // x 60 no longer is.
    pressed->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // Middle: a thin bar turned 45 degrees lies along the diagonal.
    Image* needle = AddImage({100.0f, 80.0f}, {60.0f, 8.0f}, red, "square");
    // A point 12 right and 12 up is 17 pixels along the diagonal, within the bar's half length of
    // 30.
    needle->transform().SetLocalAnglesDegrees({0.0f, 0.0f, 45.0f});
    // Right: a child 30 pixels right of its parent's centre, the parent (drawn nothing) halved.
    Image* parent = AddImage({160.0f, 80.0f}, {60.0f, 60.0f}, Color{0.0f, 0.0f, 0.0f, 0.0f}, "square");
    // The child's offset of 30 shrinks to 15 and its width of 20 to 10, so it covers x 170 to 180.
    // The parent is fully transparent, which must not hide the child.
    parent->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    auto* child = SceneObject::Create("Child", &parent->transform());
    auto* childRect = child->Add<RectTransform>();
    childRect->size = {20.0f, 20.0f};
    childRect->anchorOffset = {30.0f, 0.0f};
    child->Add<Image>()->color = red;
    child->Find<Image>()->sprite = "square";

    const auto picture = Draw();
    struct Case
    {
        int x, y;
        bool red;
        const char* what;
    } cases[] = {
        {40, 80, true, "pressed centre"},
        {52, 80, true, "inside the halved square"},
        {60, 80, false, "inside the unscaled square, outside the halved one"},
        {112, 92, true, "along the turned bar"},
        {88, 68, true, "along the turned bar, other side"},
        {125, 80, false, "where the unturned bar would end"},
        {175, 80, true, "the child pulled halfway to its parent's hinge"},
        {188, 80, false, "where the child would be unscaled"},
        {181, 80, false, "the child is halved too"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Red(At(picture, c.x, c.y)), c.red) << c.what;
    }
}

TEST_F(GlCanvasTest, TurnedPanelKeepsItsRoundedCorners)
{
    // 100x40 turned a quarter: it stands 40 wide and 100 tall, its corners still cut.
    Image* panel = AddImage({kWidth / 2.0f, kHeight / 2.0f}, {100.0f, 40.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f});
    // Turned, the panel covers x 80 to 120 and y 30 to 130. The point at x 125 was inside before
    // the turn and must be free after it.
    panel->transform().SetLocalAnglesDegrees({0.0f, 0.0f, 90.0f});
    const auto picture = Draw();
    const int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_TRUE(Red(At(picture, cx, cy + 45)));
    EXPECT_TRUE(Red(At(picture, cx + 17, cy)));
    EXPECT_FALSE(Red(At(picture, cx + 25, cy)));
    EXPECT_FALSE(Red(At(picture, cx + 19, cy + 49))) << "the corner is rounded";
    // The opposite corner is sampled too, so a rounding that failed to turn with the panel would
    // show at one of the two.
    EXPECT_FALSE(Red(At(picture, cx - 20, cy - 50))) << "the corner is rounded";
}

TEST_F(GlCanvasTest, SlicedPanelsKeepTheirCornerAtAnySize)
{
    // A 10 pixel corner cuts the pixel 2 in from each edge of the corner and keeps the one 5 in,
    // on a small and a large panel; a simple panel's corner grows with its size.
    struct Case
    {
        Vector2 size;
        Image::Type type;
        bool keepsFiveIn;
    } cases[] = {
        {{40.0f, 40.0f}, Image::Type::Sliced, true},
        {{180.0f, 140.0f}, Image::Type::Sliced, true},
        {{180.0f, 140.0f}, Image::Type::Simple, false},
    };
    for (const Case& c : cases)
    {
        Image* panel = AddImage({kWidth / 2.0f, kHeight / 2.0f}, c.size, Color{1.0f, 0.0f, 0.0f, 1.0f});
        panel->type = c.type;
        // With a radius of 10 the corner's circle is centred 10 pixels in. The middle of the pixel
        // 2 in is 7.5 away on both axes, about 10.6 in all, and is cut; the one 5 in is about 6.4
        // away and is kept.
        panel->sliceBorder = {10.0f, 10.0f, 10.0f, 10.0f};
        const auto picture = Draw();
        const int left = static_cast<int>(kWidth / 2.0f - c.size.x / 2.0f);
        const int bottom = static_cast<int>(kHeight / 2.0f - c.size.y / 2.0f);
        // The last row inside the panel: a height of 140 gives a bottom of 10 and a top of 149.
        const int top = bottom + static_cast<int>(c.size.y) - 1;
        EXPECT_FALSE(Red(At(picture, left + 2, bottom + 2))) << c.size.x;
        EXPECT_EQ(Red(At(picture, left + 5, bottom + 5)), c.keepsFiveIn) << c.size.x;
        EXPECT_EQ(Red(At(picture, left + 5, top - 5)), c.keepsFiveIn) << c.size.x;
        EXPECT_TRUE(Red(At(picture, left + 20, bottom + 20))) << c.size.x;
        // Hides the panel so that the next one, at the same centre, is not judged by this one's
        // pixels.
        panel->sceneObject().SetActive(false);
    }
}

TEST_F(GlCanvasTest, ShadowFallsSoftlyBelowAndRightAndOutlineRimsTheEdge)
{
    const int cx = kWidth / 2, cy = kHeight / 2;
    // A green backdrop fills the picture, so the green that is left at a point tells how dense the
    // shadow is there.
    AddImage({kWidth / 2.0f, kHeight / 2.0f}, {200.0f, 160.0f}, Color{0.0f, 1.0f, 0.0f, 1.0f}, "square");
    Image* button =
        AddImage({kWidth / 2.0f, kHeight / 2.0f}, {60.0f, 40.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f}, "square");
    button->shadowColor = Color{0.0f, 0.0f, 0.0f, 1.0f};
    // The button covers x 70 to 130 and y 60 to 100, so its shadow covers x 78 to 138 and y 52 to
    // 92. It shows only along the right and the bottom.
    button->shadowOffset = {8.0f, -8.0f};
    button->shadowSoftness = 4.0f;
    button->outlineWidth = 4.0f;
    button->outlineColor = Color{0.0f, 0.0f, 1.0f, 1.0f};
    const auto picture = Draw();
    auto dark = [](const Pixel& p) { return p.r < 40 && p.g < 40 && p.b < 40; };
    EXPECT_TRUE(dark(At(picture, cx + 33, cy - 10))) << "shadow right of the button";
    EXPECT_TRUE(dark(At(picture, cx, cy - 24))) << "shadow below the button";
    EXPECT_TRUE(Green(At(picture, cx - 34, cy))) << "no shadow on the left";
    EXPECT_TRUE(Green(At(picture, cx, cy + 24))) << "no shadow above";
    EXPECT_TRUE(Green(At(picture, cx + 45, cy - 10))) << "the shadow ends";
    // x 138 is exactly the shadow's right edge, in the middle of its fade, so the green must be
    // neither gone nor full.
    const Pixel edge = At(picture, cx + 38, cy - 10);
    EXPECT_GT(edge.g, 40) << "its edge fades";
    EXPECT_LT(edge.g, 215) << "its edge fades";
    // The outline takes the first 4 pixels inside the edge, x 70 to 74: x 72 is blue and x 76
    // already red.
    const Pixel rim = At(picture, cx - 28, cy);
    EXPECT_TRUE(rim.b > 200 && rim.r < 40) << "the outline is inside the edge, in its colour";
    EXPECT_TRUE(Red(At(picture, cx - 24, cy))) << "inside the outline";
}

TEST_F(GlCanvasTest, MaskClipsWhatIsBelowIt)
{
    // The window is fully transparent and covers x 60 to 140. It has to clip its child even though
    // it paints nothing itself.
    Image* window = AddImage({kWidth / 2.0f, kHeight / 2.0f}, {80.0f, 80.0f}, Color{0.0f, 0.0f, 0.0f, 0.0f});
    window->sceneObject().Add<ClipRect>();
    auto* row = SceneObject::Create("Row", &window->transform());
    // Runs from x 10 to 190, past the window on both sides, so without clipping both outside
    // points would be red.
    row->Add<RectTransform>()->size = {180.0f, 30.0f};
    row->Add<Image>()->color = Color{1.0f, 0.0f, 0.0f, 1.0f};
    row->Find<Image>()->sprite = "square";
    const auto picture = Draw();
    EXPECT_TRUE(Red(At(picture, kWidth / 2 + 38, kHeight / 2)));
    EXPECT_FALSE(Red(At(picture, kWidth / 2 + 42, kHeight / 2))) << "outside the mask";
    EXPECT_FALSE(Red(At(picture, kWidth / 2 - 60, kHeight / 2))) << "outside the mask";
}

TEST_F(GlCanvasTest, ParticleBurstIsDrawnWhileItLives)
{
    auto* shine = SceneObject::Create("Shine", &canvas->transform());
    shine->Add<RectTransform>()->SetScreenPosition({kWidth / 2.0f, kHeight / 2.0f});
    auto* burst = shine->Add<CanvasParticles>();
    burst->color = Color{1.0f, 0.0f, 0.0f, 1.0f};
    burst->endColor = Color{1.0f, 0.0f, 0.0f, 1.0f};
    burst->burstCount = 30;
    burst->gravity = Vector2::Zero();
    // One speed for all particles and no gravity keep them at the same distance from the centre at
    // any moment.
    burst->minSpeed = burst->maxSpeed = 400.0f;
    burst->startSize = burst->endSize = 12.0f;
    const auto before = Draw();
    EXPECT_EQ(CountAround(before, kWidth / 2, kHeight / 2, 60, Red), 0);
    burst->Play();
    burst->Advance(0.1f); // 40 pixels out, all around the centre
    const auto flying = Draw();
    // At 40 pixels out with a size of 12, the particles reach in to about 34. The corner of this
    // square is only 28 from the centre, so none should touch it.
    EXPECT_EQ(CountAround(flying, kWidth / 2, kHeight / 2, 20, Red), 0) << "they left the centre";
    EXPECT_GT(CountAround(flying, kWidth / 2, kHeight / 2, 50, Red), 200);
    burst->Advance(1.0f);
    EXPECT_TRUE(burst->particles().empty());
    EXPECT_EQ(CountAround(Draw(), kWidth / 2, kHeight / 2, 60, Red), 0);
}

TEST_F(GlCanvasTest, StaticCanvasDrawsInOneBatchAndIsNotBuiltAgain)
{
    for (int i = 0; i < 40; ++i)
    {
        AddImage({5.0f + 5.0f * static_cast<float>(i), 80.0f}, {4.0f, 4.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f},
                 "square");
    }
    GlCanvas drawer;
    // Draw is not used here, so the target has to be bound by hand before this drawer renders into
    // it.
    s_context->BindFramebuffer();
    drawer.Render(*runtime);
    EXPECT_EQ(drawer.lastDrawCalls(), 1) << "one texture, no clip: one draw";
    // Later counts are compared with this one, so the checks do not depend on how many builds the
    // first render took.
    const long long built = drawer.buildCount();
    drawer.Render(*runtime);
    EXPECT_EQ(drawer.buildCount(), built) << "nothing changed, nothing built";
    EXPECT_EQ(drawer.lastDrawCalls(), 1);

    // A change of any kind builds the list again; a mask in the middle splits the draw in three.
    Image* masked = AddImage({100.0f, 40.0f}, {20.0f, 20.0f}, Color{0.0f, 0.0f, 0.0f, 0.0f});
    masked->sceneObject().Add<ClipRect>();
    auto* inside = SceneObject::Create("Inside", &masked->transform());
    inside->Add<RectTransform>();
    inside->Add<Image>();
    // Comes after the masked branch and needs the clip gone again. That makes three draws: what is
    // before the mask, what is inside it and what follows.
    AddImage({150.0f, 40.0f}, {10.0f, 10.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f});
    drawer.Render(*runtime);
    // Several elements were added since the last render, yet the list is built only once for them.
    EXPECT_EQ(drawer.buildCount(), built + 1);
    EXPECT_EQ(drawer.lastDrawCalls(), 3);
    masked->transform().SetLocalScale({0.9f, 0.9f, 1.0f});
    drawer.Render(*runtime);
    EXPECT_EQ(drawer.buildCount(), built + 2) << "a scale change shows";
}

TEST_F(GlCanvasTest, LabelsTurnScaleAndClipWithTheirElement)
{
    if (FontAtlas::DefaultFontPath().empty())
    {
        GTEST_SKIP() << "no font installed";
    }
    // A wide red label on an element at the centre; where its ink lies shows how it was placed.
    auto* element = SceneObject::Create("Element", &canvas->transform());
    auto* rect = element->Add<RectTransform>();
    rect->SetScreenPosition({kWidth / 2.0f, kHeight / 2.0f});
    rect->size = {160.0f, 40.0f};
    auto* row = SceneObject::Create("Row", &element->transform());
    // The row takes its size from the element, so later changes to the element's rectangle reach
    // the label too.
    row->Add<RectTransform>()->Stretch();
    Text* label = row->Add<Text>();
    label->text = "HHHHHHH";
    label->fontSize = 30.0f;
    label->color = Color{1.0f, 0.0f, 0.0f, 1.0f};
    const int cx = kWidth / 2, cy = kHeight / 2;
    // Red pixels farther than `dx` across or `dy` up or down from the centre.
    auto inkBeyond = [&](const std::vector<std::uint8_t>& picture, int dx, int dy)
    {
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
        {
            for (int x = 0; x < kWidth; ++x)
            {
                // A limit of kWidth or kHeight can't be passed and so switches off its axis, while
                // -1 is passed by every pixel: (-1, -1) counts all the red in the picture.
                const bool beyond = std::abs(x - cx) > dx || std::abs(y - cy) > dy;
                count += beyond && Red(At(picture, x, y)) ? 1 : 0;
            }
        }
        return count;
    };
    const auto plain = Draw();
    const int ink = inkBeyond(plain, -1, -1);
    ASSERT_GT(ink, 200);
    EXPECT_EQ(inkBeyond(plain, kWidth, 20), 0) << "a line of text";
    EXPECT_GT(inkBeyond(plain, 50, kHeight), 50) << "running wide";

    element->transform().SetLocalAnglesDegrees({0.0f, 0.0f, 90.0f});
    const auto turned = Draw();
    // The same limit of 20 that held up and down for the level line now has to hold sideways.
    EXPECT_EQ(inkBeyond(turned, 20, kHeight), 0) << "turned a quarter, the line stands upright";
    EXPECT_GT(inkBeyond(turned, kWidth, 50), 50);

    // Takes the turn back first, so the scale is checked alone.
    element->transform().SetLocalAnglesDegrees({0.0f, 0.0f, 0.0f});
    element->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    const auto halved = Draw();
    EXPECT_EQ(inkBeyond(halved, 45, kHeight), 0) << "halved, it spans half as far";
    // Half the width and half the height leave a quarter of the area: 800 red pixels should become
    // about 200. The wide tolerance, 100 here, allows for edge pixels that are no longer pure red.
    EXPECT_NEAR(inkBeyond(halved, -1, -1), ink / 4, ink / 8) << "a quarter of the ink";

    element->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    rect->size = {60.0f, 40.0f};
    element->Add<ClipRect>();
    // On a stretched rectangle the size is added to the parent's: 60 + 100 gives the 160. The mask
    // covers x 70 to 130, and the limit of 31 in the next check allows one pixel of slack.
    row->Find<RectTransform>()->size = {100.0f, 0.0f}; // 160 wide over a 60 wide mask
    const auto masked = Draw();
    EXPECT_EQ(inkBeyond(masked, 31, kHeight), 0) << "nothing outside the mask";
    EXPECT_GT(inkBeyond(masked, -1, -1), 50) << "the middle still shows";
}

TEST_F(GlCanvasTest, LabelChangesBuildTheListAgainAndNothingElseDoes)
{
    if (FontAtlas::DefaultFontPath().empty())
    {
        GTEST_SKIP() << "no font installed";
    }
    Text* label = AddLabel({100.0f, 80.0f}, "3 / 10", Color::White(), 24.0f);
    // Not touched by the cases; its layout count shows whether a change to one label spills over
    // to its neighbour.
    Text* other = AddLabel({100.0f, 30.0f}, "7", Color::White(), 24.0f);
    GlCanvas drawer;
    s_context->BindFramebuffer();
    drawer.Render(*runtime);
    // Also a fixed starting point: the first render builds the list, so the loop begins with
    // nothing left to do.
    EXPECT_EQ(drawer.lastDrawCalls(), 1) << "neighbouring labels draw together";
    struct Case
    {
        const char* what;
        void (*change)(Text&);
    };
    const Case cases[] = {
        {"string", [](Text& t) { t.text = "4 / 10"; }},
        {"size", [](Text& t) { t.fontSize = 30.0f; }},
        {"colour",
         [](Text& t) {
             t.color = Color{1.0f, 0.0f, 0.0f, 1.0f};
         }},
        {"outline", [](Text& t) { t.outlineWidth = 2.0f; }},
        {"outline colour",
         [](Text& t) {
             t.outlineColor = Color{0.0f, 0.0f, 1.0f, 1.0f};
         }},
        {"shadow",
         [](Text& t) {
             t.shadowColor = Color{0.0f, 0.0f, 0.0f, 0.5f};
         }},
        {"font", [](Text& t) { t.font = "display"; }},
        {"wrap", [](Text& t) { t.wrap = true; }},
        {"alignment", [](Text& t) { t.alignment = TextAlignment::UpperLeft; }},
        {"rect",
         [](Text& t) { t.transform().parent()->sceneObject().Find<RectTransform>()->size.x += 4.0f; }},
    };
    // Changes are not undone, so each case starts from the label the previous one left and must
    // set something that still differs.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const long long built = drawer.buildCount();
        const unsigned layouts = other->layoutBuilds();
        // Renders once before the change to prove the list is settled, so the one build counted
        // afterwards belongs to this case alone.
        drawer.Render(*runtime);
        EXPECT_EQ(drawer.buildCount(), built) << "nothing changed, nothing built";
        c.change(*label);
        drawer.Render(*runtime);
        EXPECT_EQ(drawer.buildCount(), built + 1);
        drawer.Render(*runtime);
        EXPECT_EQ(drawer.buildCount(), built + 1) << "built once for one change";
        EXPECT_EQ(other->layoutBuilds(), layouts) << "the unchanged label is not laid out again";
    }
}

} // namespace
