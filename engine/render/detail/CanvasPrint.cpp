/*
 * Boils a list of canvas items down to one 64-bit number, so two frames can be compared without
 * keeping the earlier list. Screen size and canvas scale go in first, then each item in list
 * order: its graphic's address, its placement, its colour and the fields of its concrete kind.
 * Everything feeds one running hash, so order counts as much as the values do. Because addresses
 * and std::hash results go in, a print should only be compared with others from the same run.
 */
#include "engine/render/detail/CanvasPrint.h"

#include "engine/platform/Screen.h"
#include "engine/ui/CanvasParticles.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

#include <cstring>
#include <functional>
#include <string_view>

namespace Engine
{
namespace
{
/// A running 64-bit hash (FNV-1a) of what the canvas would draw.
class Fingerprint
{
public:
    void Add(const void* data, std::size_t size)
    {
        // Four bytes at a time: everything hashed is made of floats, ints and pointers.
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 4 <= size; i += 4)
        {
            std::uint32_t word;
            std::memcpy(&word, bytes + i, 4);
            // Xor, then multiplication by an odd number: both can be undone modulo 2^64, so two
            // inputs of equal length that differ in a single word never end on the same hash.
            m_hash = (m_hash ^ word) * 1099511628211ull;
        }
        // Takes the one to three bytes left over: a size of 6 makes one word and two single bytes.
        for (; i < size; ++i)
        {
            m_hash = (m_hash ^ bytes[i]) * 1099511628211ull;
        }
    }
    // Hashes the raw bytes of the value; for an array, sizeof(T) covers all of it, so the 15
    // floats of AddPlacement go in as 60 bytes. T must have no padding, whose bytes are
    // unspecified.
    template <typename T> void Add(const T& value) { Add(&value, sizeof(T)); }
    // Callers wrap a std::string in a string_view to land here: passed bare, it would match the
    // template and have its object's bytes hashed instead of its characters.
    void Add(std::string_view text) { Add(std::hash<std::string_view>{}(text)); }
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 14695981039346656037ull;
};

void AddPlacement(Fingerprint& print, const CanvasItem& item)
{
    // An unclipped item puts -1 in the clip's x slot; the clip's other three values are hashed
    // either way.
    const float values[] = {item.rect.x,
                            item.rect.y,
                            item.rect.width,
                            item.rect.height,
                            item.placement.axisX.x,
                            item.placement.axisX.y,
                            item.placement.axisY.x,
                            item.placement.axisY.y,
                            item.placement.origin.x,
                            item.placement.origin.y,
                            item.clipped ? item.clip.x : -1.0f,
                            item.clip.y,
                            item.clip.width,
                            item.clip.height,
                            item.groupAlpha};
    print.Add(values);
}

} // namespace

std::uint64_t CanvasPrintOf(const std::vector<CanvasItem>& items,
                            unsigned (*textureVersion)(const std::string&))
{
    Fingerprint print;
    print.Add(Screen::width());
    print.Add(Screen::height());
    print.Add(CanvasScale::factor());
    for (const CanvasItem& item : items)
    {
        print.Add(item.graphic);
        AddPlacement(print, item);
        print.Add(item.graphic->color);
        // The first kind that matches wins, and a graphic of no listed kind adds only its address,
        // placement and colour. A newly drawn field must be added to its branch, or changing it
        // leaves the print as it was.
        if (const auto* image = dynamic_cast<const Image*>(item.graphic))
        {
            print.Add(std::string_view(image->sprite));
            const float values[] = {static_cast<float>(image->type),
                                    static_cast<float>(image->fillShape),
                                    image->fillFraction,
                                    static_cast<float>(image->fillOrigin),
                                    image->fillClockwise ? 1.0f : 0.0f,
                                    image->sliceBorder.x,
                                    image->sliceBorder.y,
                                    image->sliceBorder.z,
                                    image->sliceBorder.w,
                                    image->cornerRadius,
                                    image->outlineWidth,
                                    image->shadowOffset.x,
                                    image->shadowOffset.y,
                                    image->shadowSoftness};
            print.Add(values);
            print.Add(image->outlineColor);
            print.Add(image->shadowColor);
        }
        else if (const auto* raw = dynamic_cast<const TextureImage*>(item.graphic))
        {
            print.Add(std::string_view(raw->texture));
            print.Add(raw->uvRect);
            // The name stays the same when the picture behind it is replaced, so the version is
            // what changes the print.
            print.Add(textureVersion(raw->texture));
        }
        else if (const auto* label = dynamic_cast<const Text*>(item.graphic))
        {
            print.Add(std::string_view(label->text));
            print.Add(std::string_view(label->font));
            const float values[] = {label->fontSize,
                                    static_cast<float>(label->alignment),
                                    label->wrap ? 1.0f : 0.0f,
                                    label->bestFit ? 1.0f : 0.0f,
                                    label->minSize,
                                    label->maxSize,
                                    label->lineSpacing,
                                    label->richText ? 1.0f : 0.0f,
                                    label->outlineWidth,
                                    label->shadowDistance};
            print.Add(values);
            print.Add(label->outlineColor);
            print.Add(label->shadowColor);
        }
        else if (const auto* burst = dynamic_cast<const CanvasParticles*>(item.graphic))
        {
            print.Add(std::string_view(burst->sprite));
            // Particles are hashed whole, so a change in any field of one alters the print; with
            // none alive, only the sprite and the settings below count.
            for (const CanvasParticle& particle : burst->particles())
            {
                print.Add(particle);
            }
            const float values[] = {burst->lifetimeSeconds, burst->startSize, burst->endSize};
            print.Add(values);
            print.Add(burst->endColor);
        }
    }
    return print.value();
}

} // namespace Engine
