// The advertising wrapper: start-up, loads, watch requests and their completion.
#include "game/online/AdManager.h"

#include "engine/core/Time.h"
#include "engine/gui/DevGui.h"
#include "engine/loop/Application.h"
#include "engine/render/Screen.h"
#include "game/battle/Data.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/LayerControl.h"
#include "game/framework/MyDebug.h"
#include "game/online/AttributionEvents.h"
#include "game/online/ConfigTovan.h"
#include "game/resources/config/ConfigDev.h"

namespace {

// The component that started last, kept as a Ref. OnFullScreenClosed uses its object to carry the
// delayed delivery when there is no background layer.
engine::Ref<AdManager>& Live() {
    static engine::Ref<AdManager> live;
    return live;
}

// Falls back to a default-constructed config when none is loaded, so callers can read fields
// without a null check. The fallback is static because a reference to it is returned.
const ConfigTovan& Config() {
    static const ConfigTovan none;
    const ConfigTovan* config = ConfigTovan::i();
    return config ? *config : none;
}

}  // namespace

std::string AdManager::RewardedVideoId() { return Config().m_RewardedVideoId; }
std::string AdManager::BannerId() { return Config().m_BannerId; }
std::string AdManager::InterstitaId() { return Config().m_InterstitaId; }

// Dropping the callback objects matters as much as clearing the provider: each load function
// registers its listener only while its callback is empty, so a provider installed later gets
// listeners of its own.
void AdManager::ResetForTests() {
    m_RewardedVideoCallback.reset();
    m_BannerCallback.reset();
    m_InterstitalCallback.reset();
    funADResult = {};
    isRewardedVideo = false;
    s_provider = nullptr;
    s_covers = 0;
    s_rateBeforeCover = 1.0f;
    Toast = nullptr;
    Live() = nullptr;
}

// The live component is noted before the provider check, so it is known even when adverts are off.
// Without a provider nothing is configured or loaded, and a later watch request ends in
// NothingReady, or in Succeed for an interstitial that the level rule skips.
void AdManager::OnStart() {
    Live() = this;
    engine::AdProvider* ads = Provider();
    if (!ads) {
        MyDebug::LogWarning("AdManager: no advertising service; adverts are off");
        return;
    }
    const ConfigTovan& config = Config();
    ads->SetCustomData({{config.m_AdCustomDataKey, "test_data"}});
    ads->SetDebugLog(true);
    ads->SetChannel(config.m_AdChannel, config.m_AdSubChannel);
    ads->Init(config.m_AdAppId, config.m_AdAppKey);
    MyDebug::Log("AdManager: advertising service initialisation requested");
    // One advert of each kind is requested up front, because the show functions for full-screen
    // adverts display only what is ready already.
    LoadRewardedVideo();
    LoadBanner();
    LoadInterstital();
}

void AdManager::Update() {
    const ConfigDev* dev = ConfigDev::i();
    if (!dev || !dev->isAdButton) return;
    if (!engine::DevGui::enabled()) {
        if (engine::Application* app = engine::Application::Current()) engine::DevGui::Enable(*app);
        return;  // the overlay's frame starts with the next one
    }
    // The test panel: seven buttons of 500 x 100 pixels at x = 150, from y = 50 every 150.
    const struct {
        const char* label;
        void (*action)();
    } buttons[] = {
        {"加载激励视频", &AdManager::LoadRewardedVideo},
        {"展示激励视频", &AdManager::ShowRewardedVideo},
        {"加载横幅广告", &AdManager::LoadBanner},
        {"显示横幅广告", &AdManager::ShowBanner},
        {"加载插屏广告", &AdManager::LoadInterstital},
        {"显示插屏广告", &AdManager::ShowInterstital},
        {"EventDict", nullptr},
    };
    // The seven tops run from 50 to 950, leaving 50 pixels between buttons.
    float y = 50.0f;
    for (const auto& b : buttons) {
        // The button call stands first so that an entry without an action is still drawn; with the
        // operands swapped, "EventDict" would vanish from the panel.
        if (engine::DevGui::Button(150.0f, y, 500.0f, 100.0f, b.label) && b.action) b.action();
        y += 150.0f;
    }
}

// The callback is stored before the show, because with nothing ready the result is delivered
// inside that very call. There is one slot for both kinds of advert, so a new request replaces the
// callback of the one before.
void AdManager::WatchRewardedVideADS(VoidDelegateAd fun) {
    funADResult = fun;
    ShowRewardedVideo();
}

void AdManager::WatchInterstitialADS(VoidDelegateAd fun) {
    funADResult = fun;
    ShowInterstital();
}

void AdManager::ShowRewardedVideo() {
    engine::AdProvider* ads = Provider();
    if (ads && ads->IsRewardedVideoReady(RewardedVideoId())) {
        MyDebug::Log("展示激励视频");
        // Time stops before the provider is called. If the provider reported a failure from inside
        // the call, covering afterwards would come too late for UncoverScreen and leave the game
        // at rate 0.
        CoverScreen();
        ads->ShowRewardedVideo(RewardedVideoId());
        return;  // completes when the video closes
    }
    LoadRewardedVideo();
    NothingReady();
}

