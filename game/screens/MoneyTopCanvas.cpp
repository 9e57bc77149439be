/*
 * Keeps the currency counters at the top of the screen in step with the player's saved amounts.
 * SetVisible writes the current amounts at once, and the change events that OnStart subscribes to
 * update them from then on. The hard counter is optional and is fetched through ActiveHardCounter
 * at each use, so a layout may leave it out or switch it off.
 */
#include "game/screens/MoneyTopCanvas.h"

#include "engine/core/SceneObject.h"
#include "game/app/ApplicationManager.h"
#include "game/ui/ScreenLayouts.h"

namespace Orvane
{

namespace
{

/// Whether the object and every ancestor are switched on. Read from the switches themselves: while the
/// canvas is being activated, its children's activity may not have been updated yet.
bool IsSwitchedOn(const Engine::SceneObject& object)
{
    // A counter that is on inside a switched-off group gives false at the group; the walk ends
    // after the root, whose parent is null.
    for (const Engine::SceneObject* current = &object; current; current = current->parent())
    {
        if (!current->IsSelfActive())
        {
            return false;
        }
    }
    return true;
}

} // namespace

// Null stands for both an unbound counter and one that is switched off, so callers need a single
// test.
CurrencyCounter* MoneyTopCanvas::ActiveHardCounter() const
{
    CurrencyCounter* counter = m_hardCounter.Get();
    return counter && IsSwitchedOn(counter->sceneObject()) ? counter : nullptr;
}

void MoneyTopCanvas::OnCreate()
{
    m_visible = false;
    if (CurrencyCounter* soft = m_softCounter.Get())
    {
        soft->SetVisible(false, true);
    }
    if (CurrencyCounter* hard = ActiveHardCounter())
    {
        hard->SetVisible(false, true);
    }
}

void MoneyTopCanvas::OnStart()
{
    m_subscriptions.Listen<&MoneyTopCanvas::UpdateSoftDisplay>(ApplicationManager::onSoftChange(), this);
    m_softSubscribed = true;
    // Decided once, here: the hard counter has to be switched on by now to follow later changes.
    if (ActiveHardCounter())
    {
        m_subscriptions.Listen<&MoneyTopCanvas::UpdateHardDisplay>(ApplicationManager::onHardChange(), this);
        m_hardSubscribed = true;
    }
}

void MoneyTopCanvas::SetVisible(bool visible)
{
    m_visible = visible;
    // Until the application is initialised the player's data is not read, and the counters show 0.
    const bool saved = ApplicationManager::isInitialized();
    if (CurrencyCounter* soft = m_softCounter.Get())
    {
        const std::uint64_t amount = saved ? ApplicationManager::datas().softCurrency() : 0;
        // Written before the counter's visibility changes, so it appears with the right amount
        // instead of counting up to it.
        soft->SetCurrencyInstant(static_cast<float>(amount), "", true, "0");
        soft->SetVisible(visible, false);
    }
    if (CurrencyCounter* hard = ActiveHardCounter())
    {
        const std::uint64_t amount = saved ? ApplicationManager::datas().hardCurrency() : 0;
        hard->SetCurrencyInstant(static_cast<float>(amount), "", true, "0");
        hard->SetVisible(visible, false);
    }
}

void MoneyTopCanvas::UpdateSoftDisplay(std::uint64_t newCurrency)
{
    if (CurrencyCounter* soft = m_softCounter.Get())
    {
        soft->UpdateDisplay(newCurrency, "", -1.0f, true, "0");
    }
}

void MoneyTopCanvas::UpdateHardDisplay(std::uint64_t newCurrency)
{
    if (CurrencyCounter* hard = ActiveHardCounter())
    {
        hard->UpdateDisplay(newCurrency, "", -1.0f, true, "0");
    }
}

void MoneyTopCanvas::ShakeSoftDisplay()
{
    if (CurrencyCounter* soft = m_softCounter.Get())
    {
        soft->ShakeFx();
    }
}

void MoneyTopCanvas::ShakeHardDisplay()
{
    if (CurrencyCounter* hard = ActiveHardCounter())
    {
        hard->ShakeFx();
    }
}

MoneyTopCanvas* MoneyTopCanvas::Build(const ScreenLayout& layout)
{
    auto* bar = layout.root()->Add<MoneyTopCanvas>();
    layout.Bind("m_softCounter", bar->m_softCounter);
    layout.Bind("m_hardCounter", bar->m_hardCounter, Binding::Optional);
    // Activated last: OnCreate hides the counters through their fields, which must be bound by
    // then.
    layout.root()->SetActive(true);
    return bar;
}

} // namespace Orvane
