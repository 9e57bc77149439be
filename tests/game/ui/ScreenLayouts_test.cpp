/*
 * Drives the screen layouts from JSON to live objects, and checks both the layouts the game ships
 * and small ones written inline. The shipped ones are loaded under a canvas, laid out at three
 * screen sizes and measured with their scale applied, so a misplaced control shows up as numbers.
 * The inline ones go through the fixture's reader with a fixed theme, then are built, bound to
 * fields and tuned, and their error texts are compared word for word. Screen size, canvas scale
 * and content folder are set through static calls, so the tests that change them also set them
 * again at their end.
 */
#include "game/ui/ScreenLayouts.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Pointer.h"
#include "game/app/GameConfig.h"
#include "game/art/GameArt.h"
#include "game/screens/ScreenComponentReaders.h"
#include "game/ui/PushButton.h"
#include "game/ui/SafeArea.h"
#include "game/ui/ScaleToFit.h"
#include "game/ui/WideLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace Orvane;

namespace
{
// The inline layouts can use only the names defined here, and expected values are looked up in it
// or copied from it. Changing the button size of 72, the edge height of 16 or the radius of 40
// therefore means changing the numbers in the tests that check them.
constexpr const char* kTheme = R"({
  "palette": {"leaf": "5BCB3A", "leafEdge": "3A9422", "coral": "FF6F5E", "white": "FFFFFF", "ink": "1D2433",
              "grey": "A7B0BC", "greyEdge": "7A8390"},
  "fonts": {"display": "Display Font", "body": "Body Font"},
  "radii": {"button": 40},
  "textStyles": {"button": {"font": "display", "size": 72, "color": "white"},
                 "body": {"font": "body", "size": 40, "color": "ink"}},
  "buttonStyles": {"primary": {"fill": "leaf", "edge": "leafEdge", "edgeHeight": 16, "radius": "button",
                               "textStyle": "button"},
                   "disabled": {"fill": "grey", "edge": "greyEdge", "edgeHeight": 10, "radius": "button",
                                "textStyle": "button"}}
})";

// Gives each test its own runtime with one loaded scene. The scene's builder does nothing, so
// whatever a test measures or collects comes from what that test created.
class ScreenLayoutsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before a shipped layout is read, because those layouts refer to the sprites
        // by name.
        RegisterGameArt(); // the game's sprites, which the shipped layouts name
        runtime.RegisterScene("S", [](Engine::Scene&) {});
        runtime.LoadScene("S");
        runtime.FlushSceneLoad();
    }

    // Reads one layout against the fixed theme without touching the content folder. The file name
    // is only a label here: it is what the error messages begin with, which is why the expected
    // texts start with content/ui/Panel.json. Faults in the theme references or the button
    // settings are thrown from this call, before any screen is built.
    static ScreenLayouts FromText(const std::string& layout,
                                  const std::string& file = "content/ui/Panel.json")
    {
        return ScreenLayouts::Read(
            Engine::ReadUiTheme(Engine::ParseJsonContent(kTheme, "content/ui/theme.json")), {},
            {Engine::ParseJsonContent(layout, file)});
    }

    Engine::Runtime runtime;
};

/// A screen component with design fields of the usual kinds.
class SamplePanel : public Engine::Component
{
public:
    // These names matter, as the binding test uses the same strings as element names. The four
    // types cover a button, a text, a bare object and an image, and the last has no element in
    // that test's layout, so it shows what an absent optional field looks like.
    Engine::Ref<PushButton> m_startBtn;
    Engine::Ref<Engine::Text> m_title;
    Engine::Ref<Engine::SceneObject> m_badge;
    Engine::Ref<Engine::Image> m_missing;
};

/// Lays a loaded screen out for the current screen size as a frame would: the safe areas and the wide
/// placements follow the screen, the layout groups place their children, then the blocks that scale to
/// their room take their scale.
void LayOut(Engine::Runtime& runtime, const ScreenLayout& layout)
{
    // Safe areas and wide placements go first because they set the room that the layout groups
    // then divide. Every entry is dereferenced without a null check, so the layout's objects must
    // still be alive when this is called.
    for (const Engine::UiLayoutInstance::Entry& entry : layout.instance().elements)
    {
        if (auto* safe = entry.object.Get()->Find<SafeArea>())
        {
            safe->Apply();
        }
        if (auto* wide = entry.object.Get()->Find<WideLayout>())
        {
            wide->Apply();
        }
    }
    // The same built screen is laid out again for each size, so everything is marked dirty to keep
    // places worked out for the previous size from being reused.
    Engine::LayoutSystem::Of(runtime).MarkAllDirty();
    Engine::LayoutSystem::Of(runtime).Run();
    // A second pass is needed, since a block can be scaled to its room only once the groups have
    // given it and its surroundings their sizes.
    for (const Engine::UiLayoutInstance::Entry& entry : layout.instance().elements)
    {
        if (auto* fit = entry.object.Get()->Find<ScaleToFit>())
        {
            fit->Apply();
        }
    }
}

