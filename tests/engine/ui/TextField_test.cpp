/*
 * Checks text entry from focus to caret. The fixture builds two fields and records what the first
 * one reports; text and keys go through the runtime's TextEntry, which passes them to the focused
 * field, while taps go through the PointerRouter to set that focus. Caret and placeholder are
 * observed through their objects' active state and the caret's offset. Some effects are immediate,
 * while blinking and the move to drawn text widths need frames to pass.
 */
#include "engine/ui/TextField.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerRouter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

using namespace Engine;

namespace
{
/// Two 600x100 fields, one above the other in the middle of the 1080x1920 screen.
class TextFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_runtime = std::make_unique<Runtime>();
        m_runtime->RegisterScene("Main",
                                 [this](Scene&)
                                 {
                                     auto* canvas = SceneObject::Create("Canvas");
                                     canvas->Add<Canvas>();
                                     field = MakeField(*canvas, 100.0f);
                                     other = MakeField(*canvas, -100.0f);
                                 });
        m_runtime->LoadScene("Main");
        m_runtime->FlushSceneLoad();
        Frames(1);
        // Only the first field is recorded, so values and submitted say nothing about the other
        // one. The handlers are added without an owner and capture the fixture.
        field->onValueChanged.AddOwned(nullptr, [this](const std::string& text) { values.push_back(text); });
        field->onSubmit.AddOwned(nullptr, [this](const std::string& text) { submitted.push_back(text); });
    }

    // Builds the field with its label, placeholder and caret. The three visible parts don't
    // receive the pointer, leaving the Image on the field's own object as the graphic for a tap to
    // land on. The caret is a child of the label, so its offset is measured within the label and
    // can be compared directly with text widths.
    TextField* MakeField(SceneObject& canvas, float y)
    {
        auto* object = SceneObject::Create("Field", &canvas.transform());
        auto* rect = object->Add<RectTransform>();
        rect->size = {600.0f, 100.0f};
        rect->anchorOffset = {0.0f, y};
        object->Add<Image>();
        auto* made = object->Add<TextField>();
        auto* label = SceneObject::Create("Text", &object->transform());
        label->Add<RectTransform>()->Stretch();
        made->textComponent = label->Add<Text>();
        made->textComponent->alignment = TextAlignment::Left;
        made->textComponent->receivesPointer = false;
        auto* hint = SceneObject::Create("Placeholder", &object->transform());
        hint->Add<RectTransform>()->Stretch();
        made->placeholder = hint->Add<Text>();
        made->placeholder->text = "Your name";
        made->placeholder->receivesPointer = false;
        auto* caret = SceneObject::Create("Caret", &label->transform());
        made->caret = caret->Add<RectTransform>();
        caret->Add<Image>()->receivesPointer = false;
        return made;
    }

    void Frames(int count, double seconds = 1.0 / 60.0)
    {
        for (int i = 0; i < count; ++i)
        {
            m_runtime->Frame(seconds);
        }
    }

    // Takes the same y offset as MakeField(), from the screen's centre at (540, 960). Tap(100)
    // presses at y = 1060, inside the first field's 1010 to 1110; Tap(-100) hits the second, which
    // spans 810 to 910.
    void Tap(float y)
    {
        PointerRouter& pointers = PointerRouter::Of(*m_runtime);
        pointers.PointerDown(0, {540.0f, 960.0f + y});
        pointers.PointerUp(0, {540.0f, 960.0f + y});
    }

    TextEntry& Entry() { return TextEntry::Of(*m_runtime); }

    std::unique_ptr<Runtime> m_runtime;
    TextField* field = nullptr;
    TextField* other = nullptr;
    std::vector<std::string> values;
    std::vector<std::string> submitted;
};

