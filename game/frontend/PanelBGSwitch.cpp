// PanelBGSwitch: the map list.
#include "game/frontend/PanelBGSwitch.h"

#include "engine/ui/RectTransform.h"
#include "game/framework/LayerControl.h"
#include "game/frontend/ItemHead.h"
#include "game/frontend/PanelReload.h"
#include "game/resources/tables/HeadInfo.h"
#include "game/util/CommonFunction.h"

PanelBGSwitch* PanelBGSwitch::Create() {
    return CommonFunction::InstanceTemplate<PanelBGSwitch>(kTemplate, LayerControl::LayerWindowUI.get());
}

void PanelBGSwitch::SetInit() {
    engine::Transform* content = m_Content.get();
    if (!content) return;
    for (const HeadInfo& row : HeadInfo::GetAllInfo(4))
        if (ItemHead* item = ItemHead::Create(content)) item->SetInit1(row);
    ItemHead::LayOut(dynamic_cast<engine::RectTransform*>(content), kColumns);
}

void PanelBGSwitch::Btn_Close() { PanelReload::ReturnToMain(*this); }
