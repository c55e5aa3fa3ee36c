// PanelGame: the level's label, speed button, pause and the way back to the menu.
#include "game/frontend/PanelGame.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/battle/ItemProgress.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LayerControl.h"
#include "game/frontend/AudioControl.h"
#include "game/frontend/GuideControl.h"
#include "game/online/AdManager.h"
#include "game/util/CommonFunction.h"

PanelGame* PanelGame::Create() {
    return CommonFunction::InstanceTemplate<PanelGame>("PanelGame", LayerControl::LayerWindowUI.get());
}

void PanelGame::OnCreated() {
    s_live = this;
    // The bar of this panel judges the level from now on; one made by loading before the
    // panel existed would judge it a second time.
    ItemProgress* mine = m_itemProgress.get();
    if (!mine) return;
    if (engine::Transform* layer = LayerControl::LayerWindowUI.get())
        for (engine::Transform* child : std::vector<engine::Transform*>(layer->children()))
            if (auto* bar = child->gameObject().GetComponent<ItemProgress>(); bar && bar != mine)
                engine::DestroyImmediate(&child->gameObject());
    ItemProgress::Adopt(mine);
}

void PanelGame::RegistEvent() {
    DispathMethod::registerEvent(EventUpdata, MethodDelgate(this, &PanelGame::OnEventUpdata));
}

void PanelGame::RemoveEvent() {
    DispathMethod::removeEvent(EventUpdata, MethodDelgate(this, &PanelGame::OnEventUpdata));
}

void PanelGame::Destroy() {
    // A panel that goes while paused gives the clock back.
    if (s_paused) {
        s_paused = false;
        engine::Time::SetTimeScale(s_rateBefore);
    }
    if (s_live.get() == this) s_live = nullptr;
}

void PanelGame::SetInit() {
    OnEventUpdata({});
    DelayFunction::Static_RunFunctionLoop(DelayFunction::VoidDelegate(this, &PanelGame::UI_SpeedBtn), &gameObject(),
                                          1.0f, 0.0f);
    ShowPauseCover(false);
    ShowHomeConfirm(false);
}

void PanelGame::OnEventUpdata(const std::any&) {
    CommonFunction::SetLabel(m_levelDes.get(), "关卡" + std::to_string(GetData().CityInxde));
}

int PanelGame::SpeedFace(bool isSpeedUp, bool interstitialReady, bool isWatchSpeedUp) {
    if (isSpeedUp) return 2;
    if (!interstitialReady) return 3;
    return isWatchSpeedUp ? 1 : 0;
}

void PanelGame::UI_SpeedBtn() {
    const Data& data = GetData();
    CommonFunction::ShowItem(m_SpeedBtn, SpeedFace(data.isSpeedUp, data.isInterstitialAdReady(), data.isWatchSpeedUp));
}

void PanelGame::Btn_SpeedUp() {
    Data& data = GetData();
    if (data.isSpeedUp) {
        engine::Time::SetTimeScale(1.0f);
        data.isSpeedUp = false;
    } else if (data.isWatchSpeedUp) {
        engine::Time::SetTimeScale(2.0f);
        data.isSpeedUp = true;
    } else {
        AdManager::WatchRewardedVideADS(VoidDelegateAd(this, &PanelGame::OnSpeedVideo));
    }
    UI_SpeedBtn();
}

void PanelGame::OnSpeedVideo(ADResult result) {
    if (result != ADResult::Succeed) return;
    Data& data = GetData();
    engine::Time::SetTimeScale(2.0f);
    data.isSpeedUp = true;
    data.isWatchSpeedUp = true;
    UI_SpeedBtn();
}

void PanelGame::Btn_EntryMain() {
    // Once asked, the way back is on its way: a second press would open a second menu.
    if (m_leaving || m_asking) return;
    const Data& data = GetData();
    if (data.IsGameOver || !data.IsLoadingFishing) return Leave();  // no battle to end
    AudioControl::PlayAudioDic("Button");
    // The battle waits while the player decides, under the question alone.
    if (!s_paused) {
        s_rateBefore = engine::Time::timeScale();
        s_paused = true;
        m_askingPaused = true;
        engine::Time::SetTimeScale(0.0f);
    }
    ShowPauseCover(false);
    ShowHomeConfirm(true);
}

void PanelGame::Btn_ConfirmHome() {
    if (!m_asking) return;
    ShowHomeConfirm(false);
    m_askingPaused = false;
    Leave();
}

void PanelGame::Btn_CancelHome() {
    if (!m_asking) return;
    AudioControl::PlayAudioDic("Button");
    ShowHomeConfirm(false);
    if (m_askingPaused) {
        m_askingPaused = false;
        s_paused = false;
        engine::Time::SetTimeScale(s_rateBefore);
    } else {
        ShowPauseCover(true);  // back to the pause it was asked from
    }
}

void PanelGame::Leave() {
    m_leaving = true;
    AudioControl::PlayAudioDic("Button");
    // The advert's answer comes on the game clock, which a pause has stopped.
    if (s_paused) Btn_Resume();
    AdManager::WatchInterstitialADS(VoidDelegateAd(this, &PanelGame::OnMenuInterstitial));
}

void PanelGame::OnMenuInterstitial(ADResult) {
    AudioControl::PlayAudioDic("BGM_1");
    CityFun::GoMain();
}

void PanelGame::Btn_Pause() {
    const Data& data = GetData();
    // Only a level being played pauses: not behind a results panel, not twice, not over
    // a tutorial hint or the question of the way back.
    if (s_paused || m_asking || data.IsGameOver || !data.IsLoadingFishing || GuideControl::IsHintShown()) return;
    AudioControl::PlayAudioDic("Button");
    s_rateBefore = engine::Time::timeScale();
    s_paused = true;
    engine::Time::SetTimeScale(0.0f);
    ShowPauseCover(true);
}

void PanelGame::Btn_Resume() {
    if (!s_paused) return;
    AudioControl::PlayAudioDic("Button");
    s_paused = false;
    engine::Time::SetTimeScale(s_rateBefore);
    ShowPauseCover(false);
}

void PanelGame::ShowPauseCover(bool shown) {
    if (engine::GameObject* cover = m_PauseCover.get()) cover->SetActive(shown);
}

void PanelGame::ShowHomeConfirm(bool shown) {
    m_asking = shown;
    if (engine::GameObject* card = m_HomeConfirm.get()) card->SetActive(shown);
}

void PanelGame::Update() {
    // Once the level is decided its results panel is the screen: the level's own buttons
    // and banner go (the gold counter takes their corner) until the next city loads.
    const bool playing = !GetData().IsGameOver;
    for (const char* name : {"Top", "BtnSpeed"})
        if (engine::Transform* control = transform().Find(name); control && control->gameObject().activeSelf() != playing)
            control->gameObject().SetActive(playing);
    if (!engine::Input::BackKeyDown()) return;
    // The back key answers the card that is up: the question says no, the pause resumes.
    if (m_asking)
        Btn_CancelHome();
    else if (s_paused)
        Btn_Resume();
    else
        Btn_Pause();
}
