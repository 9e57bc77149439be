/*
 * Changes a balance in a fixed order: read the player data, set the new total, request a save,
 * then raise the event with the stored total, so listeners find the data already updated.
 * Additions clamp at the type's largest value; removals subtract directly.
 */
#include "game/app/Wallet.h"

#include "engine/runtime/Runtime.h"
#include "game/app/ApplicationManager.h"

#include <limits>

namespace Orvane
{
namespace
{
// A total that would pass the largest value stays there: wrapping round would take everything away.
std::uint64_t SaturatingAdd(std::uint64_t total, std::uint64_t value)
{
    // Compares with the room left, since total + value would already have wrapped: at 10 below the
    // maximum, adding 25 gives the maximum.
    return value > std::numeric_limits<std::uint64_t>::max() - total
               ? std::numeric_limits<std::uint64_t>::max()
               : total + value;
}
} // namespace

Wallet& Wallet::Current()
{
    return Engine::Runtime::CurrentExtension<Wallet>();
}

void Wallet::AddSoftCurrency(std::uint64_t value)
{
    GameDatas& data = ApplicationManager::datas();
    data.SetSoftCurrency(SaturatingAdd(data.softCurrency(), value));
    ApplicationManager::SaveGameDatas();
    onSoftChange.Raise(data.softCurrency());
}

void Wallet::CreditLevelCoins(std::uint64_t amount)
{
    GameDatas& data = ApplicationManager::datas();
    constexpr std::uint32_t kMaxLifetime = std::numeric_limits<std::uint32_t>::max();
    const std::uint32_t lifetime = data.lifeTimeCollect();
    // The narrowing cast runs only when amount is below the 32-bit room left, so it loses nothing.
    data.SetLifeTimeCollect(
        amount >= kMaxLifetime - lifetime ? kMaxLifetime : lifetime + static_cast<std::uint32_t>(amount));
    // Cleared ahead of the immediate write, so that write can't hold both the credited coins and a
    // payout still pending.
    data.SetPendingLevelCoins(0);
    AddSoftCurrency(amount);
    ApplicationManager::SaveGameDatasNow();
}

void Wallet::RemoveSoftCurrency(std::uint64_t value)
{
    GameDatas& data = ApplicationManager::datas();
    data.SetSoftCurrency(data.softCurrency() - value);
    ApplicationManager::SaveGameDatas();
    onSoftChange.Raise(data.softCurrency());
}

void Wallet::AddHardCurrency(std::uint64_t value)
{
    GameDatas& data = ApplicationManager::datas();
    data.SetHardCurrency(SaturatingAdd(data.hardCurrency(), value));
    ApplicationManager::SaveGameDatas();
    onHardChange.Raise(data.hardCurrency());
}

void Wallet::RemoveHardCurrency(std::uint64_t value)
{
    GameDatas& data = ApplicationManager::datas();
    data.SetHardCurrency(data.hardCurrency() - value);
    ApplicationManager::SaveGameDatas();
    onHardChange.Raise(data.hardCurrency());
}

} // namespace Orvane