TEST_F(TextFieldTest, ATapFocusesOneFieldAtATimeAndTextGoesOnlyToTheFocusedOne)
{
    // Text sent while nothing has the focus is dropped, not kept for the next field to be focused:
    // the first field later holds just "Ann".
    Entry().SendText("lost");
    EXPECT_FALSE(Entry().IsTextWanted());
    EXPECT_EQ(field->text(), "");
    Tap(100.0f);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(Entry().IsTextWanted());
    Entry().SendText("Ann");
    Tap(-100.0f);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(other->IsFocused());
    EXPECT_FALSE(field->caret->sceneObject().IsActive()) << "the caret leaves with the focus";
    EXPECT_TRUE(other->caret->sceneObject().IsActive());
    Entry().SendText("Bo");
    EXPECT_EQ(field->text(), "Ann");
    EXPECT_EQ(other->text(), "Bo");
    other->sceneObject().SetActive(false);
    EXPECT_FALSE(Entry().IsTextWanted()) << "a switched-off field loses the focus";
}

TEST_F(TextFieldTest, TypingFiltersAndLimitsByCodePointAndBackspaceTakesOneWholeCharacter)
{
    using Input = std::variant<std::string, TextKey>;
    struct Case
    {
        const char* what;
        int maxLength;
        bool upperCase;
        std::vector<Input> inputs;
        std::string want;
        // How many times onValueChanged is expected to fire. Inputs that leave the text as it was
        // must not count.
        std::size_t changes;
    };
    const TextKey back = TextKey::Backspace;
    // A limit of 0 means none. At the limit of 2, "ab" is one change, "c" none, backspace the
    // second, and "de" the third, of which only "d" fits. The literal with the broken bytes is
    // split because a "c" directly after \x80 would be read as another hex digit. Its second input
    // holds nothing valid, so the whole case makes one change.
    const Case cases[] = {
        {"multi-byte characters typed",
         0,
         false,
         {std::string("a\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80")},
         "a\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80",
         1},
        {"backspace over four-, three- and two-byte characters",
         0,
         false,
         {std::string("a\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80"), back, back, back},
         "a",
         4},
        {"backspace on an empty field changes nothing",
         0,
         false,
         {back, std::string("x"), back, back},
         "",
         2},
        {"the limit counts characters, not bytes",
         3,
         false,
         {std::string("\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1")},
         "\xC3\xB1\xC3\xB1\xC3\xB1",
         1},
        {"typing at the limit changes nothing",
         2,
         false,
         {std::string("ab"), std::string("c"), back, std::string("de")},
         "ad",
         3},
        {"upper-casing Latin, Greek and Cyrillic; sharp s kept",
         0,
         true,
         {std::string("ann \xC3\xA9\xC5\x82\xC4\xB3 \xCE\xBB\xCF\x82 \xD1\x89\xD1\x91 \xC3\x9F 42")},
         "ANN \xC3\x89\xC5\x81\xC4\xB2 \xCE\x9B\xCE\xA3 \xD0\xA9\xD0\x81 \xC3\x9F 42",
         1},
        {"control characters and broken sequences dropped",
         0,
         false,
         {std::string("a\tb\x80"
                      "c\xC3"),
          std::string("\xC0\xAF\xED\xA0\x80")},
         "abc",
         1},
        {"colour tags kept as typed", 0, false, {std::string("<color=#FF0000FF>x")}, "<color=#FF0000FF>x", 1},
    };
    for (const Case& c : cases)
    {
        // The text is reset before the record is cleared, so that a notification from the reset
        // can't be counted as one of the case's changes.
        field->SetText("");
        values.clear();
        field->maxLength = c.maxLength;
        field->upperCase = c.upperCase;
        field->Focus();
        for (const Input& input : c.inputs)
        {
            if (const auto* typed = std::get_if<std::string>(&input))
            {
                Entry().SendText(*typed);
            }
            else
            {
                Entry().SendKey(std::get<TextKey>(input));
            }
        }
        EXPECT_EQ(field->text(), c.want) << c.what;
        EXPECT_EQ(values.size(), c.changes) << c.what;
        EXPECT_EQ(field->textComponent->text, c.want) << c.what;
        // Rich text has to be off in the label, or a typed colour tag would be interpreted instead
        // of shown.
        EXPECT_FALSE(field->textComponent->richText) << c.what;
    }
}