/// Where an element lands on screen with its own and its ancestors' scale: the bounds of its corners.
Engine::Rect PlacedRect(const Engine::RectTransform& rect)
{
    // Mapping the four corners, and not just two, keeps the result right when the placement turns
    // the element. A rect from (10, 20) to (110, 60) turned a quarter counter-clockwise about the
    // origin has corners from (-60, 10) to (-20, 110), so the result is 40 wide and 100 high.
    const Engine::Rect r = rect.ScreenRect();
    const Engine::CanvasPlacement placement = rect.ScreenPlacement();
    // Both start far outside any screen coordinate and on the wrong side, so the first corner
    // replaces them whatever its value.
    Engine::Vector2 low{1e9f, 1e9f};
    Engine::Vector2 high{-1e9f, -1e9f};
    for (const Engine::Vector2 corner :
         {Engine::Vector2{r.x, r.y}, Engine::Vector2{r.x + r.width, r.y},
          Engine::Vector2{r.x, r.y + r.height}, Engine::Vector2{r.x + r.width, r.y + r.height}})
    {
        const Engine::Vector2 p = placement.Apply(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return Engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

// Builds each shipped screen once and lays it out at a small 16:9 size, a tall phone and a tablet.
// At each size every drawn item must have a real size and stay on the screen, and no two active
// buttons may share any area.
TEST_F(ScreenLayoutsTest, ShippedLayoutsFitEveryScreenAndTheirButtonsNeverOverlap)
{
    const ScreenLayouts screens = ScreenLayouts::LoadFromContent(RegisterScreenComponentReaders);
    // The loop further down takes its names from the loaded set, so a screen that went missing
    // would simply not be tested. Naming the expected screens here turns that into a failure.
    for (const char* screen :
         {"MainPanel", "GamePanel", "MoneyTopCanvas", "LosePopup", "LeaveGamePopup", "ChestRoomPanel",
          "VIPTiersPopup", "NoAdsPurchasedPopup", "RestorePurchasePopup", "ProcessingPopup"})
    {
        ASSERT_NE(screens.Find(screen), nullptr) << screen;
    }
    const Engine::Vector2 sizes[] = {{540.0f, 960.0f}, {1080.0f, 2340.0f}, {1536.0f, 2048.0f}};
    for (const std::string& name : screens.Names())
    {
        // Each screen gets a canvas of its own, because the item collection below looks through
        // the whole runtime and would otherwise mix screens.
        auto* canvas = Engine::SceneObject::Create("Canvas");
        canvas->Add<Engine::RectTransform>();
        canvas->Add<Engine::Canvas>();
        const ScreenLayout layout = screens.Load(name, &canvas->transform());
        for (const Engine::Vector2& size : sizes)
        {
            const std::string where = name + " at " + std::to_string(static_cast<int>(size.x)) + "x" +
                                      std::to_string(static_cast<int>(size.y));
            Engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
            // The factor weighs the width and height ratios against a 1080 by 1920 design. At
            // 540x960 both ratios are 0.5, at 1080x2340 they are 1 and about 1.22, and at
            // 1536x2048 about 1.42 and 1.07, so the three sizes cover an even fit, a height
            // surplus and a width surplus.
            Engine::CanvasScale::SetFactor(Engine::CanvasScaling::ScaleFor(size, {1080.0f, 1920.0f}, 0.5f));
            const Engine::Rect screen{0.0f, 0.0f, size.x, size.y};
            // Measured as the player sees it.
            LayOut(runtime, layout);
            const std::vector<Engine::CanvasItem> items = Engine::CollectCanvasItems(runtime);
            // Without this check a screen that draws nothing would pass, as the loop over its
            // items would have nothing to look at.
            EXPECT_FALSE(items.empty()) << where;
            for (const Engine::CanvasItem& item : items)
            {
                const Engine::Rect& r = item.rect;
                const float slack = 0.01f;
                // The slack of a hundredth of a pixel only absorbs float rounding at the edges. An
                // item with no width or height fails too, which catches a graphic that the layout
                // has squeezed away.
                EXPECT_TRUE(r.width > 0.0f && r.height > 0.0f && r.x >= -slack && r.y >= -slack &&
                            r.x + r.width <= size.x + slack && r.y + r.height <= size.y + slack)
                    << where << ": " << item.graphic->sceneObject().Name() << " at " << r.x << "," << r.y
                    << " " << r.width << "x" << r.height << " leaves the screen " << screen.width;
            }
            std::vector<const Engine::UiLayoutInstance::Entry*> buttons;
            for (const Engine::UiLayoutInstance::Entry& entry : layout.instance().elements)
            {
                // Only buttons active right after loading count here. Buttons that a screen shows
                // later may share a place with one that they replace.
                if (entry.object.Get()->IsActive() && entry.object.Get()->Find<PushButton>())
                {
                    buttons.push_back(&entry);
                }
            }
            for (std::size_t i = 0; i < buttons.size(); ++i)
            {
                // Starting after i compares each pair once and never a button with itself: three
                // buttons give the pairs 0-1, 0-2 and 1-2.
                for (std::size_t j = i + 1; j < buttons.size(); ++j)
                {
                    const Engine::Rect a =
                        PlacedRect(*buttons[i]->object.Get()->Find<Engine::RectTransform>());
                    const Engine::Rect b =
                        PlacedRect(*buttons[j]->object.Get()->Find<Engine::RectTransform>());
                    EXPECT_FALSE(a.Overlaps(b))
                        << where << ": " << buttons[i]->namePath << " overlaps " << buttons[j]->namePath;
                }
            }
        }
        // The canvas is destroyed and a frame run before the next screen is built, so the old
        // graphics are gone when the next screen's items are collected.
        Engine::Destroy(canvas);
        runtime.Frame(0.0);
    }
    // The size and factor outlive this test, so they are set to a matching pair: 540 is half of
    // 1080 and 960 is half of 1920, which gives 0.5.
    Engine::Screen::SetSize(540, 960);
    Engine::CanvasScale::SetFactor(0.5f);
}

// What the player reads and presses stays clear of the notch and the home bar, and no label is drawn
// over another: every visible button and label of every screen lies inside the shipped safe area, and
// no two visible labels (icon glyphs aside) cover each other, at a 16:9 phone, a tall phone and a tablet.
TEST_F(ScreenLayoutsTest, ControlsStayInTheSafeAreaAndLabelsNeverOverlap)
{
    const ScreenLayouts screens = ScreenLayouts::LoadFromContent(RegisterScreenComponentReaders);
    // The insets come from the shipped configuration, so changing them there moves the limits
    // checked here as well.
    const GameConfig::UISettings shipped = GameConfig::LoadFromContent().ui;
    const Engine::Vector2 sizes[] = {{540.0f, 960.0f}, {1080.0f, 2340.0f}, {1536.0f, 2048.0f}};
    for (const std::string& name : screens.Names())
    {
        auto* canvas = Engine::SceneObject::Create("Canvas");
        canvas->Add<Engine::RectTransform>();
        canvas->Add<Engine::Canvas>();
        const ScreenLayout layout = screens.Load(name, &canvas->transform());
        for (const Engine::Vector2& size : sizes)
        {
            const std::string where = name + " at " + std::to_string(static_cast<int>(size.x)) + "x" +
                                      std::to_string(static_cast<int>(size.y));
            Engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
            Engine::CanvasScale::SetFactor(Engine::CanvasScaling::ScaleFor(size, {1080.0f, 1920.0f}, 0.5f));
            LayOut(runtime, layout);
            // Computed straight from the settings and the size instead of being read from an
            // element, so a screen whose content does not follow the safe area is caught. With
            // bands of 0.04 below and 0.05 above, a 2340 high screen would allow heights from 93.6
            // to 2223.
            const Engine::Rect area = SafeAreaOf(shipped, size);
            // Half a pixel is allowed here, since the rects have been through scaling and
            // differences below that cannot be noticed.
            const float slack = 0.5f;
            const auto inside = [&](const Engine::Rect& r)
            {
                return r.x >= area.x - slack && r.y >= area.y - slack &&
                       r.x + r.width <= area.x + area.width + slack &&
                       r.y + r.height <= area.y + area.height + slack;
            };
            // Cuts the numbers to whole pixels for the message. A rect that misses by less than
            // one pixel can therefore print the same edge as the area it leaves.
            const auto describe = [](const Engine::Rect& r)
            {
                return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) +
                       " " + std::to_string(static_cast<int>(r.width)) + "x" +
                       std::to_string(static_cast<int>(r.height));
            };
            std::vector<std::pair<std::string, Engine::Rect>> labels;
            for (const Engine::UiLayoutInstance::Entry& entry : layout.instance().elements)
            {
                // Controls that a screen shows later (a decline button, a continue button) count too:
                // their place is authored all the same.
                Engine::SceneObject* object = entry.object.Get();
                // Measured for inactive elements too, with the scale of the element and its
                // ancestors included. Every element of a layout is expected to have a
                // RectTransform, as the result of the search is used unchecked.
                const Engine::Rect r = PlacedRect(*object->Find<Engine::RectTransform>());
                const auto* text = object->Find<Engine::Text>();
                const bool pressed = object->Find<PushButton>() != nullptr;
                // A text that is empty or fully transparent shows nothing to read, so its box may
                // lie anywhere unless the element is also a button.
                const bool read = text && !text->text.empty() && text->color.a > 0.0f;
                // Elements without an area are passed over here, as they have no place to compare;
                // a drawn item with no area is what the other layout test reports.
                if ((pressed || read) && r.width > 0.0f && r.height > 0.0f)
                {
                    EXPECT_TRUE(inside(r)) << where << ": " << entry.namePath << " at " << describe(r)
                                           << " leaves the safe area " << describe(area);
                }
                // The overlap check is narrower than the safe area check: it takes only active
                // texts and leaves out the icon font, whose glyphs are often meant to sit on or
                // beside a label. The path is kept with the rect so that a failure can name both
                // labels.
                if (read && object->IsActive() && text->font != "icons" && r.width > 0.0f && r.height > 0.0f)
                {
                    labels.emplace_back(entry.namePath, r);
                }
            }
            // Parts of a screen that take one place in turn, never together: the win panel's item gauge
            // fills and goes before its collect buttons come up.
            const auto inTurn = [](const std::string& a, const std::string& b)
            {
                // The slashes on both sides make the part match a whole step of the path, and only
                // for elements below it. Two labels under the same part are still compared; only
                // one label from each part, in either order, is let through.
                const auto under = [](const std::string& path, const char* part)
                { return path.find(part) != std::string::npos; };
                const char* gauge = "/m_itemUnlockGaugeMoveAndFade/";
                const char* buttons = "/m_btnContainerMove/";
                return (under(a, gauge) && under(b, buttons)) || (under(a, buttons) && under(b, gauge));
            };
            for (std::size_t i = 0; i < labels.size(); ++i)
            {
                for (std::size_t j = i + 1; j < labels.size(); ++j)
                {
                    if (inTurn(labels[i].first, labels[j].first))
                    {
                        continue;
                    }
                    EXPECT_FALSE(labels[i].second.Overlaps(labels[j].second))
                        << where << ": the label " << labels[i].first << " at " << describe(labels[i].second)
                        << " overlaps " << labels[j].first << " at " << describe(labels[j].second);
                }
            }
        }
        Engine::Destroy(canvas);
        runtime.Frame(0.0);
    }
    Engine::Screen::SetSize(540, 960);
    Engine::CanvasScale::SetFactor(0.5f);
}

// Follows a button style from the theme down to the image, the kept style and the labels, and
// checks at each level that a value written on the element itself wins over the style.
TEST_F(ScreenLayoutsTest, AButtonTakesItsThemeStyleAndItsLabels)
{
    // Each child of Play stands for one case: Label names nothing and takes the whole button
    // style, Hint names another style, Small overrides only the size and Glyph only the font. Far
    // lies one level deeper, and Veil is an inactive part that must still be found.
    const ScreenLayouts screens = FromText(R"({"name": "Panel", "children": [
      {"name": "Play", "image": {}, "button": {"style": "primary", "bounceOnClick": true, "interactable": false,
                                             "parts": {"blackVeil": "Veil", "notificationText": "Deep/Far"}},
       "children": [{"name": "Label", "text": {"text": "PLAY"}},
                    {"name": "Hint", "text": {"text": "tap", "style": "body"}},
                    {"name": "Small", "text": {"text": "x2", "size": 30}},
                    {"name": "Glyph", "text": {"text": "*", "font": "body"}},
                    {"name": "Deep", "children": [{"name": "Far", "text": {"text": "no"}}]},
                    {"name": "Veil", "active": false}]},
      {"name": "Quit", "image": {"color": "coral"}, "button": {"style": "primary"}}]})");
    const ScreenLayout layout = screens.Load("Panel", nullptr);
    const Engine::UiTheme& theme = screens.theme();

    Engine::SceneObject* play = layout.instance().Find("Play");
    auto* button = play->Find<PushButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->m_bounceOnClick);
    EXPECT_FALSE(button->m_isInteractable);
    EXPECT_FALSE(button->isInteractable());
    EXPECT_EQ(play->Find<Engine::Image>()->color, theme.palette.at("leaf"));
    // The resolved style is kept on the element next to the drawn image: names such as leafEdge
    // and button have already become a colour and a radius of 40.
    const auto* kept = play->Find<Engine::UiElementStyle>();
    EXPECT_EQ(kept->buttonStyle, "primary");
    EXPECT_EQ(kept->edgeColor, theme.palette.at("leafEdge"));
    EXPECT_FLOAT_EQ(kept->edgeHeight, 16.0f);
    EXPECT_FLOAT_EQ(kept->cornerRadius, 40.0f);
    // The canvas draws it as a rounded button standing on its darker lower edge.
    const Engine::Image* face = play->Find<Engine::Image>();
    EXPECT_FLOAT_EQ(face->cornerRadius, 40.0f);
    EXPECT_EQ(face->shadowColor, theme.palette.at("leafEdge"));
    // The edge height of 16 becomes a hard shadow moved 16 down, which is negative because y grows
    // upwards. Any softness would blur the edge that makes the button look raised.
    EXPECT_EQ(face->shadowOffset, (Engine::Vector2{0.0f, -16.0f}));
    EXPECT_FLOAT_EQ(face->shadowSoftness, 0.0f);

    // The labels right under it are its texts; one naming its own style keeps it.
    ASSERT_EQ(button->m_texts.size(), 4u);
    // The four texts are Label, Hint, Small and Glyph. Far is not one of them because it is not a
    // direct child, and the button's own text is that of the first label.
    EXPECT_EQ(button->Text(), "PLAY");
    const Engine::Text* label = layout.instance().Find("Label")->Find<Engine::Text>();
    EXPECT_FLOAT_EQ(label->fontSize, 72.0f);
    EXPECT_EQ(label->color, theme.palette.at("white"));
    // The style names the font by its role, display, and both the kept style and the text must
    // hold the font name that the theme gives for that role.
    EXPECT_EQ(layout.instance().Find("Label")->Find<Engine::UiElementStyle>()->font, "Display Font");
    EXPECT_EQ(layout.instance().Find("Label")->Find<Engine::Text>()->font, "Display Font");
    EXPECT_EQ(layout.instance().Find("Glyph")->Find<Engine::Text>()->font, "Body Font")
        << "its own font wins";
    EXPECT_EQ(layout.instance().Find("Hint")->Find<Engine::Text>()->color, theme.palette.at("ink"));
    const Engine::Text* small = layout.instance().Find("Small")->Find<Engine::Text>();
    EXPECT_FLOAT_EQ(small->fontSize, 30.0f) << "its own size wins";
    EXPECT_EQ(small->color, theme.palette.at("white")) << "the style gives the rest";
    // The button's style does not reach this text, since it is not directly under the button. Its
    // size of 36 is neither the style's 72 nor the 40 of the body style.
    EXPECT_FLOAT_EQ(layout.instance().Find("Far")->Find<Engine::Text>()->fontSize, 36.0f);

    // Parts are found by their path below the button.
    EXPECT_EQ(button->m_blackVeilObject.Get(), layout.instance().Find("Veil"));
    // The slash path Deep/Far reaches a grandchild, and the field receives the Text on that
    // element, while the veil field takes the object itself.
    EXPECT_EQ(button->m_notificationText.Get(), layout.instance().Find("Far")->Find<Engine::Text>());
    // A part that the layout does not name stays null and is no error.
    EXPECT_EQ(button->m_fadeGroup.Get(), nullptr);

    // An image naming its own colour keeps it over the style's fill.
    EXPECT_EQ(layout.instance().Find("Quit")->Find<Engine::Image>()->color, theme.palette.at("coral"));
}

