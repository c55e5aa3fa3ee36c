// PanelUnlock: a row becomes the player's.
#include "game/frontend/PanelUnlock.h"

#include "game/battle/CityFun.h"
#include "game/framework/LayerControl.h"
#include "game/frontend/AudioControl.h"
#include "game/frontend/ItemHead.h"
#include "game/util/CommonFunction.h"

// Makes a table row the player's and shows it as an ItemHead tile placed under m_Icon.
PanelUnlock* PanelUnlock::Create() {
    return CommonFunction::InstanceTemplate<PanelUnlock>(kTemplate, LayerControl::LayerWindowUI.get());
}

void PanelUnlock::SetInit(const HeadInfo& info) {
    ItemHead* item = ItemHead::Create(m_Icon.get());
    // Recorded before the tile is filled, since tiles read ownership themselves, and recorded even
    // when no tile was made.
    CityFun::SetHeadOwned(info);
    if (item) item->SetInit1(info);
}

void PanelUnlock::Btn_Close() {
    AudioControl::PlayAudioDic("Button");
    PanelClose();
}
