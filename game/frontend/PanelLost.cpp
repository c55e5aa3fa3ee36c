// PanelLost: the lost city's report and buttons.
#include "game/frontend/PanelLost.h"

#include "game/battle/CityFun.h"
#include "game/framework/LayerControl.h"
#include "game/frontend/AudioControl.h"
#include "game/online/AdManager.h"
#include "game/online/Tovan.h"
#include "game/util/CommonFunction.h"

// Reports a lost level, then waits for one of two buttons. Both end in Close, but only
// Btn_RePlayer calls CityFun::GoMain first; they share m_closing, so the first press decides.
PanelLost* PanelLost::Create() {
    return CommonFunction::InstanceTemplate<PanelLost>("PanelLost", LayerControl::LayerWindowUI.get());
}

void PanelLost::SetInit() {
    AudioControl::PlayAudioDic("失败");
    Tovan::PutLevelResult();
    // About half the losses ask for an advert. The callback is static, so it holds no pointer to a
    // panel that may have closed meanwhile.
    if (CommonFunction::RandomSucceed(50)) AdManager::WatchInterstitialADS(VoidDelegateAd(&PanelLost::IgnoreResult));
}

void PanelLost::Btn_RePlayer() {
    // A second press while the panel closes would open a second menu.
    if (m_closing) return;
    AudioControl::PlayAudioDic("Button");
    CityFun::GoMain();
    Close();
}

void PanelLost::Btn_Close() {
    if (m_closing) return;
    AudioControl::PlayAudioDic("Button");
    Close();
}

void PanelLost::Close() {
    if (m_closing) return;
    m_closing = true;
    PanelClose();
}