// A button that cannot be pressed shows it with its whole body, not only a dimmed label: it takes the
// disabled style's face and edge while it is off and its own colours again once it is on.
TEST_F(ScreenLayoutsTest, AButtonWithADisabledStyleGreysItsBodyWhileItCannotBePressed)
{
    // Plain differs from Buy only in having no disabled style, so it shows that the greying comes
    // from that setting and not from being switched off.
    const ScreenLayouts screens = FromText(R"({"name": "Panel", "children": [
      {"name": "Buy", "image": {}, "button": {"style": "primary", "disabledStyle": "disabled"},
       "children": [{"name": "Label", "text": {"text": "BUY"}}]},
      {"name": "Plain", "image": {}, "button": {"style": "primary"}}]})");
    auto* canvas = Engine::SceneObject::Create("Canvas");
    canvas->Add<Engine::RectTransform>();
    canvas->Add<Engine::Canvas>();
    const ScreenLayout layout = screens.Load("Panel", &canvas->transform());
    const auto& palette = screens.theme().palette;
    auto* buy = layout.instance().Find("Buy")->Find<PushButton>();
    auto* plain = layout.instance().Find("Plain")->Find<PushButton>();
    const Engine::Image* face = buy->sceneObject().Find<Engine::Image>();
    EXPECT_EQ(face->color, palette.at("leaf"));
    // The second round shows that the button's own colours survive a full cycle. Had the first one
    // overwritten them with grey, the face would not be leaf again at the end.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round == 0 ? "first time off" : "off again");
        buy->SetIsInteractable(false);
        plain->SetIsInteractable(false);
        EXPECT_EQ(face->color, palette.at("grey"));
        EXPECT_EQ(face->shadowColor, palette.at("greyEdge"));
        EXPECT_EQ(plain->sceneObject().Find<Engine::Image>()->color, palette.at("leaf"))
            << "a button without a disabled style keeps its colours";
        // Switching off a button that is already off must change nothing. If the second call
        // stored the current colours as the button's own, it would store grey, and switching on
        // would bring grey back instead of leaf.
        buy->SetIsInteractable(false);
        buy->SetIsInteractable(true);
        EXPECT_EQ(face->color, palette.at("leaf"));
        EXPECT_EQ(face->shadowColor, palette.at("leafEdge"));
    }
    Engine::Destroy(canvas);
}

