#include "game/screens/PauseVeil.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/FrameHold.h"
#include "game/ui/ScreenLayouts.h"

#include <cmath>
#include <numbers>

namespace Orvane
{

PauseVeil* PauseVeil::Build(const ScreenLayout& layout, Engine::SceneObject& holder)
{
    auto* veil = holder.Add<PauseVeil>();
    veil->m_veil = layout.root();
    layout.Bind("m_hint", veil->m_hint);
    layout.Tune("m_pulseSeconds", veil->m_pulseSeconds, 0.1f, 10.0f);
    if (Engine::SceneObject* root = veil->m_veil.Get())
    {
        root->SetActive(false);
    }
    return veil;
}

void PauseVeil::OnAppPause(bool paused)
{
    // Back from the background the veil stays: the player says when to go on.
    if (paused)
    {
        Show();
    }
}

void PauseVeil::Show()
{
    if (m_shown)
    {
        return;
    }
    m_shown = true;
    m_pressed = false;
    if (Engine::SceneObject* root = m_veil.Get())
    {
        root->SetActive(true);
    }
    Engine::Ref<PauseVeil> self = this;
    Engine::FrameHold::Hold(
        [self]
        {
            if (PauseVeil* veil = self.Get())
            {
                veil->Resume();
            }
        });
    Engine::AudioDevice::Main().SetPaused(true);
    Engine::Log::Info("PauseVeil - paused");
}

void PauseVeil::Resume()
{
    if (!m_shown)
    {
        return;
    }
    m_shown = false;
    m_pressed = false;
    if (Engine::SceneObject* root = m_veil.Get())
    {
        root->SetActive(false);
    }
    Engine::FrameHold::Release();
    Engine::AudioDevice::Main().SetPaused(false);
    Engine::Log::Info("PauseVeil - resumed");
}

void PauseVeil::OnDisable()
{
    // A veil that goes away (the scene ends) must not leave the game held or silent.
    Resume();
}

void PauseVeil::OnPress(const Engine::PointerEvent& /*pointer*/)
{
    m_pressed = m_shown;
}

void PauseVeil::OnRelease(const Engine::PointerEvent& /*pointer*/)
{
    // The whole tap belongs to the veil: it went down on it, and it lifts it when it comes up.
    if (m_pressed)
    {
        Resume();
    }
}

void PauseVeil::OnLateFrame()
{
    if (!m_shown || !m_hint)
    {
        return;
    }
    // Held frames last no time: the pulse runs on the clock that goes on (real time since launch).
    const double phase = std::fmod(Engine::Time::realSecondsSinceLaunch() / m_pulseSeconds, 1.0);
    const auto scale = static_cast<float>(1.0 + 0.05 * std::sin(2.0 * std::numbers::pi * phase));
    m_hint->transform().SetLocalScale({scale, scale, 1.0f});
}

} // namespace Orvane
