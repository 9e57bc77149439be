/*
 * Checks that a screen described in JSON becomes the right tree of UI objects, and that a faulty
 * description is refused with a precise message. The fixture parses a theme and a set of animator
 * controllers and hands both to a layout reader. The building tests pass text through the reader
 * to get a UiLayout, turn that into live objects with BuildUiLayout, and look those objects up by
 * name or path. The error tests stop at the reading step, because faults surface there as
 * ContentError. The theme reader is also tested by itself, without the fixture.
 */
#include "engine/screenfiles/UiLayout.h"

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentError.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextField.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace
{
// Entries refer to one another by name, and the expected values below come from following those
// names: radius "button" is 40, and style "title" leads to font role "display" and so to "Display
// Font". Colours appear in two forms, six-digit hex strings and an array of four numbers, so both
// are parsed whenever the fixture is set up.
constexpr const char* kTheme = R"({
  "palette": {"sea": "1E6FD9", "seaEdge": "1450A3", "sun": "FFC93C", "ink": "1D2433",
              "shadow": [0, 0, 0, 0.5]},
  "fonts": {"display": "Display Font", "body": "Body Font"},
  "radii": {"button": 40},
  "textStyles": {"title": {"font": "display", "size": 120, "color": "sun",
                           "outline": {"color": "ink", "width": 6},
                           "shadow": {"color": "shadow", "distance": 8}}},
  "buttonStyles": {"primary": {"fill": "sea", "edge": "seaEdge", "edgeHeight": 14, "radius": "button",
                               "textStyle": "title"}}
})";

// Supplies one controller, "popup", so that one name resolves and others, such as "bounce" in the
// fault table, do not. The clip only has to be readable; no test here plays it.
constexpr const char* kAnimations = R"({
  "clips": {"Show": {"tracks": [{"path": "", "property": "alpha", "keys": [[0, 0], [0.2, 1]]}]}},
  "controllers": {"popup": {"default": "shown", "states": [{"name": "shown", "clip": "Show"}]}}
})";

/// Remembers, in its creation hook, what the layout had set on it by then.
class Probe : public Component
{
public:
    int value = 0;
    // Starts at -1, which differs from the default of value. A hook that never ran leaves -1, one
    // that ran too early records 0, and only a hook that ran after the assignment records the
    // number from the file.
    int valueAtCreate = -1;
    bool imageAtCreate = false;

protected:
    void OnCreate() override
    {
        // A copy taken at this moment: a later change to value cannot alter it, so the test can
        // tell when the hook ran.
        valueAtCreate = value;
        imageAtCreate = sceneObject().Find<Image>() != nullptr;
    }
};

// GoogleTest makes a new fixture object for each test, so kinds registered on the reader in one
// test do not carry over into the next.
class UiLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty scene is registered, requested and flushed here, in that order, so that the
        // load is done before a test body builds objects.
        runtime.RegisterScene("S", [](Scene&) {});
        runtime.LoadScene("S");
        runtime.FlushSceneLoad();
        // The reader was constructed with this map while it was still empty. The entries are
        // therefore added to the fixture's own map, and the reader must look there at reading time
        // to find "popup".
        for (auto& [name, controller] :
             ReadAnimationLibrary(ParseJsonContent(kAnimations, "anim.json")).controllers)
        {
            controllers[name] = controller;
        }
    }

    // The file name passed here is the prefix of the messages expected in the fault table, so
    // changing it means changing those too.
    UiLayout Read(const std::string& text) const
    {
        return reader.Read(ParseJsonContent(text, "content/ui/Test.json"));
    }

    // Members are initialised in the order they are declared and destroyed in reverse. The theme
    // and controllers must stay above the reader, whose initialiser uses them, and the runtime
    // stays first so that it outlives the rest.
    Runtime runtime;
    UiTheme theme = ReadUiTheme(ParseJsonContent(kTheme, "content/ui/theme.json"));
    AnimatorControllers controllers;
    UiLayoutReader reader{theme, controllers};
};

