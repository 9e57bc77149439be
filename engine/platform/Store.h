#pragma once
// The in-app store service. Two stores stand behind one interface:
// - the inert store (the default): there is no purchasing agent; initialising, buying and restoring
//   answer at once with a failure, prices read "none" and 0;
// - the sandbox store (the host's `--store sandbox`): a local test store that prices the products the
//   game lists, answers purchases and restores after kSandboxAnswerSeconds of the runtime's real time
//   (headless runs step that clock by fixed frames, so they repeat exactly), and remembers what was
//   bought in kSandboxFileName in the data folder. Products named by `--store-fail ID[,ID...]` fail.
//
//   Engine::Store::Initialize({{"com.example.noads", Engine::ProductKind::NonConsumable, "No Ads", "$2.99"}},
//                             [](bool ready) { ... }, [](const std::string& id) { Unlock(id); });
//   Engine::Store::Purchase("com.example.noads", [](const Engine::StorePurchaseResult& result) { ... });
//
// Every answer arrives through its callback on the main thread: the inert store's before the call
// returns, the sandbox's during a later frame (the runtime's animation pass). The product-bought
// callback of a purchase runs before the purchase's own answer. Each runtime has its own store (a new
// runtime starts inert); main thread only. No keys, receipts or accounts exist anywhere in it.

#include <functional>
#include <string>
#include <vector>

namespace Engine
{

/// What buying a product gives.
enum class ProductKind
{
    NonConsumable, ///< owned for good once bought
    Subscription   ///< owned while active; the sandbox's never lapse
};

/// A product the game sells, as it lists it. The title and price text are what the sandbox shows; a
/// real store would answer its own.
struct StoreProduct
{
    std::string id;
    ProductKind kind = ProductKind::NonConsumable;
    std::string title;
    std::string sandboxPriceText;
};

/// The answer to one purchase.
struct StorePurchaseResult
{
    bool success = false;
    std::string productId;
    /// Why it failed, for the log (never shown to the player, never a secret); empty on success.
    std::string reason;
};

/// Which store answers.
enum class StoreMode
{
    Inert,
    Sandbox
};

/// How the host sets the store up (from --store and --store-fail).
struct StoreSettings
{
    StoreMode mode = StoreMode::Inert;
    /// Product ids whose purchases the sandbox fails.
    std::vector<std::string> failingProductIds;
};

/// The store of the current runtime.
class Store
{
public:
    /// Real seconds the sandbox takes to answer a purchase or a restore.
    static constexpr double kSandboxAnswerSeconds = 1.0;
    /// The sandbox's record of purchases, in the data folder.
    static constexpr const char* kSandboxFileName = "sandbox-store.json";

    /// Chooses the store; forgets any pending answer and the products listed. Call before Initialize.
    static void Configure(const StoreSettings& settings);
    /// The store in use.
    static StoreMode Mode();

    /// Lists the products and starts the store. `onInitDone(ready)` answers once (inert: false, at
    /// once; sandbox: true, on the next frame, after reading its record); `onProductBought(id)` is kept
    /// and called for every product bought or restored from then on.
    static void Initialize(std::vector<StoreProduct> products, std::function<void(bool)> onInitDone,
                           std::function<void(const std::string&)> onProductBought);
    /// Buys `productId`; `onDone` answers once. Fails (inert: at once) when the store is not ready, the
    /// product is not listed, another purchase is pending, the id is marked to fail, or the record
    /// cannot be written.
    static void Purchase(const std::string& productId,
                         std::function<void(const StorePurchaseResult&)> onDone);
    /// Delivers every owned product through the product-bought callback, then answers
    /// `onDone(anythingRestored)`. The inert store answers false at once.
    static void Restore(std::function<void(bool)> onDone);

    /// The product's price text; "none" without a store or for a product not listed.
    static std::string PriceText(const std::string& productId);
    /// The product's title; "none" without a store or for a product not listed.
    static std::string Title(const std::string& productId);
    /// True when `productId` is a listed subscription the player owns.
    static bool IsSubscriptionActive(const std::string& productId);
    /// True when `productId` is owned (as the sandbox's record says).
    static bool Owns(const std::string& productId);
    /// The product ids the sandbox's record holds, in the order bought (empty for the inert store).
    static std::vector<std::string> OwnedProducts();
    /// True for the sandbox.
    static bool HasPurchasingAgent();
    /// True once the store has answered its initialisation with success.
    static bool IsInitialized();
    /// True while a purchase or restore waits for its answer.
    static bool IsBusy();
};

} // namespace Engine
