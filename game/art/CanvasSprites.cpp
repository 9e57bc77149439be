#include "game/art/GameArt.h"

#include "engine/ui/SpriteRegistry.h"

namespace Orvane::Art
{
namespace
{
// A little boat: a hull wider at the deck, a mast and a sail, in units of the disc's radius.
constexpr const char* kBoatMark = R"(
    float hullWidth = mix(0.34, 0.52, clamp((h.y + 0.45) / 0.2, 0.0, 1.0));
    float hull = max(abs(h.x) - hullWidth, abs(h.y + 0.35) - 0.1);
    float mast = max(abs(h.x + 0.02) - 0.035, abs(h.y - 0.1) - 0.38);
    float sail = max(max(-h.x + 0.06, h.y - 0.45 + h.x * 1.2), -h.y - 0.15);
    return min(min(hull, mast), sail);
)";

// A key lying on its side: the bow ring on the left, the shaft and two bits on the right.
constexpr const char* kKeyMark = R"(
    float bow = abs(length(h - vec2(-0.3, 0.0)) - 0.19) - 0.085;
    float shaft = max(abs(h.x - 0.17) - 0.3, abs(h.y) - 0.07);
    float bitOuter = max(abs(h.x - 0.4) - 0.055, abs(h.y + 0.14) - 0.09);
    float bitInner = max(abs(h.x - 0.23) - 0.045, abs(h.y + 0.12) - 0.07);
    return min(min(bow, shaft), min(bitOuter, bitInner));
)";

// A five-pointed star.
constexpr const char* kStarMark = R"(
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-0.809016994, -0.587785252);
    vec2 p = vec2(abs(h.x), h.y);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= 0.62;
    vec2 ba = 0.45 * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float along = clamp(dot(p, ba) / dot(ba, ba), 0.0, 0.62);
    return length(p - ba * along) * sign(p.y * ba.x - p.x * ba.y);
)";

// A little island: a sand dome, a leaning palm trunk and its crown.
constexpr const char* kIslandMark = R"(
    float sand = max(length(h - vec2(0.0, -0.78)) - 0.62, -(h.y + 0.42));
    float trunk = max(abs(h.x - 0.06 - 0.18 * (h.y + 0.2)) - 0.045, abs(h.y - 0.08) - 0.3);
    float leafLeft = length((h - vec2(-0.1, 0.4)) * vec2(1.0, 2.6)) - 0.26;
    float leafRight = length((h - vec2(0.26, 0.38)) * vec2(1.0, 2.6)) - 0.26;
    return min(min(sand, trunk), min(leafLeft, leafRight));
)";

// A wave crest over the sea line: the stormy world.
constexpr const char* kWaveMark = R"(
    float crest = abs(length(h - vec2(-0.1, -0.05)) - 0.42) - 0.09;
    crest = max(crest, -h.y - 0.05);
    crest = max(crest, h.x - 0.32);
    float sea = max(abs(h.y + 0.3) - 0.08, abs(h.x) - 0.6);
    return min(crest, sea);
)";

// A tick: a short stroke down to the right and a long one up, with rounded ends.
constexpr const char* kCheckMark = R"(
    vec2 a = vec2(-0.42, 0.02);
    vec2 b = vec2(-0.12, -0.3);
    vec2 c = vec2(0.46, 0.32);
    vec2 pa = h - a, ba = b - a;
    float short_ = length(pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0));
    vec2 pb = h - b, cb = c - b;
    float long_ = length(pb - cb * clamp(dot(pb, cb) / dot(cb, cb), 0.0, 1.0));
    return min(short_, long_) - 0.1;
)";

// A wake: a boat seen from behind, heading up, with the two arms of its wake spreading below it.
constexpr const char* kTrailMark = R"(
    vec2 bow = (h - vec2(0.0, 0.26)) * vec2(1.0, 0.5);
    float boat = length(bow) - 0.1;
    vec2 l = h - vec2(0.0, 0.12);
    vec2 ld = vec2(-0.36, -0.5);
    float left = length(l - ld * clamp(dot(l, ld) / dot(ld, ld), 0.0, 1.0)) - 0.05;
    vec2 rd = vec2(0.36, -0.5);
    float right = length(l - rd * clamp(dot(l, rd) / dot(rd, rd), 0.0, 1.0)) - 0.05;
    vec2 cd = vec2(0.0, -0.36);
    float churn = length(l - cd * clamp(dot(l, cd) / dot(cd, cd), 0.0, 1.0)) - 0.035;
    return min(min(boat, churn), min(left, right));
)";

