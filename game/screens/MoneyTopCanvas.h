#pragma once
// The currency bar over the menus: the soft-currency counter and, when its object is switched on, the
// hard-currency one. Each change of the saved currency counts on it from the value shown to the new
// total; showing or hiding it sets the counters to the saved amounts and slides them in or out.
//
//   top->m_softCounter = coins;  top->m_hardCounter = gems;   // before the object is activated
//   manager->ShowTopCanvas<MoneyTopCanvas>();                 // writes Visible

#include "engine/event/Subscriptions.h"
#include "engine/core/Object.h"
#include "game/screens/CurrencyCounter.h"
#include "game/ui/UITopCanvas.h"

#include <cstdint>

namespace Orvane
{

class ScreenLayout;

class MoneyTopCanvas : public AUITopCanvas
{
public:
    /// Puts the bar on the layout's root, binds its counters and switches the root on.
    static MoneyTopCanvas* Build(const ScreenLayout& layout);

    Engine::Ref<CurrencyCounter> m_softCounter;
    /// Skipped entirely (no subscription, no update) while its object is switched off.
    Engine::Ref<CurrencyCounter> m_hardCounter;

    /// Stores the flag, sets the counters at once to the saved amounts, and slides them in or out.
    void SetVisible(bool visible) override;
    /// Counts the soft counter to `newCurrency` over the default duration.
    void UpdateSoftDisplay(std::uint64_t newCurrency);
    /// Counts the hard counter to `newCurrency` over the default duration.
    void UpdateHardDisplay(std::uint64_t newCurrency);
    /// Shakes the soft counter (for scenes to bind, e.g. to a refused purchase).
    void ShakeSoftDisplay();
    /// Shakes the hard counter.
    void ShakeHardDisplay();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    /// The hard counter when its object is active now, else nullptr.
    CurrencyCounter* ActiveHardCounter() const;

    bool m_hardSubscribed = false;
    bool m_softSubscribed = false;
    /// The listeners it added, taken away when it is destroyed.
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
