/*
 * Turns a count of finished levels into a world and a position in it, then paints the level slots
 * and two world pictures. UpdateProgress fetches the count and passes it to ShowProgress, which
 * repaints from that number and keeps only the blink tween between calls. The slot lists are
 * matched by index, with m_levelLayoutElementArray setting how many slots are visited.
 */
#include "game/screens/LevelProgressionContainer.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/app/ApplicationManager.h"

#include <cmath>

namespace Orvane
{

namespace
{

// An index outside the list gives null just as an unset ref does, so callers need one test.
template <typename T> T* At(const std::vector<Engine::Ref<T>>& refs, int index)
{
    return index >= 0 && index < static_cast<int>(refs.size()) ? refs[static_cast<std::size_t>(index)].Get()
                                                               : nullptr;
}

/// Positive remainder, so a count below zero still picks a valid slot or sprite.
int Wrap(int value, int count)
{
    // The remainder takes the sign of value: -1 % 4 is -1, which becomes 3. The count must not be
    // zero, and both callers see to that.
    const int r = value % count;
    return r < 0 ? r + count : r;
}

} // namespace

void LevelProgressionContainer::UpdateProgress()
{
    ShowProgress(ApplicationManager::isInitialized() ? ApplicationManager::datas().totalLevelDoneCount() : 0);
}

void LevelProgressionContainer::ShowProgress(int totalLevelDoneCount)
{
    // A setting of zero or less counts as one, which keeps the divisions below valid.
    const int perWorld = m_levelCountPerWorld > 0 ? m_levelCountPerWorld : 1;
    const int spriteCount = static_cast<int>(m_worldPreviewSpriteArray.size());
    if (spriteCount > 0)
    {
        // With 4 levels per world, 9 done gives 2.25 and so world 2; with 3 sprites the next world
        // wraps to 0. Floor matters below zero, where -1 must give world -1, while integer
        // division would give 0.
        const int world = Wrap(static_cast<int>(std::floor(static_cast<float>(totalLevelDoneCount) /
                                                           static_cast<float>(perWorld))),
                               spriteCount);
        if (Engine::Image* current = At(m_worldPreviewImgArray, 0))
        {
            current->sprite = m_worldPreviewSpriteArray[static_cast<std::size_t>(world)];
        }
        if (Engine::Image* next = At(m_worldPreviewImgArray, 1))
        {
            next->sprite = m_worldPreviewSpriteArray[static_cast<std::size_t>((world + 1) % spriteCount)];
        }
    }
    // Stopped before repainting, or the old blink would go on colouring a slot that may now be
    // done.
    m_colorBlinkTween.Cancel();
    // With 4 per world, 9 done gives position 1: slot 0 is done, slot 1 blinks, slots 2 and 3 are
    // to come.
    const int position = Wrap(totalLevelDoneCount, perWorld);
    const auto color = [this](std::size_t index)
    { return index < m_fillColors.size() ? m_fillColors[index] : Engine::Color::White(); };
    for (int i = 0; i < static_cast<int>(m_levelLayoutElementArray.size()); ++i)
    {
        const bool bonus = i == m_bonusLevelIndex;
        if (Engine::RectTransform* slot = At(m_levelLayoutElementArray, i))
        {
            slot->size.x = bonus ? kBonusSlotWidth : kSlotWidth;
        }
        if (Engine::Image* stroke = At(m_strokeImgArray, i))
        {
            const std::size_t sprite = bonus ? 1u : 0u;
            if (sprite < m_strokeSpriteArray.size())
            {
                stroke->sprite = m_strokeSpriteArray[sprite];
            }
        }
        if (Engine::SceneObject* icon = At(m_bonusIconGOArray, i))
        {
            icon->SetActive(bonus);
        }
        Engine::Image* fill = At(m_fillImgArray, i);
        if (!fill)
        {
            continue;
        }
        if (i < position)
        {
            fill->color = color(0);
        }
        else if (i > position)
        {
            fill->color = color(3);
        }
        else
        {
            fill->color = color(1);
            // The tween's functions hold a Ref, not a plain pointer, so they can tell when the
            // image is gone.
            Engine::Ref<Engine::Image> ref = fill;
            m_colorBlinkTween = Engine::Tween::To([ref] { return ref ? ref->color : Engine::Color::White(); },
                                                  [ref](const Engine::Color& value)
                                                  {
                                                      if (ref)
                                                      {
                                                          ref->color = value;
                                                      }
                                                  },
                                                  color(2), 0.7f)
                                    .BindTo(*this)
                                    .Ease(Engine::Easing::Linear)
                                    .Loop(-1, Engine::LoopStyle::BackAndForth);
        }
    }
}

} // namespace Orvane