void AdManager::ShowInterstital() {
    // The comparison includes the limit itself: a level equal to kInterstitialAfterLevel still
    // skips the advert. The caller gets Succeed at once and carries on as if one had been shown.
    if (Data::Instance().NewLevel() <= kInterstitialAfterLevel) {
        Deliver(ADResult::Succeed);  // not shown before level 10, and not counted
        return;
    }
    engine::AdProvider* ads = Provider();
    if (ads && ads->IsInterstitialReady(InterstitaId())) {
        CoverScreen();
        ads->ShowInterstitial(InterstitaId());
        return;
    }
    // Asks for a load before reporting Unable, so that a later request may find an advert ready.
    LoadInterstital();
    NothingReady();
}

// Reached before any cover is made, so there is no time rate to restore here.
void AdManager::NothingReady() {
    MyDebug::Log("没有广告缓存");
    ShowToast(kNotLoadedToast);
    Deliver(ADResult::Unable);
}

void AdManager::ShowToast(const std::string& text) {
    if (Toast)
        Toast(text);
    else
        MyDebug::LogWarning("toast: " + text);
}

// A banner leaves the game running: no cover, no readiness test and no result for a caller.
void AdManager::ShowBanner() {
    if (engine::AdProvider* ads = Provider())
        ads->ShowBanner(BannerId(), engine::BannerPosition::Bottom);
}

void AdManager::LoadRewardedVideo() {
    engine::AdProvider* ads = Provider();
    if (!ads) return;
    // The listener is made and registered on the first load only; later loads reuse it.
    if (!m_RewardedVideoCallback) {
        m_RewardedVideoCallback = std::make_shared<RewardedVideoCallback>();
        ads->SetRewardedVideoListener(m_RewardedVideoCallback);
    }
    ads->LoadRewardedVideo(RewardedVideoId(), {{"UserId", Data::Instance().UsedId()},
                                               {"UserExtraData", "test_user_extra_data"}});
}

void AdManager::LoadBanner() {
    engine::AdProvider* ads = Provider();
    if (!ads) return;
    if (!m_BannerCallback) {
        m_BannerCallback = std::make_shared<BannerCallback>();
        ads->SetBannerListener(m_BannerCallback);
    }
    // A square screen counts as portrait, since the width must be strictly greater.
    const bool landscape = engine::Screen::width() > engine::Screen::height();
    ads->LoadBanner(BannerId(), {{engine::AdProvider::kBannerSize, "1080x200"},
                                 {engine::AdProvider::kBannerSizeInPixels, "1"},
                                 {engine::AdProvider::kInlineAdaptiveWidth, "1080"},
                                 {engine::AdProvider::kInlineAdaptiveOrientation,
                                  landscape ? engine::AdProvider::kOrientationLandscape
                                            : engine::AdProvider::kOrientationPortrait}});
}

void AdManager::LoadInterstital() {
    engine::AdProvider* ads = Provider();
    if (!ads) return;
    if (!m_InterstitalCallback) {
        m_InterstitalCallback = std::make_shared<InterstitalCallback>();
        ads->SetInterstitialListener(m_InterstitalCallback);
    }
    ads->LoadInterstitial(InterstitaId(), {{"UseRewardedVideoAsInterstitial", "0"}});
}

bool AdManager::isReadyRewardedAd() {
    engine::AdProvider* ads = Provider();
    return ads && ads->IsRewardedVideoReady(RewardedVideoId());
}

bool AdManager::isInterstitialAdReady() {
    engine::AdProvider* ads = Provider();
    return ads && ads->IsInterstitialReady(InterstitaId());
}

// Only the first cover saves the rate. Were a second one to save it too, it would record the 0 set
// by the first, and the game would stay stopped after both had closed.
void AdManager::CoverScreen() {
    if (s_covers++ > 0) return;
    s_rateBeforeCover = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
}

// Undoes one cover; the rate returns with the last. With a rate of 1 and two covers, the first
// call leaves 0 in place and the second restores 1.
void AdManager::UncoverScreen() {
    if (s_covers == 0) return;  // a failure reported after its advert's close
    if (--s_covers > 0) return;
    // A rate set while the advert was up (nothing in the game does) is kept.
    if (engine::Time::timeScale() == 0.0f) engine::Time::SetTimeScale(s_rateBeforeCover);
}

void AdManager::OnFullScreenFailed() { UncoverScreen(); }

void AdManager::OnFullScreenClosed(bool rewardedVideo) {
    UncoverScreen();
    // The delivery hangs on the background layer, so it goes with the scene; a scene
    // built without the layers (tests, tools) hangs it on this component's object.
    engine::GameObject* owner =
        LayerControl::BackGround ? &LayerControl::BackGround->gameObject() : nullptr;
    if (!owner && Live()) owner = &Live()->gameObject();
    DelayFunction::Static_RunFunctionForSeconds(
        DelayFunction::VoidDelegate(&AdManager::DeliverAfterClose), owner, kCloseDelaySeconds);
    // The replacement of the same kind is requested at once, without waiting for the delayed
    // delivery.
    if (rewardedVideo)
        LoadRewardedVideo();
    else
        LoadInterstital();
}

// The attribution event is sent here and not in Deliver, so an interstitial skipped for its level,
// which calls Deliver directly, sends none.
void AdManager::DeliverAfterClose() {
    AttributionEvents::SendWaichADS();
    Deliver(ADResult::Succeed);
}

// The slot can be empty, as when a test panel button shows an advert before any watch request; the
// result is then dropped.
void AdManager::Deliver(ADResult result) {
    if (funADResult) funADResult(result);
}
