#pragma once
// The skin catalogue's records, as authored in content/GameAssets.json.
//
//   const UnlockableContentInfo& boats =
//   assets.unlockableContentInfoArray[int(UnlockableContentType::TYPE1)]; const UnlockableContent& third =
//   boats.unlockableContentArray[2];   // item (TYPE1, 2)
//
// An item is identified by its type and its position in its type's catalogue.

#include "game/data/SkinLook.h"
#include "game/data/UnlockableContentTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane
{

/// One cosmetic item.
struct UnlockableContent
{
    /// The item's type; always its catalogue's type (the loader copies it in).
    UnlockableContentType unlockableContentType = UnlockableContentType::TYPE1;
    /// How the item is obtained.
    ClaimType claimType = ClaimType::Shop;
    /// Sprite name of the item's picture in buttons and popups.
    std::string icon;
    /// Name of the object template created to show or wear the item.
    std::string contentToLoad;
    /// The item's display name.
    std::string name;
    /// How the item looks in the world; the kind of its type (see SkinLook.h), the original look when
    /// the catalogue gives none.
    SkinLook look;

    friend bool operator==(const UnlockableContent&, const UnlockableContent&) = default;
};

/// The catalogue of one content type.
struct UnlockableContentInfo
{
    /// The type this catalogue describes; catalogue i describes type i.
    UnlockableContentType unlockableContentType = UnlockableContentType::TYPE1;
    /// How the type's items are shown.
    UnlockableContentInstantiationType unlockableContentInstantiationType =
        UnlockableContentInstantiationType::ON_CHARACTER;
    /// Coins for the random unlock while only one item of the type is owned.
    std::int32_t firstBuyPrice = 0;
    /// Coins for the random unlock afterwards.
    std::int32_t classicBuyPrice = 0;
    /// Sprite name of the type's shop tab icon.
    std::string tabIcon;
    /// The items; an item's position here is its index everywhere (saved data included).
    std::vector<UnlockableContent> unlockableContentArray;
};

} // namespace Orvane
