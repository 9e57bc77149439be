#pragma once
// The enumerations that classify cosmetic items. The numeric values are stored in saved data and in
// authored content, so they never change.

#include <cstdint>

namespace Orvane
{

/// A content type; doubles as the index of its catalogue and of its ownership entry in the save.
enum class UnlockableContentType : std::int32_t
{
    TYPE1 = 0,
    TYPE2 = 1,
    TYPE3 = 2
};

/// How the items of a type are shown in the world.
enum class UnlockableContentInstantiationType : std::int32_t
{
    ON_CHARACTER = 0, ///< worn by the character or boat
    FREE_ITEM = 1,    ///< a separate object
    FX = 2            ///< a particle effect
};

/// How an item is obtained.
enum class ClaimType : std::int32_t
{
    Shop = 0, ///< bought with coins through the random unlock
    RV = 1,   ///< by watching a video
    Tournament = 2,
    Mission = 3,
    Premium = 4, ///< with the VIP subscription
    VIP = 5,     ///< with the VIP subscription
    COUNT = 6    ///< the number of claim types, not a claim type
};

} // namespace Orvane