// One layout covers rectangles, images, text, a button, a canvas group and an animator. Numbers in
// the file are compared as literals, while colours are compared with the theme's palette, which
// shows that the name was looked up.
TEST_F(UiLayoutTest, BuildsTheTreeWithItsRectanglesComponentsAndThemeValues)
{
    const UiLayout layout = Read(R"({
      "name": "Menu", "rect": {"anchorLow": [0, 0], "anchorHigh": [1, 1], "size": [0, 0]},
      "canvasGroup": {"alpha": 0.5, "interactable": false},
      "animator": {"controller": "popup"},
      "children": [
        {"name": "Bar", "rect": {"anchorLow": [0, 1], "anchorHigh": [0, 1], "hinge": [0, 1],
                                 "position": [40, -60], "size": [360, 110]},
         "image": {"sprite": "circle", "color": "sun", "type": "filled", "fillShape": "radial360",
                   "fillFraction": 0.25, "cornerRadius": "button", "shadow": {"color": "shadow", "distance": 9}},
         "children": [{"name": "Count", "text": {"text": "12", "style": "title", "size": 50,
                                                "alignment": "left", "wrap": false, "bestFit": true}}]},
        {"name": "Go", "button": {"interactable": false}, "active": false,
         "children": [{"name": "Label", "text": {"text": "PLAY", "font": "body", "color": "ink"}}]}
      ]})");
    const UiLayoutInstance built = BuildUiLayout(layout, nullptr);

    SceneObject* root = built.root.Get();
    ASSERT_NE(root, nullptr);
    // The root has no "active" member, so this also checks that elements are active by default.
    EXPECT_TRUE(root->IsActive());
    EXPECT_FLOAT_EQ(root->Find<CanvasGroup>()->alpha, 0.5f);
    EXPECT_FALSE(root->Find<CanvasGroup>()->interactable);
    // An ASSERT ends the test on failure, which keeps the next line from going through a null
    // pointer.
    ASSERT_NE(root->Find<Animator>(), nullptr);
    EXPECT_NE(root->Find<Animator>()->controller(), nullptr);

    SceneObject* bar = built.Find("Bar");
    ASSERT_NE(bar, nullptr);
    const RectTransform* rect = bar->Find<RectTransform>();
    EXPECT_EQ(rect->anchorLow, Vector2(0.0f, 1.0f));
    EXPECT_EQ(rect->hinge, Vector2(0.0f, 1.0f));
    EXPECT_EQ(rect->anchorOffset, Vector2(40.0f, -60.0f));
    EXPECT_EQ(rect->size, Vector2(360.0f, 110.0f));
    const Image* image = bar->Find<Image>();
    EXPECT_EQ(image->sprite, "circle");
    EXPECT_EQ(image->color, theme.palette.at("sun"));
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_EQ(image->fillShape, FillShape::Radial360);
    EXPECT_FLOAT_EQ(image->fillFraction, 0.25f);
    const UiElementStyle* barStyle = bar->Find<UiElementStyle>();
    ASSERT_NE(barStyle, nullptr);
    // The file says "button", a radius name from the theme, and the element ends up with the
    // number behind it, 40.
    EXPECT_FLOAT_EQ(barStyle->cornerRadius, 40.0f);
    // The file's "distance" is stored in the size field of the shadow.
    EXPECT_FLOAT_EQ(barStyle->shadow.size, 9.0f);

    // The style gives everything the element does not override itself.
    SceneObject* count = built.Find("Bar/Count");
    // A path starts below the root, so it is "Bar/Count" and not "Menu/Bar/Count". The bare name
    // gives the same object because it occurs once in the tree.
    ASSERT_EQ(count, built.Find("Count"));
    const Text* text = count->Find<Text>();
    EXPECT_EQ(text->text, "12");
    // Style "title" says 120 and the element says 50; the element wins. The colour, shadow, font
    // and outline checked next are not set on the element and so come from the style.
    EXPECT_FLOAT_EQ(text->fontSize, 50.0f);
    EXPECT_EQ(text->color, theme.palette.at("sun"));
    EXPECT_EQ(text->shadowColor, theme.palette.at("shadow"));
    EXPECT_FLOAT_EQ(text->shadowDistance, 8.0f);
    EXPECT_EQ(text->alignment, TextAlignment::Left);
    EXPECT_FALSE(text->receivesPointer) << "a label must not swallow presses";
    const UiElementStyle* countStyle = count->Find<UiElementStyle>();
    EXPECT_EQ(countStyle->font, "Display Font");
    EXPECT_FLOAT_EQ(countStyle->textOutline.size, 6.0f);
    EXPECT_FALSE(countStyle->wrap);
    EXPECT_TRUE(countStyle->bestFit);

    SceneObject* go = built.Find("Go");
    // Reads the element's own flag, which is what the file sets.
    EXPECT_FALSE(go->IsSelfActive());
    EXPECT_FALSE(go->Find<Button>()->interactable());
    // Label sits below the inactive "Go", yet its own flag stays true: switching a parent off is
    // not written into its children.
    EXPECT_TRUE(built.Find("Label")->IsSelfActive());
    // Label names a font role and no style. Role "body" gives "Body Font", so the "display" font
    // of the title style must not show up here.
    EXPECT_EQ(built.Find("Label")->Find<UiElementStyle>()->font, "Body Font");
    EXPECT_EQ(built.Find("Label")->Find<Text>()->color, theme.palette.at("ink"));

    // Each element knows where it came from, for errors found after building.
    ASSERT_EQ(built.elements.size(), 5u);
    // Elements are listed depth first, each parent before its children: Menu, Bar, Count, Go,
    // Label. Index 3 is therefore Go, where a level-by-level order would put Count. Unlike the
    // paths given to Find, namePath includes the root's name.
    EXPECT_EQ(built.elements[3].namePath, "Menu/Go");
    // The JSON path counts children from 0, so Go, the second child, is 1.
    EXPECT_EQ(built.elements[3].jsonPath, "/children/1");
}