TEST_F(TextFieldTest, EnterSubmitsTheTextAndEndsTheFocus)
{
    // The return value tells whether a field used the key. With no focus it is false, and after
    // Focus() the same key returns true.
    EXPECT_FALSE(Entry().SendKey(TextKey::Enter)) << "no field: the key is the game's";
    field->Focus();
    Entry().SendText("Kai");
    EXPECT_TRUE(Entry().SendKey(TextKey::Enter));
    EXPECT_EQ(submitted, (std::vector<std::string>{"Kai"}));
    EXPECT_FALSE(field->IsFocused());
    Entry().SendText("more");
    EXPECT_EQ(field->text(), "Kai");
}

/// Every glyph a whole em wide: wider than the layout's estimate, as a bold display face is.
class WideFont : public GlyphSource
{
public:
    FontLineMetrics LineMetrics(const std::string&) override { return {0.8f, -0.2f}; }
    GlyphMetrics Glyph(const std::string&, char32_t c) override
    {
        // The 1.0 is the glyph's width in ems, against the 0.55 per character used by the
        // estimate; the gap between them lets the test tell which width the caret follows.
        return {static_cast<std::uint32_t>(c), 1.0f, false};
    }
    unsigned version() const override { return 1; }
};

TEST_F(TextFieldTest, OnceTheLabelIsDrawnTheCaretFollowsItsDrawnWidth)
{
    field->Focus();
    Entry().SendText("WWW");
    EXPECT_FLOAT_EQ(field->caret->anchorOffset.x, 3.0f * 36.0f * 0.55f) << "not drawn yet: the estimate";
    WideFont font;
    const Text& label = *field->textComponent;
    // Laying out the label makes its real width known, here 3 * 36 = 108 instead of the estimated
    // 59.4. The caret picks it up in the frame that follows.
    label.Layout({600.0f, 100.0f}, font); // what drawing the frame does
    Frames(1);
    EXPECT_FLOAT_EQ(field->caret->anchorOffset.x, 3.0f * 36.0f) << "after the last glyph as drawn";
    Entry().SendText("W");
    // Checked without a frame in between: the measured 108 belongs to "WWW", so for four
    // characters the caret goes back to the estimate, 79.2.
    EXPECT_FLOAT_EQ(field->caret->anchorOffset.x, 4.0f * 36.0f * 0.55f)
        << "a changed string waits for its drawing, not the old width";
}

TEST_F(TextFieldTest, ThePlaceholderShowsWhileEmptyAndTheCaretBlinksAfterTheText)
{
    SceneObject& hint = field->placeholder->sceneObject();
    SceneObject& caret = field->caret->sceneObject();
    EXPECT_TRUE(hint.IsActive());
    EXPECT_FALSE(caret.IsActive()) << "no caret without the focus";
    field->Focus();
    EXPECT_TRUE(caret.IsActive());
    Entry().SendText("Bo");
    EXPECT_FALSE(hint.IsActive());
    EXPECT_FLOAT_EQ(field->caret->anchorOffset.x, 2.0f * 36.0f * 0.55f) << "after two glyphs";
    // 31 frames are about 0.52 seconds, and the 30 after them bring it to about 1.02, so the caret
    // has gone off and come back on.
    Frames(31); // past half a blink
    EXPECT_FALSE(caret.IsActive());
    Frames(30);
    EXPECT_TRUE(caret.IsActive());
    // Places the typing late in the blink. Without a restart, the 25 and 10 frames would bring the
    // total to 96, or 1.6 seconds, when the caret would be off; with one, only 10 frames have
    // passed since the key.
    Frames(25);
    Entry().SendText("b");
    Frames(10);
    EXPECT_TRUE(caret.IsActive()) << "typing restarts the blink";
    // The placeholder depends on the text alone, so it returns even though the field still has the
    // focus.
    field->SetText("");
    EXPECT_TRUE(hint.IsActive());
    field->Blur();
    EXPECT_FALSE(caret.IsActive());
}

} // namespace
