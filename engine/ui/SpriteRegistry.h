#pragma once
// The sprites images can name, all made by code: the canvas's own shapes ("panel", "square", "circle",
// "ring") and the ones a program registers at start-up, such as a disc carrying a mark whose outline the
// program gives as a signed-distance function in GLSL.
//
//   Engine::SpriteRegistry::Register("door", {.shape = Engine::SpriteShape::MarkedDisc,
//       .markDistanceGlsl = "return max(abs(h.x) - 0.3, abs(h.y) - 0.5);"});   // an upright slab
//   image->sprite = "door";

#include <string>
#include <utility>
#include <vector>

namespace Engine
{

/// How the canvas draws a sprite.
enum class SpriteShape
{
    Panel,      ///< a rectangle with rounded corners
    Square,     ///< a sharp rectangle
    Circle,     ///< a disc
    Ring,       ///< a circle's outline
    MarkedDisc, ///< a disc with a mark painted on it in a colour that reads against the disc's
};

/// A sprite made by code.
struct SpriteDefinition
{
    SpriteShape shape = SpriteShape::Panel;
    /// MarkedDisc only: the body of a GLSL function `float (vec2 h)` that returns the mark's signed
    /// distance (negative inside) in units of the disc's radius, `h` measured from the disc's centre
    /// with y up, so the rim is at length(h) == 1.
    std::string markDistanceGlsl;
};

/// Process-wide sprite names; main thread only.
class SpriteRegistry
{
public:
    /// Makes `name` draw as `definition`, replacing a sprite of that name (the canvas's own included).
    static void Register(const std::string& name, SpriteDefinition definition);
    /// The sprite called `name`; "" and unknown names are the rounded panel.
    static SpriteDefinition Find(const std::string& name);
    /// Every registered sprite in the order first registered, the canvas's own shapes first.
    static const std::vector<std::pair<std::string, SpriteDefinition>>& All();
    /// Changes whenever a registration changes a sprite, so a drawer that compiled the marks knows to
    /// compile them again.
    static unsigned version();
};

} // namespace Engine