// The joystick and the text field refer to other elements by path. These paths start below the
// element that holds the control, so the handle is "Ring/Knob" as seen from Stick.
TEST_F(UiLayoutTest, LayoutAndControlMembersPutTheirComponentsOnWithTheirParts)
{
    const UiLayout layout = Read(R"({"name": "R", "rect": {"size": [600, 300]}, "children": [
        {"name": "Row", "rect": {"size": [400, 100], "scale": [2, 2], "rotation": 90},
         "row": {"spacing": 12, "padding": [1, 2, 3, 4], "childAlignment": "middleCenter"}},
        {"name": "Stick", "joystick": {"mode": "floating", "deadZone": 0.2, "background": "Ring",
                                       "handle": "Ring/Knob"},
         "children": [{"name": "Ring", "children": [{"name": "Knob"}]}]},
        {"name": "Name", "textField": {"text": "Label", "caret": "Label/Caret", "maxLength": 16, "upperCase": true},
         "children": [{"name": "Label", "text": {}, "children": [{"name": "Caret"}]}]}]})");
    const UiLayoutInstance built = BuildUiLayout(layout, nullptr);
    SceneObject* row = built.Find("Row");
    ASSERT_NE(row, nullptr);
    const RowLayout* group = row->Find<RowLayout>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->spacing, 12.0f);
    // Padding is an array of four numbers, and the third one, here 3, is the top.
    EXPECT_EQ(group->padding.top, 3.0f);
    EXPECT_EQ(group->childAlignment, ChildAlignment::MiddleCenter);
    EXPECT_EQ(row->transform().localScale().x, 2.0f);
    // The file gives a single number for the rotation, in degrees about the z axis.
    EXPECT_NEAR(row->transform().localAnglesDegrees().z, 90.0f, 1e-3f);
    const Joystick* stick = built.Find("Stick")->Find<Joystick>();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->mode, JoystickMode::Floating);
    // The expected part is found through its unique name and the control's part through its path;
    // both have to lead to the same component.
    EXPECT_EQ(stick->m_background.Get(), built.Find("Ring")->Find<RectTransform>());
    EXPECT_EQ(stick->m_handle.Get(), built.Find("Knob")->Find<RectTransform>());
    const TextField* field = built.Find("Name")->Find<TextField>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->maxLength, 16);
    EXPECT_TRUE(field->upperCase);
    // The two paths of a text field end in different component types: "text" needs the Text on its
    // element, while "caret" needs a RectTransform.
    EXPECT_EQ(field->textComponent.Get(), built.Find("Label")->Find<Text>());
    EXPECT_EQ(field->caret.Get(), built.Find("Caret")->Find<RectTransform>());
    EXPECT_FALSE(field->placeholder) << "the hint is optional";
}