// Binding goes by element name at any depth, and the component searched for follows from the type
// of the field.
TEST_F(ScreenLayoutsTest, FieldsBindByElementName)
{
    const ScreenLayouts screens = FromText(R"({"name": "Panel", "children": [
      {"name": "m_startBtn", "image": {}, "button": {"style": "primary"}},
      {"name": "Header", "children": [{"name": "m_title", "text": {"text": "Hi"}}]},
      {"name": "m_badge", "active": false},
      {"name": "m_keyImgArray", "children": [{"name": "Key0", "image": {}}, {"name": "Key1", "image": {}},
                                             {"name": "Key2", "image": {}}]}]})");
    // The object that receives the layout has another name than the layout itself, so the lookups
    // below cannot depend on the two being equal.
    auto* object = Engine::SceneObject::Create("MainPanel");
    auto* panel = object->Add<SamplePanel>();
    const ScreenLayout layout = screens.Load("Panel", &object->transform());
    EXPECT_EQ(layout.root()->transform().parent(), &object->transform());

    EXPECT_TRUE(layout.Bind("m_startBtn", panel->m_startBtn));
    // The title lies under Header, yet its bare name is enough because no other element has it.
    EXPECT_TRUE(layout.Bind("m_title", panel->m_title));
    // A field for a plain object takes the element itself, with no component needed, and an
    // inactive element is found like any other.
    EXPECT_TRUE(layout.Bind("m_badge", panel->m_badge));
    // With an optional binding an absent element gives false and leaves the field null; without
    // that argument the same call would throw.
    EXPECT_FALSE(layout.Bind("m_missing", panel->m_missing, Binding::Optional));
    EXPECT_EQ(panel->m_startBtn.Get(), layout.instance().Find("m_startBtn")->Find<PushButton>());
    EXPECT_EQ(panel->m_title.Get()->text, "Hi");
    EXPECT_FALSE(panel->m_badge.Get()->IsSelfActive());
    EXPECT_EQ(panel->m_missing.Get(), nullptr);

    std::vector<Engine::Ref<Engine::Image>> keys;
    // A list is bound by the name of its parent, and its entries are that parent's children in the
    // order of the file.
    ASSERT_TRUE(layout.BindList("m_keyImgArray", keys));
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[2].Get(), layout.instance().Find("Key2")->Find<Engine::Image>()) << "children in order";
    // The list still holds three entries from the call above. A missing optional list has to empty
    // it, so that a caller never works with entries from an earlier binding.
    EXPECT_FALSE(layout.BindList("m_lockImgArray", keys, Binding::Optional));
    EXPECT_TRUE(keys.empty());
}

