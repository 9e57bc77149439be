/*
 * Feeds small broken layouts through the real screen readers and compares the whole error text,
 * since that text is what tells a layout's author where the fault is. Read parses the theme and
 * one panel from strings, with the file names it passes turning up at the front of the messages.
 */
#include "game/screens/ScreenComponentReaders.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"
#include "game/art/GameArt.h"
#include "game/ui/ScreenLayouts.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvane;

namespace
{
// Holds the palette names the cases use, so a colour such as leaf resolves and the intended fault
// is the one reported.
constexpr const char* kTheme = R"({
  "palette": {"leaf": "5BCB3A", "coral": "FF6F5E", "white": "FFFFFF", "ink": "1D2433"},
  "fonts": {"body": "Body Font"},
  "textStyles": {"body": {"font": "body", "size": 40, "color": "ink"}}
})";

/// Reads `layout` with the screens' component kinds.
void Read(const std::string& layout)
{
    RegisterGameArt(); // the sprites the readers check names against
    ScreenLayouts::Read(Engine::ReadUiTheme(Engine::ParseJsonContent(kTheme, "content/ui/theme.json")), {},
                        {Engine::ParseJsonContent(layout, "content/ui/Panel.json")},
                        RegisterScreenComponentReaders);
}
} // namespace

TEST(ScreenComponentReadersTest, FaultsNameTheFileTheMemberAndTheReason)
{
    const struct
    {
        // A layout has one fault and is otherwise valid. The moon case, for example, has its slot
        // child and four known colours, so the sprite name is what fails.
        const char* layout;
        const char* message;
    } cases[] = {
        {R"({"name": "P", "moveAndFade": {"ease": "outWobble"}})",
         "content/ui/Panel.json: /moveAndFade/ease: unknown value \"outWobble\" (expected one of linear, "
         "inSine, outSine, inOutSine, inQuad, outQuad, inOutQuad, inCubic, outCubic, inOutCubic, inQuart, "
         "outQuart, inOutQuart, inQuint, outQuint, inOutQuint, inExpo, outExpo, inOutExpo, inCirc, outCirc, "
         "inOutCirc, inBack, outBack, inOutBack, inElastic, outElastic, inOutElastic, inBounce, outBounce, "
         "inOutBounce)"},
        {R"({"name": "P", "currencyCounter": {"texts": ["Amount"]}})",
         "content/ui/Panel.json: /currencyCounter/texts: no element \"Amount\" below this one"},
        {R"({"name": "P", "hudKey": {}})", "content/ui/Panel.json: /hudKey/key: missing required member"},
        {R"({"name": "P", "levelProgression": {"slots": "S", "fillColors": ["leaf"]}, "children": [{"name": "S"}]})",
         "content/ui/Panel.json: /levelProgression/fillColors: expected four palette colours: done, current, "
         "blink, to come"},
        {R"({"name": "P", "levelProgression": {"slots": "S", "worldSprites": ["moon"],
             "fillColors": ["leaf", "leaf", "coral", "ink"]}, "children": [{"name": "S"}]})",
         "content/ui/Panel.json: /levelProgression/worldSprites: unknown sprite \"moon\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.layout);
        try
        {
            Read(c.layout);
            // Reached when Read returns normally, which would otherwise let a case without an
            // error pass unnoticed.
            ADD_FAILURE() << "no error, expected " << c.message;
        }
        catch (const Engine::ContentError& error)
        {
            // Compared in full, so the file, the path to the member and the reason are checked
            // together.
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}
