#pragma once
// The interface's icons as text: each is one glyph of the "icons" font (RegisterFonts), written in UTF-8
// so a label shows it with `font = "icons"` or inside any string drawn in that font.
//
//   label->font = "icons";
//   label->text = Orvane::Icons::kCoin;

namespace Orvane::Icons
{
inline constexpr const char* kAccount = "\uF004";
inline constexpr const char* kArrowLeft = "\uF04D";
inline constexpr const char* kArrowRight = "\uF054";
inline constexpr const char* kNoAds = "\uF0AD";
inline constexpr const char* kHandPointing = "\uF2C7";
inline constexpr const char* kHeart = "\uF2D1";
inline constexpr const char* kPause = "\uF3E4";
inline constexpr const char* kPencil = "\uF3EB";
inline constexpr const char* kReplay = "\uF459";
inline constexpr const char* kSkip = "\uF4AD";
inline constexpr const char* kVolume = "\uF57E";
inline constexpr const char* kMusic = "\uF387";
inline constexpr const char* kCart = "\uF110";
inline constexpr const char* kCheck = "\uF12C";
inline constexpr const char* kClose = "\uF156";
inline constexpr const char* kCoin = "\uF178";
inline constexpr const char* kCrown = "\uF1A5";
inline constexpr const char* kGift = "\uF2A1";
inline constexpr const char* kHome = "\uF2DC";
inline constexpr const char* kKey = "\uF306";
inline constexpr const char* kLock = "\uF33E";
inline constexpr const char* kPackage = "\uF3D7";
inline constexpr const char* kPlay = "\uF40A";
inline constexpr const char* kSettings = "\uF493";
inline constexpr const char* kStar = "\uF4CE";
inline constexpr const char* kTrophy = "\uF538";
inline constexpr const char* kVibrate = "\uF566";
inline constexpr const char* kVideo = "\uF567";
inline constexpr const char* kFerry = "\uF213";
inline constexpr const char* kTShirt = "\uF53F";
inline constexpr const char* kWater = "\uF58C";
inline constexpr const char* kAnchor = "\uF031";
inline constexpr const char* kCheckboxOn = "\uF132";
inline constexpr const char* kCheckboxOff = "\uF131";
} // namespace Orvane::Icons