TEST_F(ScreenLayoutsTest, FaultsNameTheFileTheElementAndTheField)
{
    // The positions matter, since the messages give places such as /children/2 counted from zero.
    // Label occurs twice, m_title has an image but no text, and the second child of m_keys has a
    // text instead of an image.
    const char* layoutText = R"({"name": "Panel", "children": [
      {"name": "A", "children": [{"name": "Label", "text": {}}]},
      {"name": "B", "children": [{"name": "Label", "text": {}}]},
      {"name": "m_title", "image": {}},
      {"name": "m_keys", "children": [{"name": "Key0", "image": {}}, {"name": "Key1", "text": {}}]}]})";
    const ScreenLayouts screens = FromText(layoutText);
    const ScreenLayout layout = screens.Load("Panel", nullptr);
    // The message is the complete error text. An empty one marks the case that must not fail,
    // which reports its success by throwing an int.
    struct Case
    {
        std::function<void()> bind;
        const char* message;
    } cases[] = {
        {[&]
         {
             Engine::Ref<PushButton> f;
             layout.Bind("m_startBtn", f);
         },
         "content/ui/Panel.json: missing required element \"m_startBtn\" (a button) under Panel"},
        {[&]
         {
             Engine::Ref<Engine::Text> f;
             layout.Bind("m_title", f);
         },
         "content/ui/Panel.json: /children/2: element \"Panel/m_title\" has no Text for the field m_title"},
        {[&]
         {
             // The element exists but lacks the component, and an optional binding accepts that as
             // well. The throw is reached only if Bind returned; a content error would land in the
             // other handler and be compared with the empty text.
             Engine::Ref<Engine::Text> f;
             layout.Bind("m_title", f, Binding::Optional);
             throw 0;
         },
         ""},
        {[&]
         {
             // A bare name that fits two elements is refused instead of quietly taking the first.
             // The path B/Label, tried at the end of this test, picks one of them.
             Engine::Ref<Engine::Text> f;
             layout.Bind("Label", f);
         },
         "content/ui/Panel.json: \"Label\" names 2 elements; give the path below the root"},
        {[&]
         {
             // Each child of a list must have the component. Key0 passes, so the message points at
             // index 1 and gives the full path of Key1.
             std::vector<Engine::Ref<Engine::Image>> f;
             layout.BindList("m_keys", f);
         },
         "content/ui/Panel.json: /children/3/children/1: element \"Panel/m_keys/Key1\" has no Image for the "
         "field m_keys"},
        {[&]
         {
             std::vector<Engine::Ref<Engine::Image>> f;
             layout.BindList("m_locks", f);
         },
         "content/ui/Panel.json: missing required element \"m_locks\" (a list) under Panel"},
        {[&] { screens.Load("Shop", nullptr); }, "content/ui/Shop.json: no layout for the screen Shop"},
        {[&] { FromText(R"({"name": "P", "button": {"style": "huge"}})"); },
         "content/ui/Panel.json: /button/style: unknown theme button style \"huge\""},
        {[&] {
             // Only a child named V exists, so the part cannot be found. This shows up while
             // reading the layout, before any screen is loaded.
             FromText(
                 R"({"name": "P", "button": {"parts": {"blackVeil": "Veil"}}, "children": [{"name": "V"}]})");
         },
         "content/ui/Panel.json: /button/parts/blackVeil: no element \"Veil\" below this one"},
        {[&] { FromText(R"({"name": "P", "button": {"disabledStyle": "faded"}})"); },
         "content/ui/Panel.json: /button/disabledStyle: unknown theme button style \"faded\""},
        {[&] { FromText(R"({"name": "P", "button": {"holdDelay": -1}})"); },
         "content/ui/Panel.json: /button/holdDelay: -1 is out of range [0, 60]"},
        {[&] { FromText(R"({"name": "P", "button": {"bounceOnClick": 1}})"); },
         "content/ui/Panel.json: /button/bounceOnClick: expected true or false, got an integer"},
    };
    for (const Case& c : cases)
    {
        try
        {
            c.bind();
            // Reached only when the call returned normally, so a case that stops reporting its
            // fault fails here instead of passing unnoticed.
            ADD_FAILURE() << "no error, expected " << c.message;
        }
        catch (const Engine::ContentError& error)
        {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        catch (int)
        {
            // An int is right only for the case with the empty message; from any other case its
            // non-empty text makes this comparison fail.
            EXPECT_STREQ(c.message, "") << "an optional field without its component is no error";
        }
    }
    Engine::Ref<Engine::Text> label;
    EXPECT_TRUE(layout.Bind("B/Label", label)) << "a path picks one of the repeated names";
}

