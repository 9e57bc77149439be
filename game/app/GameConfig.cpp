#include "game/app/GameConfig.h"

#include "engine/content/JsonReader.h"
#include "engine/core/Log.h"

#include <array>
#include <utility>

namespace Orvane
{
namespace
{
using Banner = GameConfig::AdsSettings::Banner;

constexpr std::array<Engine::EnumName<Banner>, 3> kBannerNames = {{
    {"None", Banner::None},
    {"Bottom", Banner::Bottom},
    {"Top", Banner::Top},
}};

void ReadApplication(Engine::JsonReader group, GameConfig::ApplicationConfig& app)
{
    group.Read("version", app.version);
    group.Read("targetFrameRate", app.targetFrameRate);
    group.Read("splashScreenDuration", app.splashScreenDuration);
    group.Read("enableShop", app.enableShop);
    group.Read("enableSettings", app.enableSettings);
    group.Read("enableRemoteSettings", app.enableRemoteSettings);
    group.Read("enablePurchasing", app.enablePurchasing);
    group.Read("enableAds", app.enableAds);
    group.Read("enableFakeRV", app.enableFakeRV);
    group.Read("enableVIPSub", app.enableVIPSub);
    group.Read("enableWinPanelUnlockItemGauge", app.enableWinPanelUnlockItemGauge);
    group.Read("enableBonusCardPanel", app.enableBonusCardPanel);
    group.Read("enableDailyGift", app.enableDailyGift);
    group.Read("enableNoAdsPurchase", app.enableNoAdsPurchase);
    group.Read("enableOfflineEarning", app.enableOfflineEarning);
    group.Read("enablePostProcessing", app.enablePostProcessing);
    group.Read("showFullLevelName", app.showFullLevelName);
    group.Read("vibrationOnUpdateTick", app.vibrationOnUpdateTick);
    group.Read("vibrationOnUpdateResetTimer", app.vibrationOnUpdateResetTimer);
    group.Read("cohortGameplayVersion", app.cohortGameplayVersion);
    group.Read("analyticsKey", app.analyticsKey);
}

void ReadAds(Engine::JsonReader group, GameConfig::AdsSettings& ads)
{
    group.Read("lifetimeCollectBeforeInterstitial", ads.lifetimeCollectBeforeInterstitial);
    group.Read("delayBetweenInterstitials", ads.delayBetweenInterstitials);
    group.Read("delayFirstInterstitial", ads.delayFirstInterstitial);
    group.ReadEnum("banner", ads.banner, kBannerNames);
    group.Read("useSmartBanner", ads.useSmartBanner);
    group.Read("interstitialTestAdUnit", ads.interstitialTestAdUnit);
    group.Read("rewardedVideoTestAdUnit", ads.rewardedVideoTestAdUnit);
}

void ReadGame(Engine::JsonReader group, GameConfig::GameSettings& game)
{
    group.Read("timeInAirBeforeDefeat", game.timeInAirBeforeDefeat);
    group.Read("collectRadius", game.collectRadius);
    group.Read("nbMaxOfDummy", game.nbMaxOfDummy);
    group.Read("islandLayer", game.islandLayer);
    group.Read("dummyWaterLevel", game.dummyWaterLevel);
}

void ReadUI(Engine::JsonReader group, GameConfig::UISettings& ui)
{
    group.Read("softGainWithFreeRV", ui.softGainWithFreeRV);
    group.Read("interstitialBeforeWinPanel", ui.interstitialBeforeWinPanel);
    group.Read("fadeTransitionDuration", ui.fadeTransitionDuration);
    group.Read("defaultCounterGainTimer", ui.defaultCounterGainTimer);
    group.Read("defaultCounterLooseTimer", ui.defaultCounterLooseTimer);
    group.Read("noThankBtnApparitionDelay", ui.noThankBtnApparitionDelay);
    group.Read("gaugeMultiplierRVLoopDuration", ui.gaugeMultiplierRVLoopDuration);
    group.Read("bonusCardAppearOnlyAfterSimpleCollect", ui.bonusCardAppearOnlyAfterSimpleCollect);
    group.Read("bonusCardItemDropRate", ui.bonusCardItemDropRate);
    group.Read("bonusCardGemBestGemDropRate", ui.bonusCardGemBestGemDropRate);
    group.Read("bonusCardGemSmallRewardAvailableArray", ui.bonusCardGemSmallRewardAvailableArray);
    group.Read("bonusCardGemBigRewardAvailableArray", ui.bonusCardGemBigRewardAvailableArray);
    group.Read("keyRemainsInGamePanelOnGet", ui.keyRemainsInGamePanelOnGet);
    group.Read("hideKeyInHudDelay", ui.hideKeyInHudDelay);
    group.Read("firstChestItemTypeIndex", ui.firstChestItemTypeIndex);
    group.Read("firstChestItemIndex", ui.firstChestItemIndex);
    group.Read("chestSmallCoinsGainArray", ui.chestSmallCoinsGainArray);
}

void ReadMeta(Engine::JsonReader group, GameConfig::ProgressionSettings& meta)
{
    group.Read("onBoardingGameLevelToSkipCount", meta.onBoardingGameLevelToSkipCount);
    group.Read("onBoardingCaptureLevelToSkipCount", meta.onBoardingCaptureLevelToSkipCount);
    group.Read("levelCountToUnlockBonus", meta.levelCountToUnlockBonus);
    group.Read("levelEarning", meta.levelEarning);
    group.Read("dailySoftCurrencyGiftValue", meta.dailySoftCurrencyGiftValue);
    group.Read("vipSoftReward", meta.vipSoftReward);
    group.Read("softGainPerCollectible", meta.softGainPerCollectible);
}

void ReadTheme(Engine::JsonReader group, GameConfig::ThemeSettings& theme)
{
    group.Read("selectedTheme", theme.selectedTheme);
    group.Read("levelCountBeforeNewTheme", theme.levelCountBeforeNewTheme);
}
} // namespace

GameConfig::~GameConfig()
{
    Disable();
}

GameConfig GameConfig::LoadFromContent(const std::string& relativePath)
{
    return FromDocument(Engine::LoadJsonFile(relativePath));
}

GameConfig GameConfig::FromDocument(const Engine::ContentDocument& document)
{
    GameConfig config;
    Engine::JsonReader root(document);
    ReadApplication(root.Object("application"), config.application);
    ReadAds(root.Object("ads"), config.ads);
    ReadGame(root.Object("game"), config.game);
    ReadUI(root.Object("ui"), config.ui);
    ReadMeta(root.Object("meta"), config.meta);
    ReadTheme(root.Object("theme"), config.theme);
    return config;
}

void GameConfig::Inititialize()
{
    isInitialized = false;
    OnRemoteSettingsUpdate();
    if (application.enableRemoteSettings && m_remoteSettings.id == 0)
    {
        m_remoteSettings.id =
            Engine::RemoteSettings::AddUpdatedListener([this] { OnRemoteSettingsUpdate(); });
    }
}

void GameConfig::OnRemoteSettingsUpdate()
{
    if (isInitialized)
    {
        return;
    }
    isInitialized = true;
    application.levelArrayUse = application.cohortGameplayVersion == 1 ? 1 : 0;
    Engine::Log::Info("GameConfig - OnRemoteSettingsUpdate()");
    // Take the list first: a callback may add to it, and those late additions are never called.
    std::vector<std::function<void()>> callbacks = std::move(onInitialized);
    onInitialized.clear();
    for (const std::function<void()>& callback : callbacks)
    {
        if (callback)
        {
            callback();
        }
    }
    onInitialized.clear();
}

void GameConfig::AddOnInitialized(std::function<void()> callback)
{
    if (!isInitialized)
    {
        onInitialized.push_back(std::move(callback));
    }
}

void GameConfig::Disable()
{
    if (m_remoteSettings.id != 0)
    {
        Engine::RemoteSettings::RemoveUpdatedListener(m_remoteSettings.id);
        m_remoteSettings.id = 0;
    }
}

} // namespace Orvane