TEST_F(UiLayoutTest, NamesFindOneElementOrNone)
{
    const UiLayoutInstance built = BuildUiLayout(Read(R"({"name": "Root", "children": [
        {"name": "A", "children": [{"name": "Label"}]}, {"name": "B", "children": [{"name": "Label"}]}]})"),
                                                 nullptr);
    // "Label" occurs under A and under B. That is allowed because names only have to differ
    // between children of the same parent; the fault table covers the forbidden case.
    EXPECT_EQ(built.Count("Label"), 2u);
    // Returning null instead of the first match keeps a caller from silently working on the wrong
    // element.
    EXPECT_EQ(built.Find("Label"), nullptr) << "a repeated name is ambiguous";
    ASSERT_NE(built.Find("B/Label"), nullptr);
    // Checking the parent proves that the path picked the Label under B and not the one under A.
    EXPECT_EQ(built.Find("B/Label")->transform().parent(), &built.Find("B")->transform());
    EXPECT_EQ(built.Find("Missing"), nullptr);
    // The root can be found by its own name, although paths to other elements leave it out.
    EXPECT_EQ(built.Find("Root"), built.root.Get());
}

TEST_F(UiLayoutTest, RegisteredKindsAreReadAndPutOnBeforeCreationHooksRun)
{
    // A kind works in two stages. The outer function runs while the layout is read and checks the
    // JSON; the function it returns runs while the layout is built and puts the component on the
    // element.
    reader.Register("probe",
                    [](JsonReader& value, const UiLayoutContext&) -> UiApply
                    {
                        int number = 0;
                        value.RequireInRange("value", number, 0, 10);
                        // The number is captured by value because the returned function outlives
                        // the local variable. Value is assigned only after Add has returned, so
                        // the test needs creation hooks to wait until then.
                        return [number](SceneObject& element) { element.Add<Probe>()->value = number; };
                    });
    EXPECT_TRUE(reader.Knows("probe"));
    // Components go on in the order their kinds were registered, whatever the file's order.
    const UiLayoutInstance built =
        BuildUiLayout(Read(R"({"name": "Root", "probe": {"value": 7}, "image": {}})"), nullptr);
    const Probe* probe = built.root.Get()->Find<Probe>();
    ASSERT_NE(probe, nullptr);
    // A result of 0 would mean the hook ran inside Add, before the assignment.
    EXPECT_EQ(probe->valueAtCreate, 7);
    // The file lists "probe" before "image", and the Image must be there all the same when the
    // hook runs.
    EXPECT_TRUE(probe->imageAtCreate);

    // A kind registered again replaces the engine's reader.
    bool replaced = false;
    // The flag is captured by reference, which holds because the reader calls this function only
    // within this test body, while the flag is alive.
    reader.Register("button",
                    [&replaced](JsonReader& value, const UiLayoutContext&) -> UiApply
                    {
                        // "anything" is not a button style of the theme, so the member is passed
                        // over without being looked up.
                        value.Ignore("style");
                        replaced = true;
                        return [](SceneObject&) {};
                    });
    BuildUiLayout(Read(R"({"name": "Root", "button": {"style": "anything"}})"), nullptr);
    EXPECT_TRUE(replaced);
}

