#pragma once
// The layout reader's kinds for the toolkit's layout and control components: "row", "column", "grid",
// "sizeHints", "fitToContent", "clipRect", "joystick" and "textField" (see UiLayout.h for the members).

#include "engine/screenfiles/UiLayout.h"

namespace Engine
{

/// Adds the kinds above to `reader`.
void RegisterControlReaders(UiLayoutReader& reader);

} // namespace Engine
