#pragma once
// How a skin shows in the interface: its catalogue icon when a sprite of that name is registered,
// otherwise a disc marked with its kind (a hull, a cap, a wake) in the skin's own colour.
//
//   ShowSkinIcon(*m_icon, content);

#include "engine/ui/Graphic.h"

namespace Orvane
{

struct UnlockableContent;

/// Puts `content`'s picture on `image` (sprite and colour).
void ShowSkinIcon(Engine::Image& image, const UnlockableContent& content);

} // namespace Orvane
