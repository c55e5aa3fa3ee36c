// PanelPlay: the how-to-play pages.
#include "game/frontend/PanelPlay.h"

#include "game/framework/LayerControl.h"
#include "game/frontend/AudioControl.h"
#include "game/util/CommonFunction.h"

// Steps through the help pages with one counter, index, which picks the page, the button's label
// and the moment to close.
PanelPlay* PanelPlay::Create() {
    return CommonFunction::InstanceTemplate<PanelPlay>("PanelPlay", LayerControl::LayerWindowUI.get());
}

void PanelPlay::SetInit() { CommonFunction::ShowItem(m_Des, index); }

void PanelPlay::Btn_Next() {
    // Pressed again while closing it does nothing more.
    if (index >= 4) return;
    AudioControl::PlayAudioDic("Button");
    ++index;
    // The fourth press makes index 4, and the remainder gives page 0 instead of a fifth page.
    CommonFunction::ShowItem(m_Des, index % 4);
    if (index == 3) CommonFunction::SetLabel(m_BtnDes.get(), std::string("关闭"));
    if (index == 4) PanelClose();
}