// A builder's tuning comes from the layout: the root's values and an element's own, of each kind a screen
// sets (a switch, a count, seconds, a speed, a palette colour).
TEST_F(ScreenLayoutsTest, TuningValuesComeFromTheLayout)
{
    const ScreenLayouts screens = FromText(R"({"name": "Panel",
      "tuning": {"m_show": true, "m_count": 6, "m_delay": 0.6, "m_speed": [0, 24, 0], "m_onColor": "leaf"},
      "children": [{"name": "m_pages", "tuning": {"dotSize": 26}}]})");
    const ScreenLayout layout = screens.Load("Panel", nullptr);
    // The starting values differ from those in the layout, so a call that left its variable alone
    // would be noticed: the count, for example, must go from 10 to 6.
    bool show = false;
    int count = 10;
    float delay = 0.0f;
    float dotSize = 0.0f;
    Engine::Vector3 speed;
    Engine::Color onColor;
    layout.Tune("m_show", show);
    // The two numbers after the variable are the accepted range with its ends included, so 6
    // passes between 1 and 100.
    layout.Tune("m_count", count, 1, 100);
    layout.Tune("m_delay", delay, 0.0f, 60.0f);
    layout.Tune("m_speed", speed);
    layout.Tune("m_onColor", onColor);
    // Takes the element first and then the key, which lets an element below the root have tuning
    // of its own, separate from the root's values.
    layout.TuneAt("m_pages", "dotSize", dotSize);
    EXPECT_TRUE(show);
    EXPECT_EQ(count, 6);
    // Compared exactly on purpose. The decimal 0.6 has no exact binary form, so the value read
    // from the text must round to the very float that the literal gives.
    EXPECT_EQ(delay, 0.6f) << "the same float as the code's 0.6f";
    EXPECT_EQ(speed, (Engine::Vector3{0.0f, 24.0f, 0.0f}));
    EXPECT_EQ(onColor, screens.theme().palette.at("leaf"));
    EXPECT_EQ(dotSize, 26.0f);
}

