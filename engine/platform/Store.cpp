/*
 * Answers purchase, restore and ownership calls either at once with a failure (inert mode) or as a
 * local test store that keeps the bought ids in a JSON record. The static methods hold no data
 * themselves: they work on the StoreState of the current runtime. Sandbox work is queued by
 * Schedule with a due time and run by DeliverDueAnswers during the animation pass; refusals skip
 * the queue and are answered inside the call. Configure picks the mode, Initialize then lists the
 * products and reads the record, and purchases and restores are refused until the queued
 * initialisation answer has run.
 */
#include "engine/platform/Store.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/runtime/Runtime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <utility>

namespace Engine
{
namespace
{
/// A record far larger than any list of purchases is damage, not data.
constexpr std::size_t kMaxRecordBytes = 64 * 1024;
constexpr const char* kNone = "none";

// Declared ahead because the StoreState constructor registers its address. It captures no state,
// so each pass looks up the state of the runtime that is current at that moment.
void DeliverDueAnswers();

struct StoreState
{
    /// Outside any runtime (no frames, so the sandbox never answers).
    StoreState() = default;
    /// Answers due are delivered during the runtime's animation pass, once a frame.
    explicit StoreState(Runtime& runtime) { runtime.onAnimate.Add(&DeliverDueAnswers); }

    // One queued callback. Configure drops it uncalled when it clears the queue.
    struct Answer
    {
        // An absolute time on the clock of Now(), not a delay.
        double dueSeconds = 0.0;
        std::function<void()> deliver;
    };

    StoreSettings settings;
    std::vector<StoreProduct> products;
    // Serves purchases and restores alike until Initialize or Configure replaces it.
    std::function<void(const std::string&)> onProductBought;
    // Set only by the queued sandbox answer, so in inert mode it stays false even after
    // Initialize.
    bool initialized = false;
    bool initAnswered = false;
    /// Owned product ids in the order bought, including ids this game no longer lists (kept so a
    /// rewrite of the record never drops them).
    std::vector<std::string> owned;
    // In the order scheduled, which need not be the order due.
    std::vector<Answer> pending;
    // One flag for purchases and restores, so at most one of them is queued at a time. It is
    // cleared before the callbacks run, which lets a callback start the next one.
    bool busy = false;

