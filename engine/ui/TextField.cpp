/*
 * Edits one line of UTF-8 text and routes keyboard input to the field that has the focus.
 * TextEntry holds that focus and passes text to Type and keys to Key. Typed or set text goes
 * through Append, which decodes, filters and re-encodes it into m_text, and Changed then redraws
 * through Show before listeners hear of it. Show and OnFrame both end in PlaceCaret, so the caret
 * follows the content and the focus. The upper-casing and sanitizing helpers share the same
 * decoder and encoder.
 */
#include "engine/ui/TextField.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SizeHints.h"
#include "engine/ui/LayoutSystem.h"

namespace Engine
{
namespace
{
/// Reads one code point at `i`, moving `i` past it; false (and `i` past one byte) for a bad sequence.
bool DecodeUtf8(std::string_view text, std::size_t& i, char32_t& codePoint)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80u)
    {
        codePoint = lead;
        ++i;
        return true;
    }
    if ((lead & 0xE0u) == 0xC0u)
    {
        length = 2;
        value = lead & 0x1Fu;
    }
    else if ((lead & 0xF0u) == 0xE0u)
    {
        length = 3;
        value = lead & 0x0Fu;
    }
    else if ((lead & 0xF8u) == 0xF0u)
    {
        length = 4;
        value = lead & 0x07u;
    }
    // A stray continuation byte matches no lead pattern and leaves length 0. Here and in the
    // failures below only one byte is skipped, so a valid character right after a broken sequence
    // is still read.
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size())
    {
        ++i;
        return false;
    }
    for (int k = 1; k < length; ++k)
    {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0u) != 0x80u)
        {
            ++i;
            return false;
        }
        // Each continuation byte adds six bits: C3 A9 starts with 3, and (3 << 6) | 0x29 gives
        // 0xE9.
        value = (value << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and values past the last plane are not characters.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // kSmallest is indexed by sequence length. C0 80 decodes to 0, below the 0x80 a two-byte form
    // must reach, so it is refused.
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    {
        ++i;
        return false;
    }
    i += static_cast<std::size_t>(length);
    codePoint = value;
    return true;
}

// Does no checking of its own: callers pass code points that DecodeUtf8 accepted, or their upper
// case.
void EncodeUtf8(char32_t codePoint, std::string& out)
{
    if (codePoint < 0x80)
    {
        out += static_cast<char>(codePoint);
    }
    else if (codePoint < 0x800)
    {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool IsControl(char32_t codePoint)
{
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
}

bool IsContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}
} // namespace

std::string SanitizedUtf8(std::string_view utf8)
{
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size())
    {
        char32_t codePoint = 0;
        if (DecodeUtf8(utf8, i, codePoint))
        {
            EncodeUtf8(codePoint, out);
        }
    }
    return out;
}

std::string UpperCasedUtf8(std::string_view utf8)
{
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size())
    {
        char32_t codePoint = 0;
        if (DecodeUtf8(utf8, i, codePoint))
        {
            EncodeUtf8(UpperCaseOf(codePoint), out);
        }
    }
    return out;
}

char32_t UpperCaseOf(char32_t c)
{
    if (c >= U'a' && c <= U'z')
    {
        return c - 0x20;
    }
    // In these runs the capital lies 0x20 below, so 0xE9 becomes 0xC9. The division sign 0xF7 has
    // no case, and final sigma 0x3C2 is mapped in the switch.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F))
    {
        return c - 0x20;
    }
    switch (c)
    {
    case 0xFF:
        return 0x178;
    case 0x3C2: // final sigma
        return 0x3A3;
    case 0x131: // dotless i
        return U'I';
    default:
        break;
    }
    if (c >= 0x450 && c <= 0x45F)
    {
        return c - 0x50;
    }
    // Latin Extended-A pairs capital and small letters; most runs have the small one odd, two have it even.
    const bool smallEven = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (smallEven)
    {
        // Here capitals are odd: 0x13A gives 0x139, while 0x139 is returned unchanged.
        return c % 2 == 0 ? c - 1 : c;
    }
    // Here capitals are even, so 0x101 gives 0x100. 0x138 and 0x149 are excluded because the code
    // point before them is not their capital.
    if (c >= 0x100 && c <= 0x177 && c != 0x138 && c != 0x149 && c != 0x130)
    {
        return c % 2 == 1 ? c - 1 : c;
    }
    return c;
}

TextEntry& TextEntry::Of(Runtime& runtime)
{
    return runtime.Extension<TextEntry>();
}

TextField* TextEntry::Focused() const
{
    TextField* field = m_focused.Get();
    return field && field->IsLive() ? field : nullptr;
}

void TextEntry::SendText(std::string_view utf8)
{
    if (TextField* field = Focused())
    {
        field->Type(utf8);
    }
}

bool TextEntry::SendKey(TextKey key)
{
    TextField* field = Focused();
    if (!field)
    {
        return false;
    }
    field->Key(key);
    return true;
}

bool TextField::IsFocused() const
{
    const Runtime* runtime = Runtime::Current();
    // FindExtension is used rather than TextEntry::Of, so merely asking about the focus does not
    // create the extension.
    const TextEntry* entry = runtime ? runtime->FindExtension<TextEntry>() : nullptr;
    return entry && entry->Focused() == this;
}

