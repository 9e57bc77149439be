#pragma once
// Number texts for the screens: large amounts shortened by thousands groups ("1.23M"), and whole
// numbers with grouped thousands ("12,345"), both in the culture the application chose.
//
//   label->text = Helpers::MathHelper::ConvertToEngineeringNotation(coins, 3, 3);   // 1999 -> "1.99K"

#include "engine/platform/Device.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Orvane::Helpers
{

class MathHelper
{
public:
    /// Suffix of each thousands group: "" for units, "K" for thousands, "M" for millions...
    static constexpr std::array<std::string_view, 14> EndLetters{"",   "K",  "M",  "B",  "T",  "Qa", "Qi",
                                                                 "Sx", "Sp", "Oc", "No", "Dc", "Un", "Du"};

    /// `value` shortened to its leading thousands group, followed by up to `significantNumbers` minus
    /// that group's digit count (at most `decimalCount`) further digits, cut (never rounded), trailing
    /// zeros dropped, then the group's suffix: 1234567 with 3 and 3 gives "1.23M". Amounts of at most
    /// `significantNumbers` digits are written whole. Uses the application's current culture's decimal
    /// separator (a point when none was chosen).
    static std::string ConvertToEngineeringNotation(std::uint64_t value, int significantNumbers,
                                                    int decimalCount);
    /// The same in the given culture (nullptr: a point).
    static std::string ConvertToEngineeringNotation(std::uint64_t value, int significantNumbers,
                                                    int decimalCount, const Engine::Culture* culture);

    /// `value` with its thousands grouped by the culture's group separator, no decimals ("-12,345");
    /// nullptr or the application's culture when none is given: the invariant culture's ",".
    static std::string FormatGroupedInteger(std::int64_t value, const Engine::Culture* culture);

    /// `value` formatted by a numeric pattern: "0" (whole, rounded half away from zero), "0.00" (two
    /// decimals), "#,0" / "#,0.0" (grouped), "N0" / "n2" (grouped, that many decimals). Other patterns
    /// are read as "0".
    static std::string FormatNumber(float value, std::string_view pattern, const Engine::Culture* culture);

    /// The application's current culture, or nullptr when none is chosen yet.
    static const Engine::Culture* CurrentCulture();
};

} // namespace Orvane::Helpers