    // The pointer leads into `products` and dangles once Initialize or Configure replaces the
    // list; null when the id is not listed.
    const StoreProduct* FindProduct(const std::string& id) const
    {
        const auto found =
            std::find_if(products.begin(), products.end(), [&](const StoreProduct& p) { return p.id == id; });
        return found == products.end() ? nullptr : &*found;
    }
    // Looks at the ids alone, whatever the mode; the public queries add the mode check.
    bool IsOwned(const std::string& id) const
    {
        return std::find(owned.begin(), owned.end(), id) != owned.end();
    }
    bool IsFailing(const std::string& id) const
    {
        const auto& failing = settings.failingProductIds;
        return std::find(failing.begin(), failing.end(), id) != failing.end();
    }
};

// Queued callbacks fetch the state here again when they run instead of keeping a reference from
// the time they were scheduled.
StoreState& State()
{
    return Runtime::CurrentExtension<StoreState>();
}

// Without a runtime the clock stands at 0.
double Now()
{
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->FrameTime().realSecondsSinceLaunch : 0.0;
}

// Works in two steps: due answers move from the queue to a local list, then that list is called.
// Does nothing when no runtime is current or it has no store state.
void DeliverDueAnswers()
{
    Runtime* runtime = Runtime::Current();
    StoreState* state = runtime ? runtime->FindExtension<StoreState>() : nullptr;
    if (state == nullptr || state->pending.empty())
    {
        return;
    }
    const double now = runtime->FrameTime().realSecondsSinceLaunch;
    // Taken out before any is called: an answer may start the next purchase.
    std::vector<std::function<void()>> due;
    auto& pending = state->pending;
    for (auto it = pending.begin(); it != pending.end();)
    {
        // The tolerance absorbs rounding in a clock summed from frames: ten steps of 0.1 add up to
        // 0.9999999999999999, which must still reach an answer due at 1.0 instead of costing one
        // more frame.
        if (it->dueSeconds <= now + 1e-9)
        {
            due.push_back(std::move(it->deliver));
            it = pending.erase(it);
        }
        else
        {
            ++it;
        }
    }
    // Answers due together run in the order scheduled. Whatever a callback schedules, even with no
    // delay, waits in `pending` for the next pass, so this loop cannot feed itself.
    for (auto& deliver : due)
    {
        deliver();
    }
}

// A purchase made at 12.5 s with a delay of 1.0 is due at 13.5 s. A delay of 0 still waits for a
// pass; nothing is called from here.
void Schedule(double delaySeconds, std::function<void()> deliver)
{
    State().pending.push_back({Now() + delaySeconds, std::move(deliver)});
}

std::string RecordPath()
{
    return DataFolder::FilePath(Store::kSandboxFileName);
}

/// Reports a damaged record and moves it aside (NAME.damaged) for inspection, so the next purchase
/// starts a sound one and nothing is overwritten unseen.
void SetAside(const std::string& path, const std::string& why)
{
    const std::string aside = path + ".damaged";
    const bool moved = std::rename(path.c_str(), aside.c_str()) == 0;
    Log::Error("Store - the sandbox record " + path + " is damaged (" + why + "); it counts as no purchases" +
               (moved ? " and was moved to " + aside : " and could not be moved aside"));
}

/// Reads the sandbox's record; a missing file is no purchases, a damaged one is reported, set aside
/// and counts as none.
std::vector<std::string> ReadRecord()
{
    const std::string path = RecordPath();
    struct stat info
    {
    };
    // lstat looks at the path itself, so a link whose target is gone counts as present and goes on
    // to the next check.
    if (::lstat(path.c_str(), &info) != 0)
    {
        return {};
    }
    std::string bytes, error;
    // Something that is not a file holds no purchases to keep aside: it stays where it is.
    if (!IsRegularFileOrAbsent(path, &error))
    {
        Log::Error("Store - the sandbox record " + error +
                   "; it counts as no purchases and is left as it is");
        return {};
    }
    std::vector<std::string> owned;
    if (!ReadFileLimited(path, kMaxRecordBytes, bytes, &error))
    {
        SetAside(path, "cannot be read: " + error);
        return {};
    }
    // Exceptions are off: broken text gives a discarded value, which is tested first below.
    const nlohmann::json record = nlohmann::json::parse(bytes, nullptr, false);
    // Stays null while the record is sound. The checks go from the outside in because indexing a
    // const JSON object requires that the key exists.
    const char* fault = nullptr;
    if (record.is_discarded())
    {
        fault = "not JSON";
    }
    else if (!record.is_object() || !record.contains("purchases") || !record["purchases"].is_array())
    {
        fault = "no list of purchases";
    }
    else
    {
        // One bad entry voids the whole list. Keeping the good part would let the next purchase
        // write a shortened record over the full one.
        for (const auto& id : record["purchases"])
        {
            if (!id.is_string() || id.get_ref<const std::string&>().empty())
            {
                fault = "a purchase that is not a product id";
                break;
            }
            // A repeated id counts once, at its first place: ["a", "b", "a"] reads as a, b.
            if (std::find(owned.begin(), owned.end(), id.get<std::string>()) == owned.end())
            {
                owned.push_back(id.get<std::string>());
            }
        }
    }
    if (fault != nullptr)
    {
        SetAside(path, fault);
        return {};
    }
    return owned;
}

// Writes the complete list each time, never an addition to the old file, so `owned` must already
// hold the earlier purchases too. On failure `error` says why.
bool WriteRecord(const std::vector<std::string>& owned, std::string& error)
{
    if (!DataFolder::EnsureExists(&error))
    {
        return false;
    }
    const nlohmann::json record = {{"purchases", owned}};
    return WriteFileAtomically(RecordPath(), record.dump(1) + "\n", &error);
}

// The queued end of a purchase: decides the result, records it, then calls the product-bought
// callback and last the purchase's own answer, so the product is unlocked by the time `onDone`
// runs.
void FinishPurchase(const std::string& productId,
                    const std::function<void(const StorePurchaseResult&)>& onDone)
{
    StoreState& state = State();
    state.busy = false;
    StorePurchaseResult result{false, productId, {}};
    // Tested before ownership, so a product marked to fail fails even when it is already owned.
    if (state.IsFailing(productId))
    {
        result.reason = "marked to fail (--store-fail)";
    }
    else if (!state.IsOwned(productId))
    {
        // The new list is built as a copy and replaces the one in memory only after the write
        // succeeded. A failed write therefore leaves the product unowned, and memory and record
        // still agree.
        std::vector<std::string> owned = state.owned;
        owned.push_back(productId);
        std::string error;
        if (WriteRecord(owned, error))
        {
            state.owned = std::move(owned);
            result.success = true;
        }
        else
        {
            result.reason = "the record cannot be written: " + error;
        }
    }
    else
    {
        // Buying what is owned again answers as a real store's "already owned": delivered again.
        result.success = true;
    }
    Log::Info("Store - sandbox purchase of [" + productId + "] " +
              (result.success ? std::string("succeeded") : "failed: " + result.reason));
    if (result.success && state.onProductBought)
    {
        // Called through a copy because the callback may itself call Initialize or Configure,
        // which would replace the stored function while it is running.
        const auto bought = state.onProductBought;
        bought(productId);
    }
    if (onDone)
    {
        onDone(result);
    }
}
} // namespace

// Clears the state in memory only. The record on disk stays, and the next sandbox Initialize reads
// the purchases back from it.
void Store::Configure(const StoreSettings& settings)
{
    StoreState& state = State();
    state.settings = settings;
    state.products.clear();
    state.onProductBought = {};
    state.initialized = false;
    state.initAnswered = false;
    state.owned.clear();
    state.pending.clear();
    state.busy = false;
}

StoreMode Store::Mode()
{
    return State().settings.mode;
}

void Store::Initialize(std::vector<StoreProduct> products, std::function<void(bool)> onInitDone,
                       std::function<void(const std::string&)> onProductBought)
{
    StoreState& state = State();
    state.products = std::move(products);
    state.onProductBought = std::move(onProductBought);
    if (state.settings.mode == StoreMode::Inert)
    {
        state.initAnswered = true;
        if (onInitDone)
        {
            onInitDone(false);
        }
        return;
    }
    // Read now, not with the queued answer, so Owns() can already be true while IsInitialized() is
    // still false. Owned products are not announced through `onProductBought` here; Restore does
    // that.
    state.owned = ReadRecord();
    // The zero delay keeps the answer out of this call: the caller can finish its own setup before
    // `onInitDone` runs.
    Schedule(0.0,
             [onInitDone = std::move(onInitDone)]
             {
                 StoreState& answered = State();
                 answered.initialized = true;
                 answered.initAnswered = true;
                 if (onInitDone)
                 {
                     onInitDone(true);
                 }
             });
}

void Store::Purchase(const std::string& productId, std::function<void(const StorePurchaseResult&)> onDone)
{
    StoreState& state = State();
    // The first reason that applies wins. Sandbox refusals are also answered before the call
    // returns, without the usual delay, and leave `busy` as it was.
    const char* refusal = nullptr;
    if (state.settings.mode == StoreMode::Inert)
    {
        refusal = "there is no store";
    }
    else if (!state.initialized)
    {
        refusal = "the store is not ready";
    }
    else if (state.busy)
    {
        refusal = "another purchase or restore is in progress";
    }
    else if (state.FindProduct(productId) == nullptr)
    {
        refusal = "not a listed product";
    }
    if (refusal != nullptr)
    {
        Log::Info("Store - purchase of [" + productId + "] failed: " + refusal);
        if (onDone)
        {
            onDone(StorePurchaseResult{false, productId, refusal});
        }
        return;
    }
    state.busy = true;
    // The id is captured by value, since the caller's string may be gone when the answer falls
    // due.
    Schedule(kSandboxAnswerSeconds,
             [productId, onDone = std::move(onDone)] { FinishPurchase(productId, onDone); });
}

// Restore re-delivers what the loaded list holds; it does not read the record again.
void Store::Restore(std::function<void(bool)> onDone)
{
    StoreState& state = State();
    if (state.settings.mode == StoreMode::Inert || !state.initialized || state.busy)
    {
        Log::Info("Store - restore found nothing: " +
                  std::string(state.settings.mode == StoreMode::Inert ? "there is no store"
                              : !state.initialized                    ? "the store is not ready"
                                                                      : "a purchase is in progress"));
        if (onDone)
        {
            onDone(false);
        }
        return;
    }
    state.busy = true;
    Schedule(kSandboxAnswerSeconds,
             [onDone = std::move(onDone)]
             {
                 StoreState& answered = State();
                 answered.busy = false;
                 // Collected before any callback runs, since a callback may change `owned` or
                 // `products`. Ids the game no longer lists are left out: with a and b owned and b
                 // and c listed, only b is delivered and the answer is true.
                 std::vector<std::string> restored;
                 for (const std::string& id : answered.owned)
                 {
                     if (answered.FindProduct(id) != nullptr)
                     {
                         restored.push_back(id);
                     }
                 }
                 Log::Info("Store - sandbox restore delivered " + std::to_string(restored.size()) +
                           " product(s)");
                 const auto bought = answered.onProductBought;
                 for (const std::string& id : restored)
                 {
                     if (bought)
                     {
                         bought(id);
                     }
                 }
                 if (onDone)
                 {
                     onDone(!restored.empty());
                 }
             });
}

std::string Store::PriceText(const std::string& productId)
{
    // The mode is checked as well as the list, because Initialize stores the products in inert
    // mode too. A listed product with an empty price text also reads "none".
    const StoreState& state = State();
    const StoreProduct* product =
        state.settings.mode == StoreMode::Sandbox ? state.FindProduct(productId) : nullptr;
    return product != nullptr && !product->sandboxPriceText.empty() ? product->sandboxPriceText : kNone;
}

std::string Store::Title(const std::string& productId)
{
    const StoreState& state = State();
    const StoreProduct* product =
        state.settings.mode == StoreMode::Sandbox ? state.FindProduct(productId) : nullptr;
    return product != nullptr && !product->title.empty() ? product->title : kNone;
}

// Ownership is the whole test: no expiry is stored. An owned NonConsumable gives false.
bool Store::IsSubscriptionActive(const std::string& productId)
{
    const StoreState& state = State();
    const StoreProduct* product = state.FindProduct(productId);
    return state.settings.mode == StoreMode::Sandbox && product != nullptr &&
           product->kind == ProductKind::Subscription && state.IsOwned(productId);
}

// Does not require the product to be listed, so ids kept from earlier product lists count as
// owned.
bool Store::Owns(const std::string& productId)
{
    const StoreState& state = State();
    return state.settings.mode == StoreMode::Sandbox && state.IsOwned(productId);
}

std::vector<std::string> Store::OwnedProducts()
{
    const StoreState& state = State();
    return state.settings.mode == StoreMode::Sandbox ? state.owned : std::vector<std::string>{};
}

bool Store::HasPurchasingAgent()
{
    return State().settings.mode == StoreMode::Sandbox;
}

bool Store::IsInitialized()
{
    return State().initialized;
}

// A waiting initialisation answer does not count as busy.
bool Store::IsBusy()
{
    return State().busy;
}

} // namespace Engine