TEST_F(UiLayoutTest, AnInactiveRootStaysInactive)
{
    const UiLayoutInstance built = BuildUiLayout(Read(R"({"name": "Root", "active": false})"), nullptr);
    EXPECT_FALSE(built.root.Get()->IsSelfActive());
}

// Each message has the file, the JSON path from the root and the cause, and is compared in full,
// so rewording one breaks its row. Reading stops at the first fault, which is why each row holds
// just one. Some rows show rules that are easy to miss: a layout must name a theme colour, so even
// "FF0000" is refused, and the y value 1.5 is reported at index 1 of its array.
TEST_F(UiLayoutTest, FaultsNameTheFileTheElementAndTheField)
{
    struct Case
    {
        const char* layout;
        const char* message;
    } cases[] = {
        {R"({"rect": {}})", "content/ui/Test.json: /name: missing required member"},
        {R"({"name": "R", "children": [{"name": "A", "image": {"sprite": "star"}}]})",
         "content/ui/Test.json: /children/0/image/sprite: unknown sprite \"star\""},
        {R"({"name": "R", "image": {"color": "purple"}})",
         "content/ui/Test.json: /image/color: unknown theme colour \"purple\""},
        {R"({"name": "R", "image": {"color": "FF0000"}})",
         "content/ui/Test.json: /image/color: unknown theme colour \"FF0000\""},
        {R"({"name": "R", "text": {"style": "huge"}})",
         "content/ui/Test.json: /text/style: unknown theme text style \"huge\""},
        {R"({"name": "R", "text": {"font": "serif"}})",
         "content/ui/Test.json: /text/font: unknown theme font role \"serif\""},
        {R"({"name": "R", "image": {"cornerRadius": "pill"}})",
         "content/ui/Test.json: /image/cornerRadius: unknown theme radius \"pill\""},
        {R"({"name": "R", "animator": {"controller": "bounce"}})",
         "content/ui/Test.json: /animator/controller: unknown animator controller \"bounce\""},
        {R"({"name": "R", "rect": {"size": "big"}})",
         "content/ui/Test.json: /rect/size: expected [x, y], got a string"},
        {R"({"name": "R", "rect": {"anchorLow": [0, 1.5]}})",
         "content/ui/Test.json: /rect/anchorLow/1: 1.5 is out of range [0, 1]"},
        {R"({"name": "R", "rect": {"anchorLow": [0.6, 0], "anchorHigh": [0.4, 1]}})",
         "content/ui/Test.json: /rect/anchorHigh: lies below or left of anchorLow"},
        {R"({"name": "R", "image": {"fillFraction": 2}})",
         "content/ui/Test.json: /image/fillFraction: 2 is out of range [0, 1]"},
        {R"({"name": "R", "image": {"type": "tiled"}})",
         "content/ui/Test.json: /image/type: unknown value \"tiled\" (expected one of simple, filled, "
         "sliced)"},
        {R"({"name": "R", "canvasGroup": {"interactable": "yes"}})",
         "content/ui/Test.json: /canvasGroup/interactable: expected true or false, got a string"},
        {R"({"name": "R", "imgae": {}})",
         "content/ui/Test.json: /imgae: unknown member \"imgae\" (no such element field or component)"},
        {R"({"name": "R", "children": [{"name": "A"}, {"name": "A"}]})",
         "content/ui/Test.json: /children/1/name: another child of \"R\" is called \"A\""},
        {R"({"name": "R", "children": {"name": "A"}})",
         "content/ui/Test.json: /children: expected an array, got an object"},
        {R"({"name": "R", "joystick": {"mode": "fixed"}})",
         "content/ui/Test.json: /joystick/background: the stick needs its ring: the path of an element below "
         "this one"},
        {R"({"name": "R", "joystick": {"background": "Ring"}})",
         "content/ui/Test.json: /joystick/background: no element \"Ring\" below this one"},
        {R"({"name": "R", "textField": {"maxLength": 16}})",
         "content/ui/Test.json: /textField/text: the field needs its label: the path of an element below "
         "this "
         "one"},
        {R"({"name": "R", "textField": {"text": "Label", "maxLength": -1}, "children": [{"name": "Label"}]})",
         "content/ui/Test.json: /textField/maxLength: -1 is out of range [0, 1000]"},
        {R"({"name": "R", "grid": {"cellSize": [0, 100]}})",
         "content/ui/Test.json: /grid/cellSize: a cell must be wider and taller than 0"},
        {R"({"name": "R", "row": {"childAlignment": "middle"}})",
         "content/ui/Test.json: /row/childAlignment: unknown value \"middle\" (expected one of upperLeft, "
         "upperCenter, upperRight, middleLeft, middleCenter, middleRight, lowerLeft, lowerCenter, "
         "lowerRight)"},
        {R"({"name": "R", "column": {"padding": [1, 2]}})",
         "content/ui/Test.json: /column/padding: needs at least 4 elements, found 2"},
        {R"({"name": "R", "rect": {"scale": [1]}})",
         "content/ui/Test.json: /rect/scale: expected [x, y], got an array of 1"},
    };
    for (const Case& c : cases)
    {
        try
        {
            // Only reading happens here, so even a path to an element that does not exist, such as
            // the joystick's "Ring", has to be noticed before anything is built.
            Read(c.layout);
            // Reached only when Read returned normally. The failure is recorded without leaving
            // the loop, so the remaining rows still run.
            ADD_FAILURE() << "no error for " << c.layout;
        }
        catch (const ContentError& error)
        {
            EXPECT_EQ(std::string(error.what()), c.message) << c.layout;
        }
    }
}

