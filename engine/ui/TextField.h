#pragma once
// A one-line text field: a tap gives it the keyboard focus, typed text (UTF-8, from the window's text
// input or a script's 'type') lands at its end, Backspace takes back one whole character and Enter
// submits. The field shows its content literally in its Text, a placeholder while it is empty and, while
// focused, a blinking caret after the last character.
//
//   auto* name = field->Add<Engine::TextField>();
//   name->textComponent = label;             // a Text child that shows the content
//   name->placeholder = hint;                // optional: a Text shown while the content is empty
//   name->maxLength = 16;                    // code points, not bytes
//   name->upperCase = true;
//   name->onSubmit.AddOwned(this, [this](const std::string& text) { Rename(text); });
//
// Only one field of a runtime has the focus (TextEntry); the host asks the window for text input while
// one has it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/Pointer.h"

#include <string>
#include <string_view>

namespace Engine
{

class TextField;
class Runtime;
class Text;

/// Keys a focused field acts on.
enum class TextKey
{
    Enter,
    Backspace,
};

/// The runtime's keyboard focus (a runtime extension): the field that gets typed text, if any.
class TextEntry
{
public:
    /// The runtime's text entry, made on first use.
    static TextEntry& Of(Runtime& runtime);

    /// Hands typed UTF-8 text to the focused field; ignored when none has the focus.
    void SendText(std::string_view utf8);
    /// Hands a key to the focused field; false when none has the focus (the key is the game's then).
    bool SendKey(TextKey key);
    /// True while a field has the focus: the window's text input should be on.
    bool IsTextWanted() const { return Focused() != nullptr; }
    /// The focused field, or null (a destroyed or disabled field has no focus).
    TextField* Focused() const;

private:
    friend class TextField;
    Ref<TextField> m_focused;
};

/// A one-line text field.
class TextField : public Component, public PointerHandler
{
public:
    /// The Text that shows the content (its rich-text tags are switched off by the field).
    Ref<Text> textComponent;
    /// Shown while the content is empty; may be unset.
    Ref<Text> placeholder;
    /// A thin graphic, a child of the text's object, put after the last character and blinked while
    /// focused; may be unset.
    Ref<RectTransform> caret;
    /// Longest content in code points; 0 for no limit.
    int maxLength = 0;
    /// Upper-cases what is typed (Latin, Greek and Cyrillic letters).
    bool upperCase = false;
    /// Half a blink of the caret, in real seconds.
    float caretBlinkSeconds = 0.5f;

    /// Raised with the content after each change (typing, Backspace, SetText).
    Event<const std::string&> onValueChanged;
    /// Raised with the content when Enter is pressed in the focused field (the focus then ends).
    Event<const std::string&> onSubmit;

    /// The content, UTF-8.
    const std::string& text() const { return m_text; }
    /// Replaces the content, filtered as typed text is (case, control characters, length).
    void SetText(std::string_view text);
    /// True while this field gets typed text.
    bool IsFocused() const;
    /// Takes the keyboard focus (from any other field of the runtime).
    void Focus();
    /// Gives the focus up; nothing when it does not have it.
    void Blur();
    /// True when the caret is drawn this frame.
    bool IsCaretShown() const { return IsFocused() && m_caretOn; }

    void OnTap(const PointerEvent& pointer) override;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    friend class TextEntry;
    void Type(std::string_view utf8);
    void Key(TextKey key);
    /// Appends the filtered code points of `utf8` that fit; true when something was added.
    bool Append(std::string_view utf8);
    void Changed();
    void Show();
    void PlaceCaret();

    std::string m_text;
    int m_codePoints = 0;
    float m_blinkClock = 0.0f;
    bool m_caretOn = true;
};

/// The code points of `utf8` as UTF-8 again, without invalid sequences; for tests and filters.
std::string SanitizedUtf8(std::string_view utf8);
/// The upper case of a code point for Latin, Greek and Cyrillic letters; others are returned as given.
char32_t UpperCaseOf(char32_t codePoint);
/// `utf8` sanitized as SanitizedUtf8 does, with every code point upper-cased by UpperCaseOf.
std::string UpperCasedUtf8(std::string_view utf8);

} // namespace Engine
