// PanelMain: the main menu's buttons and the start of a level.
#include "game/frontend/PanelMain.h"

#include "engine/core/Time.h"
#include "game/battle/CityFun.h"
#include "game/battle/CityInfo.h"
#include "game/battle/Data.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/DestoryManager.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/HideObjectManager.h"
#include "game/framework/LayerControl.h"
#include "game/framework/LocalData.h"
#include "game/framework/LocalKey.h"
#include "game/frontend/AudioControl.h"
#include "game/frontend/PanelBGSwitch.h"
#include "game/frontend/PanelCityMap.h"
#include "game/frontend/PanelGame.h"
#include "game/frontend/PanelReload.h"
#include "game/frontend/PanelSetting.h"
#include "game/online/AdManager.h"
#include "game/resources/config/ConfigDev.h"
#include "game/util/CommonFunction.h"
#include "game/input/CameraView.h"

PanelMain* PanelMain::Create() {
    return CommonFunction::InstanceTemplate<PanelMain>("PanelMain", LayerControl::LayerWindowUI.get());
}

void PanelMain::SetInit() {
    // The start button says which city it plays.
    CommonFunction::SetLabel(m_StartLevel.get(), "关卡 " + std::to_string(GetData().NewLevel()));
    DelayFunction::Static_RunFunctionLoop(DelayFunction::VoidDelegate(this, &PanelMain::UpdateAdFlag), &gameObject(),
                                          1.0f, 0.0f);
}

void PanelMain::UpdateAdFlag() {
    if (engine::GameObject* flag = m_AdFlag.get()) flag->SetActive(GetData().isReadyRewardedAd());
}

void PanelMain::Btn_Start() {
    AudioControl::PlayAudioDic("Button");
    AudioControl::PlayAudioDic("BGM_2");
    // Stored directly, not raised: the developer's entry level may be lower.
    if (const ConfigDev* dev = ConfigDev::i(); dev && dev->isEntryLevel)
        LocalData::SetInt(LocalKey::NewLevel, dev->EntryLevelId);
    GetData().isMapReplay = false;
    EntryCity(GetData().NewLevel());
}

void PanelMain::EntryCity(int level, std::shared_ptr<CityInfo> city) {
    // A new city starts at the normal rate: loading clears the speed flags, and the speed
    // button's faces take the rate to be 2 exactly while the level is sped up. Set before
    // loading, so a tutorial that freezes the battle at once keeps its freeze.
    engine::Time::SetTimeScale(1.0f);
    if (city) CityFun::LoadingCity(std::move(city), level);
    else CityFun::LoadLevel(level);
    DestoryManager::DispathEvent(DestoryEvent::EntryGame);
    HideObjectManager::DispathEvent(HideEvent::Hide3DObject, true);
    HideObjectManager::DispathEvent(HideEvent::Gold, false);
    DispathMethod::dispathNullParamEvent(CameraView::EventGameView);
    if (PanelGame* panel = PanelGame::Create()) panel->SetInit();
    Data::Instance().isEffectLine = true;
}

void PanelMain::Btn_Left() { Btn_Start(); }

void PanelMain::Btn_Right() {
    if (!GetData().isReadyRewardedAd()) {
        Btn_Start();
        return;
    }
    AdManager::WatchRewardedVideADS(VoidDelegateAd(this, &PanelMain::OnRightVideo));
}

void PanelMain::OnRightVideo(ADResult result) {
    if (result != ADResult::Succeed) return;
    Btn_Start();
    // After loading, which clears the flag.
    Data& data = GetData();
    data.isDoublePower = true;
    data.UpdataAllBuilding();
}

void PanelMain::Btn_Setting() {
    AudioControl::PlayAudioDic("Button");
    if (PanelSetting* panel = PanelSetting::Create()) panel->SetInit();
}

void PanelMain::Btn_DressUp() {
    AudioControl::PlayAudioDic("Button");
    if (PanelReload* panel = PanelReload::Create()) panel->SetInit();
    DispathMethod::dispathNullParamEvent(CameraView::EventReloadView);
    HideObjectManager::DispathEvent(HideEvent::Logo, false);
}

void PanelMain::Btn_Levels() {
    AudioControl::PlayAudioDic("Button");
    if (PanelCityMap* panel = PanelCityMap::Create()) panel->SetInit();
}

void PanelMain::Btn_Map() {
    if (PanelBGSwitch* panel = PanelBGSwitch::Create()) panel->SetInit();
    DispathMethod::dispathNullParamEvent(CameraView::EventReloadView);
    HideObjectManager::DispathEvent(HideEvent::Logo, false);
}
