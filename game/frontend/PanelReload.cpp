// PanelReload: the dress-up lists and their tabs.
#include "game/frontend/PanelReload.h"

#include "engine/ui/RectTransform.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/HideObjectManager.h"
#include "game/framework/LayerControl.h"
#include "game/frontend/AudioControl.h"
#include "game/frontend/ItemHead.h"
#include "game/input/CameraView.h"
#include "game/resources/tables/HeadInfo.h"
#include "game/util/CommonFunction.h"

PanelReload* PanelReload::Create() {
    return CommonFunction::InstanceTemplate<PanelReload>(kTemplate, LayerControl::LayerWindowUI.get());
}

void PanelReload::SetInit() {
    for (std::size_t i = 0; i < m_Contents.size() && i < 3; ++i) {
        engine::Transform* content = m_Contents[i].get();
        if (!content) continue;
        for (const HeadInfo& row : HeadInfo::GetAllInfo(static_cast<int>(i) + 1))
            if (ItemHead* item = ItemHead::Create(content)) item->SetInit1(row);
        ItemHead::LayOut(dynamic_cast<engine::RectTransform*>(content), kColumns);
    }
    Show(0);
}

void PanelReload::Show(int index) {
    CommonFunction::ShowItem(m_ScrollView, index);
    CommonFunction::ShowItem(m_TabOn, index);
}

void PanelReload::Btn_Head() {
    AudioControl::PlayAudioDic("Button");
    Show(0);
}

void PanelReload::Btn_Attack() {
    AudioControl::PlayAudioDic("Button");
    Show(1);
}

void PanelReload::Btn_Defense() {
    AudioControl::PlayAudioDic("Button");
    Show(2);
}

void PanelReload::Btn_Close() { ReturnToMain(*this); }

void PanelReload::ReturnToMain(MyBehaviour& panel) {
    AudioControl::PlayAudioDic("Button");
    DispathMethod::dispathNullParamEvent(CameraView::EventMainView);
    HideObjectManager::DispathEvent(HideEvent::Logo, true);
    panel.PanelClose();
}
