#pragma once
// The player's two currencies, the only place they change: each change lands in the application
// object's player data, requests a save and is announced with the new total. One wallet per runtime;
// the design's callers reach it through ApplicationManager's static names.
//
//   ApplicationManager::AddSoftCurrency(250);           // Wallet::Current().AddSoftCurrency(250)
//   ApplicationManager::onSoftChange().Add<&MoneyTopCanvas::OnSoftChange>(this);

#include "engine/event/Event.h"

#include <cstdint>

namespace Orvane
{

/// The currency operations and their events of one runtime (a runtime extension). The operations need
/// the application object (its player data); the events work without it.
class Wallet
{
public:
    /// The current runtime's wallet.
    static Wallet& Current();

    /// Raised with the new coin total after every change.
    Engine::Event<std::uint64_t> onSoftChange;
    /// Raised with the new total of the second currency after every change.
    Engine::Event<std::uint64_t> onHardChange;

    /// Adds coins, stopping at the largest unsigned 64-bit total; requests a save, raises onSoftChange.
    void AddSoftCurrency(std::uint64_t value);
    /// Removes coins without checking the balance (callers check affordability first).
    void RemoveSoftCurrency(std::uint64_t value);
    /// Pays a won level's coins: the coins and the lifetime collect (each stopping at its largest
    /// value), the level's pending payout cleared, written at once.
    void CreditLevelCoins(std::uint64_t amount);
    /// Adds to the second currency, stopping at the largest total, as AddSoftCurrency.
    void AddHardCurrency(std::uint64_t value);
    void RemoveHardCurrency(std::uint64_t value);
};

} // namespace Orvane
