#pragma once
// A booted game with currency counters built as a layout would build them: a bar rect holding a
// shake rect, the main text and a second text, an icon, loop and burst particles and a canvas group,
// every field set before the counter's object is activated.

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "game/screens/CurrencyCounter.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

namespace Orvane::Testing
{

/// Frames of 1/8 s, exact in binary, so that counted times add up exactly.
inline constexpr double kCounterFrame = 0.125;

struct CounterParts
{
    CurrencyCounter* counter = nullptr;
    Engine::RectTransform* bar = nullptr;
    Engine::RectTransform* shake = nullptr;
    Engine::Text* text = nullptr;
    Engine::Text* shadowText = nullptr;
    Engine::RectTransform* icon = nullptr;
    Engine::ParticleSystem* loopParticles = nullptr;
    Engine::ParticleSystem* burstParticles = nullptr;
    Engine::CanvasGroup* group = nullptr;
};

inline const Engine::Color kCounterTextColor{1.0f, 0.9f, 0.2f, 1.0f};

/// Builds a counter under `parent` (a root when null); `configure` sets fields before activation.
template <typename Configure>
CounterParts BuildCounter(const char* name, Engine::Transform* parent, Configure&& configure)
{
    CounterParts parts;
    auto* root = Engine::SceneObject::Create(name, parent, false);
    parts.bar = root->Add<Engine::RectTransform>();
    parts.bar->anchorOffset = {40.0f, -100.0f};
    parts.bar->size = {300.0f, 80.0f};
    parts.group = root->Add<Engine::CanvasGroup>();
    auto* shake = Engine::SceneObject::Create("Shake", &root->transform());
    parts.shake = shake->Add<Engine::RectTransform>();
    auto* text = Engine::SceneObject::Create("Amount", &shake->transform());
    text->Add<Engine::RectTransform>();
    parts.text = text->Add<Engine::Text>();
    parts.text->color = kCounterTextColor;
    auto* shadow = Engine::SceneObject::Create("AmountShadow", &shake->transform());
    parts.shadowText = shadow->Add<Engine::Text>();
    auto* icon = Engine::SceneObject::Create("Icon", &shake->transform());
    parts.icon = icon->Add<Engine::RectTransform>();
    parts.loopParticles =
        Engine::SceneObject::Create("LoopFx", &root->transform())->Add<Engine::ParticleSystem>();
    parts.burstParticles =
        Engine::SceneObject::Create("BurstFx", &root->transform())->Add<Engine::ParticleSystem>();

    parts.counter = root->Add<CurrencyCounter>();
    parts.counter->m_counterTextArray = {parts.text, parts.shadowText};
    parts.counter->m_rectTransformParent = parts.bar;
    parts.counter->m_shakeParent = parts.shake;
    parts.counter->m_iconRect = parts.icon;
    parts.counter->m_loopParticleSystem = parts.loopParticles;
    parts.counter->m_burstParticleSystem = parts.burstParticles;
    parts.counter->m_canvasGroup = parts.group;
    configure(*parts.counter);
    root->SetActive(true);
    return parts;
}

class CounterFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndLoad();
        // A point and a comma whatever the machine's language.
        ApplicationManager::SetCurrentCulture(&Engine::Cultures::Invariant());
    }
    CounterParts Counter(const char* name = "Counter")
    {
        return BuildCounter(name, nullptr, [](CurrencyCounter&) {});
    }
    template <typename Configure> CounterParts Counter(const char* name, Configure&& configure)
    {
        return BuildCounter(name, nullptr, configure);
    }
    void Step(int frames = 1) { Frames(frames, kCounterFrame); }
};

} // namespace Orvane::Testing