TEST_F(ScreenLayoutsTest, AMissingOrUnfitTuningValueIsAContentErrorNamingIt)
{
    // The values are present but each is unfit in its own way: below the range, a fraction for a
    // count, a colour outside the palette and a string for a switch. The child Plain has no tuning
    // at all.
    const ScreenLayouts screens = FromText(R"({"name": "Panel",
      "tuning": {"m_delay": -1, "m_count": 1.5, "m_onColor": "mauve", "m_flag": "yes"},
      "children": [{"name": "Plain"}, {"name": "m_pages", "tuning": {"dotSize": 26}}]})");
    const ScreenLayout layout = screens.Load("Panel", nullptr);
    // Covers a root without any tuning object, which must give the same missing value message as
    // an object that lacks the key. The ScreenLayouts it comes from is a temporary gone after this
    // statement, so the loaded layout is used on its own.
    const ScreenLayout untuned = FromText(R"({"name": "Panel"})").Load("Panel", nullptr);
    float number = 0.0f;
    int count = 0;
    bool flag = false;
    Engine::Color color;
    // Values of the wrong kind are refused, not converted: 1.5 is not cut to 1 for a count. The
    // final case fails already while the layout is read, since tuning must be an object.
    struct Case
    {
        std::function<void()> tune;
        const char* message;
    } cases[] = {
        {[&] { layout.Tune("m_speed", number); },
         "content/ui/Panel.json: /tuning: missing tuning value \"m_speed\""},
        {[&] { untuned.Tune("m_delay", number); },
         "content/ui/Panel.json: /tuning: missing tuning value \"m_delay\""},
        {[&] { layout.Tune("m_delay", number, 0.0f, 60.0f); },
         "content/ui/Panel.json: /tuning/m_delay: -1 is out of range [0, 60]"},
        {[&] { layout.Tune("m_count", count); },
         "content/ui/Panel.json: /tuning/m_count: expected an integer, got 1.5"},
        {[&] { layout.Tune("m_flag", flag); },
         "content/ui/Panel.json: /tuning/m_flag: expected true or false, got a string"},
        {[&] { layout.Tune("m_onColor", color); },
         "content/ui/Panel.json: /tuning/m_onColor: unknown palette colour \"mauve\""},
        {[&] { layout.TuneAt("Plain", "dotSize", number); },
         "content/ui/Panel.json: /children/0/tuning: missing tuning value \"dotSize\""},
        {[&] { layout.TuneAt("m_dots", "dotSize", number); },
         "content/ui/Panel.json: missing required element \"m_dots\" (a tuning) under Panel"},
        {[&] { FromText(R"({"name": "P", "tuning": [0.6]})"); },
         "content/ui/Panel.json: /tuning: expected an object, got an array"},
    };
    for (const Case& c : cases)
    {
        try
        {
            c.tune();
            ADD_FAILURE() << "no error, expected " << c.message;
        }
        catch (const Engine::ContentError& error)
        {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// Layouts are read when their screen is first asked for: the faulty one fails there, with its name, and
// the others still read.
TEST_F(ScreenLayoutsTest, AFaultyLayoutFileStopsItsReadingWithItsName)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvane-screen-layouts";
    // The folder name is fixed, so files left by an interrupted run would otherwise appear among
    // the layouts and break the check of the names.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "ui" / "animations");
    // Copied before the override is set, because FullPath has to lead to the shipped folder here
    // and not to the one being filled. The theme is also what makes ink a known colour for the
    // second layout.
    std::filesystem::copy_file(Engine::ContentFolder::FullPath("ui/theme.json"),
                               folder / "ui" / "theme.json");
    std::filesystem::copy_file(Engine::ContentFolder::FullPath("ui/animations/common.json"),
                               folder / "ui" / "animations" / "common.json");
    // A raw hex value is not a palette name, so this layout is valid JSON but faulty as a layout.
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is read.
    std::ofstream(folder / "ui" / "Broken.json") << R"({"name": "Broken", "image": {"color": "FF00FF"}})";
    std::ofstream(folder / "ui" / "Sound.json") << R"({"name": "Sound", "image": {"color": "ink"}})";
    Engine::ContentFolder::SetOverride(folder.string());
    // Must succeed despite the broken file: loading only lists the layouts, and their names are
    // known before their content is checked.
    const ScreenLayouts screens = ScreenLayouts::LoadFromContent({});
    EXPECT_EQ(screens.Names(), (std::vector<std::string>{"Broken", "Sound"}));
    EXPECT_NE(screens.Find("Sound"), nullptr);
    // Asking twice shows that a failed reading is not remembered as a missing or finished layout;
    // the second request must give the same error.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        SCOPED_TRACE(attempt == 0 ? "first reading" : "asked again");
        try
        {
            screens.Find("Broken");
            ADD_FAILURE() << "a layout naming a colour outside the theme loaded";
        }
        catch (const Engine::ContentError& error)
        {
            EXPECT_EQ(error.Path(), "/image/color");
            EXPECT_NE(error.File().find("ui/Broken.json"), std::string::npos) << error.File();
        }
    }
    try
    {
        // Building the screen has to meet the same fault as looking it up, so no half-built
        // objects come from a layout that cannot be read.
        screens.Load("Broken", nullptr);
        ADD_FAILURE() << "a faulty layout was built";
    }
    catch (const Engine::ContentError& error)
    {
        EXPECT_EQ(error.Path(), "/image/color");
        EXPECT_NE(error.File().find("ui/Broken.json"), std::string::npos) << error.File();
    }
    Engine::ContentFolder::SetOverride("");
    std::filesystem::remove_all(folder);
}

