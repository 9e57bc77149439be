/*
 * Draws a red box in the world with one blue panel over it and checks when the canvas reports that
 * it covers the screen. Draw renders the picture, At picks single pixels from it, and coversScreen
 * is read after the draw. The cases change one property at a time from a panel that covers, namely
 * opacity, size or sprite, so a failure points to that condition.
 */
#include "engine/render/GlCanvas.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

#include "tests/engine/render/GlPictureTest.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace
{
// A red box in the world and, on the canvas, a panel over the whole screen: an opaque sharp panel hides
// the world, which is then not drawn; anything else lets it show through.
class GlCanvasCoverTest : public GlPictureTest<80, 80>
{
protected:
    void SetUp() override
    {
        // A skip in the base SetUp ends only that function, so this one has to notice it and
        // return before it creates objects.
        GlPictureTest::SetUp();
        if (IsSkipped())
        {
            return;
        }
        Screen::SetSize(80, 80);
        // A factor of 1 makes canvas units equal to pixels, so a size of 80 is exactly the width
        // of the picture.
        CanvasScale::SetFactor(1.0f);
        auto* cameraObject = SceneObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->Add<Camera>()->transform().SetPosition({0.0f, 0.0f, -4.0f});
        auto* box = SceneObject::Create("Box")->Add<MeshRenderer>();
        box->meshName = "Box";
        box->bounds = Vector3::One() * 2.0f;
        box->OwnMaterial().color = Color(1.0f, 0.0f, 0.0f, 1.0f);
        canvas = SceneObject::Create("Canvas");
        canvas->Add<RectTransform>();
        canvas->Add<Canvas>();
    }
    // The panel is centred on the screen: 80 by 80 reaches the edges, while a height of 70 leaves
    // 5 rows free at the top and at the bottom.
    Image* Cover(Vector2 size)
    {
        auto* object = SceneObject::Create("Cover", &canvas->transform());
        auto* rect = object->Add<RectTransform>();
        rect->SetScreenPosition({40.0f, 40.0f});
        rect->size = size;
        auto* image = object->Add<Image>();
        image->sprite = "square";
        image->color = Color(0.0f, 0.0f, 1.0f, 1.0f);
        return image;
    }
    // The colour must be strong and more than twice the other one, so shading doesn't upset the
    // test but an even mix of red and blue counts as neither.
    static bool Red(const Pixel& p) { return p.r > 120 && p.r > 2 * p.b; }
    static bool Blue(const Pixel& p) { return p.b > 120 && p.b > 2 * p.r; }

    SceneObject* canvas = nullptr;
};

TEST_F(GlCanvasCoverTest, AnOpaqueScreenWideRectangleHidesTheWorldAndOnlyThen)
{
    struct Case
    {
        const char* what;
        Vector2 size;
        float alpha;
        const char* sprite;
        bool covers;
    } cases[] = {
        {"opaque over the whole screen", {80.0f, 80.0f}, 1.0f, "square", true},
        {"see-through", {80.0f, 80.0f}, 0.5f, "square", false},
        {"short of an edge", {80.0f, 70.0f}, 1.0f, "square", false},
        {"rounded corners", {80.0f, 80.0f}, 1.0f, "circle", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Image* cover = Cover(c.size);
        cover->color.a = c.alpha;
        cover->sprite = c.sprite;
        const auto picture = Draw();
        const Pixel centre = At(picture, 40, 40);
        if (c.covers)
        {
            EXPECT_TRUE(Blue(centre));
        }
        else if (c.alpha < 1.0f)
        {
            // At half opacity some of the red must remain in the middle; under an opaque panel it
            // would be gone.
            EXPECT_GT(centre.r, 60) << "the box shows through the see-through panel";
        }
        EXPECT_EQ(s_renderer->canvas().coversScreen(), c.covers);
        if (std::string(c.what) == "short of an edge")
        {
            // Row 2 is inside the 5 free rows. Skipping the world because of a nearly full panel
            // would leave a gap there.
            EXPECT_TRUE(Red(At(picture, 40, 2))) << "the world still drawn where the panel stops";
        }
        // The panel is removed and a frame of zero length is run before the next case. An opaque
        // panel left over from the first case would make the later ones report a covered screen
        // too.
        Destroy(&cover->sceneObject());
        runtime->Frame(0.0);
    }
}
} // namespace
