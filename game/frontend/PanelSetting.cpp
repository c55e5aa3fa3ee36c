// The settings panel: showing the switches and flipping them.
#include "game/frontend/PanelSetting.h"

#include "game/battle/Data.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LayerControl.h"
#include "game/frontend/AudioControl.h"
#include "game/frontend/PanelPlay.h"
#include "game/frontend/TextTranslator.h"
#include "game/battle/TeamShape.h"
#include "game/util/CommonFunction.h"

PanelSetting* PanelSetting::Create() {
    return CommonFunction::InstanceTemplate<PanelSetting>("PanelSetting", LayerControl::LayerWindowUI.get());
}

void PanelSetting::OnCreated() {
    const std::pair<engine::Ref<engine::Button>*, void (PanelSetting::*)()> bindings[] = {
        {&m_BtnMusic, &PanelSetting::Btn_Music},           {&m_BtnSound, &PanelSetting::Btn_Sound},
        {&m_BtnShake, &PanelSetting::Btn_Shake},           {&m_BtnColorBlind, &PanelSetting::Btn_ColorBlind},
        {&m_BtnLanguage, &PanelSetting::Btn_Language},     {&m_BtnShouMing, &PanelSetting::Btn_ShouMing},
        {&m_BtnClose, &PanelSetting::Btn_Close},
    };
    for (const auto& [button, method] : bindings)
        if (*button) (*button)->onClick.AddListener(engine::Delegate<>(this, method));
    SetInit();
}

void PanelSetting::ShowSwitch(engine::Text* label, engine::Image* icon, engine::Button* pill, bool on) {
    if (label) label->SetText(on ? "On" : "Off");
    CommonFunction::SetImageGray(icon, !on);
    if (pill)
        if (auto* image = pill->gameObject().GetComponent<engine::Image>()) image->color = on ? kOnColor : kOffColor;
}

void PanelSetting::SetInit() {
    Data& data = Data::Instance();
    ShowSwitch(m_music.get(), m_ImageMusic.get(), m_BtnMusic.get(), data.IsMusic());
    ShowSwitch(m_sound.get(), m_ImageSound.get(), m_BtnSound.get(), data.IsSound());
    ShowSwitch(m_shake.get(), m_ImageShake.get(), m_BtnShake.get(), data.IsShake());
    ShowSwitch(m_colorBlind.get(), m_ImageColorBlind.get(), m_BtnColorBlind.get(), data.IsColorBlind());
    // Each language is named in itself, so a player who cannot read the other one still
    // finds the way back.
    if (m_language) m_language->SetText(data.Language() == "en" ? "English" : "中文");
}

void PanelSetting::Btn_Music() {
    Data::Instance().SetIsMusic(!Data::Instance().IsMusic());
    SetInit();
    DispathMethod::dispathNullParamEvent(AudioControl::BGM);
    AudioControl::PlayAudioDic("Button");
}

void PanelSetting::Btn_Sound() {
    Data::Instance().SetIsSound(!Data::Instance().IsSound());
    SetInit();
    DispathMethod::dispathNullParamEvent(AudioControl::Sound);
    AudioControl::PlayAudioDic("Button");
}

void PanelSetting::Btn_Shake() {
    AudioControl::PlayAudioDic("Button");
    Data::Instance().SetIsShake(!Data::Instance().IsShake());
    SetInit();
}

void PanelSetting::Btn_ColorBlind() {
    AudioControl::PlayAudioDic("Button");
    Data::Instance().SetIsColorBlind(!Data::Instance().IsColorBlind());
    SetInit();
    DispathMethod::dispathNullParamEvent(TeamShape::EventChanged);
}

void PanelSetting::Btn_Language() {
    AudioControl::PlayAudioDic("Button");
    Data::Instance().SetLanguage(Data::Instance().Language() == "en" ? "zh" : "en");
    TextTranslator::Apply(Data::Instance().Language());
    SetInit();
}

void PanelSetting::Btn_ShouMing() {
    AudioControl::PlayAudioDic("Button");
    if (PanelPlay* play = PanelPlay::Create()) play->SetInit();
}

void PanelSetting::Btn_Close() {
    AudioControl::PlayAudioDic("Button");
    PanelClose();
}