void TextField::Focus()
{
    Runtime* runtime = Runtime::Current();
    if (!runtime || !IsLive())
    {
        return;
    }
    TextEntry& entry = TextEntry::Of(*runtime);
    TextField* previous = entry.Focused();
    // The focus must move before the previous field's Show, which hides its caret only once
    // IsFocused is false for it.
    entry.m_focused = this;
    if (previous && previous != this)
    {
        previous->Show(); // its caret goes out
    }
    m_blinkClock = 0.0f;
    m_caretOn = true;
    Show();
}

void TextField::Blur()
{
    if (!IsFocused())
    {
        return;
    }
    TextEntry::Of(*Runtime::Current()).m_focused.Reset();
    Show();
}

void TextField::OnTap(const PointerEvent& /*pointer*/)
{
    Focus();
}

void TextField::OnStart()
{
    Show();
}

void TextField::OnDisable()
{
    Blur();
}

void TextField::OnFrame()
{
    if (!IsFocused())
    {
        return;
    }
    // The label is measured when it is drawn, a frame after it changed: follow it.
    PlaceCaret();
    m_blinkClock += Time::realFrameSeconds();
    if (caretBlinkSeconds > 0.0f && m_blinkClock >= caretBlinkSeconds)
    {
        // Drops the whole periods and keeps the remainder: with a period of 0.5, a clock of 1.2
        // becomes 0.2. The caret still toggles just once, however long the frame was.
        m_blinkClock -=
            caretBlinkSeconds * static_cast<float>(static_cast<int>(m_blinkClock / caretBlinkSeconds));
        m_caretOn = !m_caretOn;
        Show();
    }
}

void TextField::SetText(std::string_view text)
{
    const std::string before = m_text;
    m_text.clear();
    // The count restarts with the text, since Append measures maxLength against it.
    m_codePoints = 0;
    Append(text);
    // Compared after filtering, so text that filters down to the present content raises no event.
    if (m_text != before)
    {
        Changed();
    }
}

void TextField::Type(std::string_view utf8)
{
    if (Append(utf8))
    {
        Changed();
    }
}

void TextField::Key(TextKey key)
{
    if (key == TextKey::Backspace)
    {
        if (m_text.empty())
        {
            return;
        }
        // Back over the continuation bytes to the lead byte of the last character.
        std::size_t end = m_text.size() - 1;
        while (end > 0 && IsContinuation(m_text[end]))
        {
            --end;
        }
        // Erases from the lead byte to the end: for 61 C3 A9, end goes from 2 to 1 and 61 remains.
        // Append stores only well-formed characters, so one erase is one code point and
        // m_codePoints stays in step.
        m_text.erase(end);
        --m_codePoints;
        Changed();
        return;
    }
    // The content is copied and the focus released before the event, so a handler can change the
    // text or call Focus again without either being undone here.
    const std::string submitted = m_text;
    Blur();
    onSubmit.Raise(submitted);
}

bool TextField::Append(std::string_view utf8)
{
    bool added = false;
    std::size_t i = 0;
    while (i < utf8.size() && (maxLength <= 0 || m_codePoints < maxLength))
    {
        char32_t codePoint = 0;
        // DecodeUtf8 moves i forward even when it fails, so skipping cannot loop forever. Skipped
        // characters do not count towards maxLength: with a limit of 3 and "ab" held, a newline
        // followed by "cd" adds only "c".
        if (!DecodeUtf8(utf8, i, codePoint) || IsControl(codePoint))
        {
            continue;
        }
        EncodeUtf8(upperCase ? UpperCaseOf(codePoint) : codePoint, m_text);
        ++m_codePoints;
        added = true;
    }
    return added;
}

void TextField::Changed()
{
    // Typing keeps the caret lit, as on a phone's keyboard.
    m_blinkClock = 0.0f;
    m_caretOn = true;
    // Runs before the event so that listeners find the label and placeholder already up to date.
    Show();
    onValueChanged.Raise(m_text);
}

void TextField::Show()
{
    if (Text* label = textComponent.Get())
    {
        // With tags off, a typed "<b>" appears as those three characters.
        label->richText = false;
        label->text = m_text;
    }
    if (Text* hint = placeholder.Get())
    {
        // Show also runs on every blink, so the object is switched only when its active state must
        // change.
        if (hint->sceneObject().IsActive() != m_text.empty())
        {
            hint->sceneObject().SetActive(m_text.empty());
        }
    }
    PlaceCaret();
}

void TextField::PlaceCaret()
{
    RectTransform* mark = caret.Get();
    if (!mark)
    {
        return;
    }
    const bool shown = IsCaretShown();
    if (mark->sceneObject().IsActive() != shown)
    {
        mark->sceneObject().SetActive(shown);
    }
    const Text* label = textComponent.Get();
    if (!shown || !label)
    {
        return;
    }
    // The width the label was drawn at; until it has been drawn, the layout's estimate.
    float width = label->LaidOutWidth();
    if (width < 0.0f)
    {
        const ILayoutSized* measured = label->sceneObject().Find<ILayoutSized>();
        width = measured ? measured->PreferredWidth() : EstimatedTextWidth(*label);
    }
    const float side = label->alignment == TextAlignment::Left     ? 0.0f
                       : label->alignment == TextAlignment::Center ? 0.5f
                                                                   : 1.0f;
    mark->anchorLow = mark->anchorHigh = {side, 0.5f};
    mark->hinge = {0.0f, 0.5f};
    // Moves from the anchor to the end of the text. For a width of 80, Left anchors at 0 and adds
    // 80, Center anchors at the middle and adds 40, and Right adds 0 because the text ends at that
    // edge.
    mark->anchorOffset = {width * (1.0f - side), 0.0f};
}

} // namespace Engine