// What cannot be a layout (a link that loops, a named pipe, a tree too deep to walk) stops the load
// as a content error naming the file, instead of an exception of another kind or a crash.
TEST_F(ScreenLayoutsTest, AnEntryOfTheLayoutFolderThatCannotBeReadStopsTheLoadWithItsName)
{
    struct Case
    {
        const char* file;
        // Creates the bad entry at the given path. It runs when the folder and the shipped files
        // are in place but before the loader is pointed there.
        std::function<void(const std::filesystem::path&)> plant;
    };
    // A link to itself never resolves to a file, and opening a pipe for reading would wait for a
    // writer that never comes, so the loader has to refuse the pipe without blocking on it. The
    // deep file is well-formed JSON whose nesting alone is the trouble.
    const Case cases[] = {
        {"Loop.json", [](const std::filesystem::path& path) { std::filesystem::create_symlink(path, path); }},
        {"Pipe.json", [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"Deep.json",
         [](const std::filesystem::path& path)
         {
             // Each level adds an object inside an array, so the text nests about 200000 brackets
             // deep, enough to exhaust the stack of code that calls itself for each level.
             constexpr int kDepth = 100000;
             std::ofstream out(path);
             // The outer object stays open here and is closed after both loops. With a depth of 2
             // the text would be {"name": "Deep", "children": [{"name": "E", "children": [{"name":
             // "E"}]}]}.
             out << R"({"name": "Deep")";
             for (int i = 0; i < kDepth; ++i)
             {
                 out << R"(, "children": [{"name": "E")";
             }
             for (int i = 0; i < kDepth; ++i)
             {
                 out << "}]";
             }
             out << "}";
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        // mkdtemp writes the final name over the X characters, so it needs a writable array, and a
        // fresh one for each case.
        char pattern[] = "/tmp/orvane-layout-folder-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        const std::filesystem::path folder = pattern;
        std::filesystem::create_directories(folder / "ui" / "animations");
        std::filesystem::copy_file(Engine::ContentFolder::FullPath("ui/theme.json"),
                                   folder / "ui" / "theme.json");
        std::filesystem::copy_file(Engine::ContentFolder::FullPath("ui/animations/common.json"),
                                   folder / "ui" / "animations" / "common.json");
        c.plant(folder / "ui" / c.file);
        Engine::ContentFolder::SetOverride(folder.string());
        try
        {
            // Listing the folder may already refuse the entry; reading it must.
            ScreenLayouts::LoadFromContent({}).Find(std::filesystem::path(c.file).stem().string());
            ADD_FAILURE() << "the layouts loaded";
        }
        catch (const Engine::ContentError& error)
        {
            // The expected name is the last part of the temporary folder followed by the path
            // inside it, in the form orvane-layout-folder-ab12cd/ui/Loop.json, not the full path
            // on disk.
            EXPECT_EQ(error.File(), folder.filename().string() + "/ui/" + c.file);
        }
        catch (const std::exception& other)
        {
            // Catches errors such as those the filesystem library throws for the looping link. It
            // has to stay below the ContentError handler, because handlers are tried in order and
            // this one accepts any standard exception.
            ADD_FAILURE() << "not a content error: " << other.what();
        }
        Engine::ContentFolder::SetOverride("");
        std::filesystem::remove_all(folder);
    }
}

} // namespace
