#pragma once
// The menu's progress through the current world of levels: one slot per level of the world (done,
// current with a blink, to come; the bonus slot wider with its own outline and icon) and the pictures
// of this world and the next.
//
//   container->UpdateProgress();    // from the saved count of levels done

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace Orvane
{

class LevelProgressionContainer : public Engine::Component
{
public:
    /// Width of the bonus slot and of the others, canvas pixels.
    static constexpr float kBonusSlotWidth = 50.0f;
    static constexpr float kSlotWidth = 30.0f;

    /// One rect per level slot of a world; its width is the slot's preferred width.
    std::vector<Engine::Ref<Engine::RectTransform>> m_levelLayoutElementArray;
    /// The bonus icon of each slot (shown on the bonus slot only).
    std::vector<Engine::Ref<Engine::SceneObject>> m_bonusIconGOArray;
    std::vector<Engine::Ref<Engine::Image>> m_fillImgArray;
    std::vector<Engine::Ref<Engine::Image>> m_strokeImgArray;
    /// [0] this world's picture, [1] the next world's.
    std::vector<Engine::Ref<Engine::Image>> m_worldPreviewImgArray;
    /// [0] done, [1] current, [2] current's blink colour, [3] to come.
    std::vector<Engine::Color> m_fillColors;
    /// One sprite name per world theme.
    std::vector<std::string> m_worldPreviewSpriteArray;
    /// [0] a normal slot's outline, [1] the bonus slot's.
    std::vector<std::string> m_strokeSpriteArray;
    int m_levelCountPerWorld = 4;
    int m_bonusLevelIndex = 1;

    /// Shows the progress for the saved totalLevelDoneCount.
    void UpdateProgress();
    /// Shows the progress for `totalLevelDoneCount` levels done.
    void ShowProgress(int totalLevelDoneCount);

private:
    Engine::TweenHandle m_colorBlinkTween;
};

} // namespace Orvane