// Vibrations on: a phone held upright (its frame around the screen) with two shake lines each side.
constexpr const char* kVibrateOnMark = R"(
    vec2 q = abs(h) - vec2(0.25, 0.42) + 0.09;
    float body = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - 0.09;
    vec2 s = abs(h - vec2(0.0, -0.02)) - vec2(0.15, 0.29);
    float phone = max(body, -(length(max(s, 0.0)) + min(max(s.x, s.y), 0.0)));
    float nearLines = max(abs(abs(h.x) - 0.4) - 0.045, abs(h.y) - 0.2);
    float farLines = max(abs(abs(h.x) - 0.55) - 0.045, abs(h.y) - 0.11);
    return min(phone, min(nearLines, farLines));
)";

// Vibrations off: the same phone struck through, with a gap cut around the stroke so it reads.
constexpr const char* kVibrateOffMark = R"(
    vec2 q = abs(h) - vec2(0.25, 0.42) + 0.09;
    float body = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - 0.09;
    vec2 s = abs(h - vec2(0.0, -0.02)) - vec2(0.15, 0.29);
    float phone = max(body, -(length(max(s, 0.0)) + min(max(s.x, s.y), 0.0)));
    vec2 a = vec2(-0.5, 0.5);
    vec2 b = vec2(0.5, -0.5);
    float along = clamp(dot(h - a, b - a) / dot(b - a, b - a), 0.0, 1.0);
    float line = length(h - a - (b - a) * along);
    return min(max(phone, -(line - 0.12)), line - 0.055);
)";

// A standing figure: a round head over a life vest's shoulders, the stand-in for an outfit.
constexpr const char* kFigureMark = R"(
    float head = length(h - vec2(0.0, 0.36)) - 0.2;
    vec2 q = h - vec2(0.0, -0.3);
    float body = max(length(q * vec2(0.9, 1.25)) - 0.46, -h.y - 0.62);
    body = max(body, h.y - 0.1);
    return min(head, body);
)";

} // namespace

void RegisterCanvasSprites()
{
    Engine::SpriteRegistry::Register(
        "key", {.shape = Engine::SpriteShape::MarkedDisc, .markDistanceGlsl = kKeyMark});
    Engine::SpriteRegistry::Register(
        "star", {.shape = Engine::SpriteShape::MarkedDisc, .markDistanceGlsl = kStarMark});
    Engine::SpriteRegistry::Register(
        "world_isles", {.shape = Engine::SpriteShape::MarkedDisc, .markDistanceGlsl = kIslandMark});
    Engine::SpriteRegistry::Register(
        "world_waves", {.shape = Engine::SpriteShape::MarkedDisc, .markDistanceGlsl = kWaveMark});
    Engine::SpriteRegistry::Register(
        "world_harbour", {.shape = Engine::SpriteShape::MarkedDisc, .markDistanceGlsl = kBoatMark});
    Engine::SpriteRegistry::Register(
        "check", {.shape = Engine::SpriteShape::MarkedDisc, .markDistanceGlsl = kCheckMark});
    Engine::SpriteRegistry::Register(
        "vibrate_on", {.shape = Engine::SpriteShape::MarkedDisc, .markDistanceGlsl = kVibrateOnMark});
    Engine::SpriteRegistry::Register(
        "vibrate_off", {.shape = Engine::SpriteShape::MarkedDisc, .markDistanceGlsl = kVibrateOffMark});
    // The stand-ins for the skins' pictures when nothing draws into textures (see ItemIcons.h).
    Engine::SpriteRegistry::Register(
        "skin_hull", {.shape = Engine::SpriteShape::MarkedDisc, .markDistanceGlsl = kBoatMark});
    Engine::SpriteRegistry::Register(
        "skin_outfit", {.shape = Engine::SpriteShape::MarkedDisc, .markDistanceGlsl = kFigureMark});
    // The survivors' indicator at the screen's edge.
    Engine::SpriteRegistry::Register(
        "survivor_icon", {.shape = Engine::SpriteShape::MarkedDisc, .markDistanceGlsl = kFigureMark});
    Engine::SpriteRegistry::Register(
        "skin_trail", {.shape = Engine::SpriteShape::MarkedDisc, .markDistanceGlsl = kTrailMark});
    // The indicators' icon and the boat icon of the catalogue are the same boat on a disc.
    for (const char* name : {"indicator_icon", "boat"})
    {
        Engine::SpriteRegistry::Register(
            name, {.shape = Engine::SpriteShape::MarkedDisc, .markDistanceGlsl = kBoatMark});
    }
}

} // namespace Orvane::Art