// Fonts, colours, radii and text styles used inside a style must exist in the same theme. Each row
// defines just enough for the reader to reach the one bad entry, as with the "sea" fill in front
// of an unknown edge "sand".
TEST(UiThemeTest, StylesMayOnlyNameWhatTheThemeHas)
{
    struct Case
    {
        const char* theme;
        const char* message;
    } cases[] = {
        {R"({"palette": {"sea": "nope"}})", "/palette/sea"},
        {R"({"fonts": {"display": ""}})", "/fonts/display"},
        {R"({"fonts": {"body": "B"}, "textStyles": {"t": {"font": "display", "size": 10}}})",
         "content/ui/theme.json: /textStyles/t/font: unknown font role \"display\""},
        {R"({"fonts": {"body": "B"}, "textStyles": {"t": {"font": "body"}}})",
         "content/ui/theme.json: /textStyles/t/size: missing required member"},
        {R"({"palette": {"sea": "112233"}, "buttonStyles": {"b": {"fill": "sea", "edge": "sand"}}})",
         "content/ui/theme.json: /buttonStyles/b/edge: unknown theme colour \"sand\""},
        {R"({"palette": {"sea": "112233"}, "buttonStyles": {"b": {"fill": "sea", "textStyle": "label"}}})",
         "content/ui/theme.json: /buttonStyles/b/textStyle: unknown text style \"label\""},
        {R"({"palette": {"sea": "112233"}, "buttonStyles": {"b": {"fill": "sea", "radius": "pill"}}})",
         "content/ui/theme.json: /buttonStyles/b/radius: unknown theme radius \"pill\""},
        {R"({"buttonStyles": {"b": {}}})",
         "content/ui/theme.json: /buttonStyles/b/fill: missing required member"},
    };
    for (const Case& c : cases)
    {
        try
        {
            ReadUiTheme(ParseJsonContent(c.theme, "content/ui/theme.json"));
            ADD_FAILURE() << "no error for " << c.theme;
        }
        catch (const ContentError& error)
        {
            // A substring search, because the first two rows give only the JSON path and leave the
            // wording of the cause open.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << error.what() << " for " << c.theme;
        }
    }
}

} // namespace
