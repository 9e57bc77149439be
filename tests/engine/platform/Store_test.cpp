/*
 * Checks the purchase flow of Store in its two modes: an inert one that refuses at once, and a
 * sandbox that answers on later frames and keeps purchases in a record file. The fixture launches
 * a runtime on a scratch data folder, starts the store and collects the answers from its
 * callbacks. A test then buys or restores, runs frames until the answer is due, and looks at the
 * answers and the file. Launching again within a test acts as a restart, because the folder stays
 * while the runtime is replaced.
 */
#include "engine/platform/Store.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Engine
{
namespace
{
const std::string kNoAds = "com.example.noads";
const std::string kVip = "com.example.vip";

// One product of each kind used here, so the tests can tell owning a product from having an active
// subscription.
std::vector<StoreProduct> Products()
{
    return {{kNoAds, ProductKind::NonConsumable, "No Ads", "$2.99"},
            {kVip, ProductKind::Subscription, "VIP", "$4.99/week"}};
}

/// A runtime whose data folder is a scratch folder, with the store chosen and started; records every
/// answer the store gives.
class StoreFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        Log::SetEchoToStderr(false);
        Log::ClearTail();
    }
    void TearDown() override
    {
        DataFolder::ClearOverride();
        Log::SetEchoToStderr(true);
    }

    /// A fresh runtime (as a new launch) with the store configured and initialised.
    void Launch(StoreSettings settings)
    {
        // The old runtime is destroyed before the next is built. Assigning directly would build
        // the new one while the old still exists.
        m_runtime.reset();
        m_runtime = std::make_unique<Runtime>();
        DataFolder::SetOverride(m_folder.Path()); // each runtime has its own data folder
        // These two are cleared at each launch, while purchase, restoreAnswer and events carry
        // over. After a second launch, anything in bought was delivered by that launch.
        bought.clear();
        initAnswer.reset();
        Store::Configure(settings);
        Store::Initialize(
            Products(), [this](bool ready) { initAnswer = ready; },
            [this](const std::string& id)
            {
                bought.push_back(id);
                events.push_back("bought " + id);
            });
    }
    void LaunchSandbox(std::vector<std::string> failing = {})
    {
        Launch({StoreMode::Sandbox, std::move(failing)});
        Frames(1); // the sandbox answers its initialisation on the next frame
    }
    /// Lets `seconds` of frames pass (far past any answer's delay by default).
    void Frames(int count, double frameSeconds = 0.1)
    {
        for (int i = 0; i < count; ++i)
        {
            m_runtime->Frame(frameSeconds);
        }
    }
    // Turns the answer delay into frames of 0.1 seconds and adds five, which also covers the
    // fraction lost in the cast. A delay of 1 second would give 10 + 5 = 15 frames.
    void WaitForAnswers() { Frames(static_cast<int>(Store::kSandboxAnswerSeconds / 0.1) + 5); }

    void Buy(const std::string& id)
    {
        Store::Purchase(id,
                        [this](const StorePurchaseResult& result)
                        {
                            purchase = result;
                            // Writes to the same list as the unlock callback in Launch, so the
                            // order of the two can be checked.
                            events.push_back(std::string(result.success ? "success " : "fail ") +
                                             result.productId);
                        });
    }
    void AskRestore()
    {
        Store::Restore([this](bool restored) { restoreAnswer = restored; });
    }

    std::string RecordPath() const { return m_folder / Store::kSandboxFileName; }
    void WriteRecord(const std::string& bytes) const
    {
        std::ofstream(RecordPath(), std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string ReadRecord() const { return ReadFile(RecordPath()); }
    // True if the log tail holds an error containing the text. The tail must be cleared
    // beforehand, or an older error could match.
    bool LoggedError(const std::string& part) const
    {
        for (const LogLine& line : Log::Tail())
        {
            if (line.level == LogLevel::Error && line.text.find(part) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

    // Stays the same through all launches of a test, so a later launch finds what an earlier one
    // wrote. It is declared before m_runtime and is therefore deleted after the runtime is gone.
    PlatformTest::TempFolder m_folder;
    std::unique_ptr<Runtime> m_runtime;
    std::optional<bool> initAnswer;
    std::optional<StorePurchaseResult> purchase;
    std::optional<bool> restoreAnswer;
    std::vector<std::string> bought;
    std::vector<std::string> events;
};

TEST_F(StoreFixture, TheInertStoreAnswersEverythingAtOnceWithAFailure)
{
    Launch({});
    // No frame has run yet, so this answer came during Initialize itself.
    ASSERT_EQ(initAnswer, std::optional<bool>(false));
    Buy(kNoAds);
    ASSERT_TRUE(purchase.has_value());
    EXPECT_FALSE(purchase->success);
    EXPECT_EQ(purchase->productId, kNoAds);
    AskRestore();
    EXPECT_EQ(restoreAnswer, std::optional<bool>(false));
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(Store::PriceText(kNoAds), "none");
    EXPECT_EQ(Store::Title(kVip), "none");
    EXPECT_FALSE(Store::HasPurchasingAgent());
    EXPECT_FALSE(Store::IsInitialized());
    EXPECT_FALSE(Store::IsSubscriptionActive(kVip));
    // Even a sandbox record left on disk means nothing to the inert store.
    WriteRecord(R"({"purchases": ["com.example.noads"]})");
    Launch({});
    EXPECT_FALSE(Store::Owns(kNoAds));
}

TEST_F(StoreFixture, ASandboxPurchaseIsAnsweredOnALaterFrameUnlockedFirstAndRemembered)
{
    LaunchSandbox();
    ASSERT_EQ(initAnswer, std::optional<bool>(true));
    EXPECT_TRUE(Store::HasPurchasingAgent());
    EXPECT_EQ(Store::PriceText(kNoAds), "$2.99");
    EXPECT_EQ(Store::PriceText("com.example.unlisted"), "none");

    Buy(kNoAds);
    EXPECT_FALSE(purchase.has_value()) << "the sandbox answers during a later frame, not inside the call";
    EXPECT_TRUE(Store::IsBusy());
    WaitForAnswers();
    ASSERT_TRUE(purchase.has_value());
    EXPECT_TRUE(purchase->success);
    // The product is unlocked before the buyer hears of success, so code reacting to the success
    // can count on having it.
    EXPECT_EQ(events, (std::vector<std::string>{"bought " + kNoAds, "success " + kNoAds}));
    EXPECT_FALSE(Store::IsBusy());
    EXPECT_EQ(nlohmann::json::parse(ReadRecord())["purchases"], nlohmann::json::array({kNoAds}));

    // The next launch knows it, and a restore brings it back (a save lost meanwhile is mended).
    LaunchSandbox();
    EXPECT_TRUE(Store::Owns(kNoAds));
    EXPECT_FALSE(Store::IsSubscriptionActive(kNoAds)) << "no-ads is not a subscription";
    AskRestore();
    WaitForAnswers();
    EXPECT_EQ(restoreAnswer, std::optional<bool>(true));
    // The launch emptied bought, so this entry comes from the restore and not from the first
    // purchase.
    EXPECT_EQ(bought, std::vector<std::string>{kNoAds});
}

TEST_F(StoreFixture, ASubscriptionBoughtIsActive)
{
    LaunchSandbox();
    Buy(kVip);
    WaitForAnswers();
    // Tests that an answer exists before looking into it, since the optional is still empty if
    // none came.
    ASSERT_TRUE(purchase && purchase->success);
    EXPECT_TRUE(Store::IsSubscriptionActive(kVip));
    EXPECT_FALSE(Store::Owns(kNoAds));
}

TEST_F(StoreFixture, ARestoreWithNothingBoughtFindsNothing)
{
    LaunchSandbox();
    AskRestore();
    EXPECT_FALSE(restoreAnswer.has_value());
    WaitForAnswers();
    EXPECT_EQ(restoreAnswer, std::optional<bool>(false));
    EXPECT_TRUE(bought.empty());
    EXPECT_FALSE(std::filesystem::exists(RecordPath())) << "a restore writes nothing";
}

TEST_F(StoreFixture, AProductMarkedToFailFailsAndIsNotRemembered)
{
    LaunchSandbox({kVip});
    Buy(kVip);
    WaitForAnswers();
    ASSERT_TRUE(purchase.has_value());
    EXPECT_FALSE(purchase->success);
    EXPECT_NE(purchase->reason.find("--store-fail"), std::string::npos);
    EXPECT_TRUE(bought.empty());
    EXPECT_FALSE(Store::IsSubscriptionActive(kVip));
    // Other products still sell.
    Buy(kNoAds);
    WaitForAnswers();
    // purchase still holds the failed result until the new answer overwrites it, so a missing
    // answer would fail here too.
    EXPECT_TRUE(purchase->success);
}

TEST_F(StoreFixture, RefusedPurchasesAnswerAtOnceAndChangeNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(StoreFixture&)> prepare;
        std::string product;
    };
    // The first case launches without running a frame, so the sandbox has not yet answered its
    // start. The third leaves a purchase of kVip waiting, because no frame runs before the second
    // one is tried.
    const std::vector<Case> cases = {
        {"before the store answered its start",
         [](StoreFixture& f) {
             f.Launch({StoreMode::Sandbox, {}});
         },
         kNoAds},
        {"a product not listed", [](StoreFixture& f) { f.LaunchSandbox(); }, "com.example.unlisted"},
        {"while another purchase waits",
         [](StoreFixture& f)
         {
             f.LaunchSandbox();
             // The empty callback keeps this purchase from writing to the fixture, so the result
             // checked below belongs to Buy.
             Store::Purchase(kVip, {});
         },
         kNoAds},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        purchase.reset();
        c.prepare(*this);
        Buy(c.product);
        // No frames run after Buy, so a refusal that came later would fail here.
        ASSERT_TRUE(purchase.has_value());
        EXPECT_FALSE(purchase->success);
        EXPECT_FALSE(purchase->reason.empty());
        EXPECT_FALSE(Store::Owns(c.product));
    }
}

TEST_F(StoreFixture, ADamagedRecordIsReportedAndCountsAsNoPurchases)
{
    // The second record is valid JSON without the expected list. The third has a good id beside a
    // number, and the good one does not count either. The fourth is valid JSON after 102400
    // spaces, so its size alone is at fault. The last needs its length of 4 because it starts with
    // a zero byte.
    const std::vector<std::pair<const char*, std::string>> records = {
        {"not JSON", "{\"purchases\": [\"com.exa"},
        {"no list", R"({"bought": ["com.example.noads"]})"},
        {"not a product id", R"({"purchases": ["com.example.noads", 7]})"},
        {"far too large", std::string(100 * 1024, ' ') + R"({"purchases": []})"},
        {"binary", std::string("\x00\xff\x13\x37", 4)},
    };
    for (const auto& [name, bytes] : records)
    {
        SCOPED_TRACE(name);
        // Cleared for each record, so the error found below was logged for this one.
        Log::ClearTail();
        WriteRecord(bytes);
        LaunchSandbox();
        EXPECT_EQ(initAnswer, std::optional<bool>(true)) << "a damaged record never stops the store";
        EXPECT_TRUE(LoggedError(Store::kSandboxFileName));
        EXPECT_FALSE(Store::Owns(kNoAds));
        AskRestore();
        WaitForAnswers();
        EXPECT_EQ(restoreAnswer, std::optional<bool>(false));
        EXPECT_TRUE(bought.empty());
    }
    // The last damaged record waits beside for inspection; the next purchase starts a sound one.
    EXPECT_EQ(ReadFile(RecordPath() + ".damaged"), records.back().second);
    // The damaged record was moved, not copied, so no record exists until the next purchase.
    EXPECT_FALSE(std::filesystem::exists(RecordPath()));
    Buy(kVip);
    WaitForAnswers();
    ASSERT_TRUE(purchase && purchase->success);
    // The new record holds only the new purchase. Nothing is taken over from the damaged ones.
    EXPECT_EQ(nlohmann::json::parse(ReadRecord())["purchases"], nlohmann::json::array({kVip}));
}

TEST_F(StoreFixture, AProductNoLongerListedStaysInTheRecord)
{
    WriteRecord(R"({"purchases": ["com.example.retired"]})");
    LaunchSandbox();
    AskRestore();
    WaitForAnswers();
    EXPECT_EQ(restoreAnswer, std::optional<bool>(false)) << "only listed products are delivered";
    Buy(kNoAds);
    WaitForAnswers();
    // A purchase is added to the ids already in the record, and the file is not rebuilt from the
    // product list. The retired id therefore stays, ahead of the new one.
    EXPECT_EQ(nlohmann::json::parse(ReadRecord())["purchases"],
              nlohmann::json::array({"com.example.retired", kNoAds}));
}

} // namespace
} // namespace Engine
