#include "game/gameplay/GameIndicators.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/app/ApplicationManager.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"

#include <string>
#include <utility>

namespace Orvane
{

namespace
{
Engine::Color WithAlpha(const Engine::Color& color, float alpha)
{
    return {color.r, color.g, color.b, alpha};
}

/// The player's boat of the running level, or nullptr.
Boat* MainBoat()
{
    GameManager* game = GameManager::Instance();
    Level* level = game ? game->level() : nullptr;
    return level ? level->mainBoat.Get() : nullptr;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// GameIndicator

void GameIndicator::OnCreate()
{
    FindParts();
}

void GameIndicator::OnLateFrame()
{
    Place();
}

void GameIndicator::FindParts()
{
    // Pool elements sit inactive until their first attach, so their creation hook has not run yet when
    // the attach needs the parts: look them up here too, inactive children included.
    if (!m_image)
    {
        m_image = Find<Engine::Image>();
    }
    if (!m_rectTransform)
    {
        m_rectTransform = Find<Engine::RectTransform>();
    }
    if (!m_text)
    {
        m_text = sceneObject().FindBelow<Engine::Text>(true);
    }
}

void GameIndicator::UpdateValue(int currentValue, int maxValue)
{
    if (Engine::Text* text = m_text.Get())
    {
        text->text = "<color=#" + Engine::Color::ToHex(m_color) + ">" + std::to_string(currentValue) +
                     "</color> / " + std::to_string(maxValue);
    }
}

Engine::Color GameIndicator::GetColor() const
{
    if (m_indicatorType == IndicatorType::Icon)
    {
        if (const Engine::Image* image = m_image.Get())
        {
            return image->color;
        }
    }
    return m_color;
}

void GameIndicator::UpdateColor(const Engine::Color& color)
{
    if (m_indicatorType == IndicatorType::Quantity)
    {
        // The value's tag carries its own alpha, which would otherwise ignore the label's fades: the
        // boat re-tints every step, so the value keeps following the label's alpha.
        const Engine::Text* text = m_text.Get();
        m_color = WithAlpha(color, text ? text->color.a : color.a);
        return;
    }
    if (Engine::Image* image = m_image.Get())
    {
        image->color = WithAlpha(color, image->color.a);
    }
}

Engine::TweenHandle GameIndicator::Fade(Engine::Graphic* graphic, float alpha)
{
    if (graphic == nullptr)
    {
        return {};
    }
    // Safe to capture: the tween dies with its target and never calls these afterwards.
    return Engine::Tween::To([graphic] { return graphic->color.a; },
                             [graphic](float value) { graphic->color.a = value; }, alpha, kFadeSeconds)
        .BindTo(*graphic);
}

void GameIndicator::StopFades()
{
    m_imageFade.Cancel();
    m_textFade.Cancel();
}

void GameIndicator::SetAlphas(float imageAlpha, float textAlpha)
{
    if (Engine::Image* image = m_image.Get())
    {
        image->color.a = imageAlpha;
    }
    if (Engine::Text* text = m_text.Get())
    {
        text->color.a = textAlpha;
    }
}

void GameIndicator::Show()
{
    if (!m_hidden)
    {
        return;
    }
    StopFades();
    if (m_indicatorType == IndicatorType::Quantity)
    {
        m_textFade = Fade(m_text.Get(), 1.0f);
    }
    else
    {
        m_imageFade = Fade(m_image.Get(), 1.0f);
    }
    m_hidden = false;
}

void GameIndicator::Hide()
{
    if (m_hidden)
    {
        return;
    }
    StopFades();
    m_imageFade = Fade(m_image.Get(), 0.0f);
    m_textFade = Fade(m_text.Get(), 0.0f);
    m_hidden = true;
}

void GameIndicator::Detach()
{
    m_color = Engine::Color::White();
    m_offset = Engine::Vector2::Zero();
    m_hidden = true;
    m_targetTransform.Reset();
    sceneObject().SetActive(false);
    StopFades();
    SetAlphas(0.0f, 0.0f);
}

void GameIndicator::BeginAttach(Engine::Transform* target, Engine::Vector2 offset, IndicatorType type)
{
    FindParts();
    m_color = Engine::Color::White();
    m_offset = offset;
    m_indicatorType = type;
    StopFades();
    m_hidden = true;
    m_targetTransform = target;
}

void GameIndicator::AttachIcon(Engine::Transform* target, Engine::Vector2 offset, const std::string& sprite,
                               const Engine::Color& color)
{
    BeginAttach(target, offset, IndicatorType::Icon);
    if (Engine::Text* text = m_text.Get())
    {
        text->color.a = 0.0f;
    }
    if (Engine::Image* image = m_image.Get())
    {
        image->sprite = sprite;
        image->color = WithAlpha(color, 0.0f);
    }
    sceneObject().SetActive(true);
    Place();
}

void GameIndicator::AttachQuantity(Engine::Transform* target, Engine::Vector2 offset, int currentValue,
                                   int maxValue, const Engine::Color& color)
{
    BeginAttach(target, offset, IndicatorType::Quantity);
    if (Engine::Image* image = m_image.Get())
    {
        image->color.a = 0.0f;
    }
    if (Engine::Text* text = m_text.Get())
    {
        text->color = WithAlpha(color, 0.0f);
    }
    UpdateValue(currentValue, maxValue);
    sceneObject().SetActive(true);
    Place();
}

Engine::Vector3 GameIndicator::LimitAroundBoat(const Engine::Vector3& target, const Engine::Vector3& boat,
                                               const Engine::Vector3& forwardAxis, float maxForward,
                                               float maxBackward)
{
    const Engine::Vector3 offset = target - boat;
    const Engine::Vector3 direction = offset.Normalized();
    const float limit = Engine::Vector3::Dot(forwardAxis, direction) > 0.0f ? maxBackward : maxForward;
    if (offset.Length() > limit)
    {
        return boat + direction * limit;
    }
    return target;
}

void GameIndicator::Place()
{
    const Engine::Transform* target = m_targetTransform.Get();
    Engine::RectTransform* rect = m_rectTransform.Get();
    const Engine::Camera* camera = ApplicationManager::mainCamera();
    // A destroyed target leaves the indicator where it last was, until the next reset.
    if (target == nullptr || rect == nullptr || camera == nullptr)
    {
        return;
    }
    Engine::Vector3 point = target->position();
    if (m_indicatorType == IndicatorType::Icon)
    {
        if (const Boat* boat = MainBoat())
        {
            point = LimitAroundBoat(point, boat->transform().position(), transform().forward(), maxForwardDir,
                                    maxBackwardDir);
        }
    }
    const Engine::Vector3 screen = camera->WorldToScreen(point);
    const Engine::Vector2 position{screen.x + m_offset.x, screen.y + m_offset.y};
    rect->SetScreenPosition(position);

    // The indicators live under their manager: without one the rectangle is empty.
    const GameIndicators* manager = GameIndicators::Instance();
    const Engine::Vector2 low = manager ? manager->minPos : Engine::Vector2::Zero();
    const Engine::Vector2 high = manager ? manager->maxPos : Engine::Vector2::Zero();
    const bool inside =
        position.x > low.x && position.y > low.y && position.x < high.x && position.y < high.y;
    if (inside)
    {
        if (m_indicatorType == IndicatorType::Quantity)
        {
            Show();
        }
        else
        {
            Hide();
        }
        return;
    }
    if (m_indicatorType == IndicatorType::Quantity)
    {
        Hide();
    }
    else
    {
        Show();
    }
    rect->SetScreenPosition(
        {Engine::Math::Clamp(position.x, low.x, high.x), Engine::Math::Clamp(position.y, low.y, high.y)});
}

// ---------------------------------------------------------------------------------------------------
// GameIndicators

void GameIndicators::OnCreate()
{
    Singleton::OnCreate();
}

void GameIndicators::OnStart()
{
    FitToScreen();
}

void GameIndicators::OnLateFrame()
{
    const Engine::Vector2 screen{static_cast<float>(Engine::Screen::width()),
                                 static_cast<float>(Engine::Screen::height())};
    if (screen != m_fittedScreen)
    {
        FitToScreen();
    }
}

void GameIndicators::FitToScreen()
{
    m_fittedScreen = {static_cast<float>(Engine::Screen::width()),
                      static_cast<float>(Engine::Screen::height())};
    const Engine::Rect unobscuredArea = Engine::Screen::unobscuredArea();
    // One margin, a share of the height, on all four sides.
    const float margin = unobscuredArea.height * heightDistancePercent;
    minPos = {margin, margin};
    maxPos = {unobscuredArea.width - minPos.x, unobscuredArea.height - minPos.y};
}

void GameIndicators::OnDisable()
{
    ResetIndicators();
}

GameIndicator* GameIndicators::AddIndicator()
{
    while (!m_indicatorsPool.empty())
    {
        const Engine::Ref<GameIndicator> taken = m_indicatorsPool.front();
        m_indicatorsPool.erase(m_indicatorsPool.begin());
        // An element destroyed from outside is dropped rather than handed out.
        if (GameIndicator* indicator = taken.Get())
        {
            m_activeIndicators.push_back(taken);
            return indicator;
        }
    }
    Engine::Log::Error(
        "GameIndicators - The indicator pool is empty: add indicator elements under the manager");
    return nullptr;
}

GameIndicator* GameIndicators::Create(Engine::Transform* objectToFollow, Engine::Vector2 offset,
                                      const std::string& image, const Engine::Color& color)
{
    GameIndicators* manager = Instance();
    if (manager == nullptr)
    {
        Engine::Log::Error("GameIndicators - No indicator manager in the scene");
        return nullptr;
    }
    GameIndicator* indicator = manager->AddIndicator();
    if (indicator != nullptr)
    {
        indicator->AttachIcon(objectToFollow, offset, image, color);
    }
    return indicator;
}

GameIndicator* GameIndicators::Create(Engine::Transform* objectToFollow, Engine::Vector2 offset,
                                      int currentValue, int maxValue, const Engine::Color& color)
{
    GameIndicators* manager = Instance();
    if (manager == nullptr)
    {
        Engine::Log::Error("GameIndicators - No indicator manager in the scene");
        return nullptr;
    }
    GameIndicator* indicator = manager->AddIndicator();
    if (indicator != nullptr)
    {
        indicator->AttachQuantity(objectToFollow, offset, currentValue, maxValue, color);
    }
    return indicator;
}

void GameIndicators::ResetIndicators()
{
    // Detaching deactivates elements, whose hooks must not see a half-walked list.
    std::vector<Engine::Ref<GameIndicator>> active;
    active.swap(m_activeIndicators);
    for (const Engine::Ref<GameIndicator>& entry : active)
    {
        if (GameIndicator* indicator = entry.Get())
        {
            indicator->Detach();
            m_indicatorsPool.push_back(entry);
        }
    }
}

void GameIndicators::Release(GameIndicator* indicator)
{
    if (indicator == nullptr)
    {
        return;
    }
    for (auto it = m_activeIndicators.begin(); it != m_activeIndicators.end(); ++it)
    {
        if (it->Get() == indicator)
        {
            const Engine::Ref<GameIndicator> entry = *it;
            m_activeIndicators.erase(it);
            indicator->Detach();
            m_indicatorsPool.push_back(entry);
            return;
        }
    }
}

} // namespace Orvane
