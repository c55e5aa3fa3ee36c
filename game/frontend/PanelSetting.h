// PanelSetting: the settings panel (template "PanelSetting" in LayerWindowUI): music,
// sound effects and vibration switches, each with "On"/"Off" and an icon greyed while off;
// beyond them the colour-blind shapes and the interface language; the how-to-play pages
// and the close button. Opened from the main menu.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/MyBehaviour.h"

class PanelSetting : public MyBehaviour {
  public:
    engine::Ref<engine::Text> m_music, m_sound, m_shake, m_colorBlind, m_language;
    engine::Ref<engine::Image> m_ImageMusic, m_ImageSound, m_ImageShake, m_ImageColorBlind;
    // The template's buttons, bound to the operations below when the panel is created.
    engine::Ref<engine::Button> m_BtnMusic, m_BtnSound, m_BtnShake, m_BtnColorBlind, m_BtnLanguage, m_BtnShouMing,
        m_BtnClose;

    // The switch pills' colours: the main-action green while on, a quiet grey while off.
    static constexpr engine::Color kOnColor{0.30f, 0.74f, 0.36f, 1.0f};
    static constexpr engine::Color kOffColor{0.62f, 0.65f, 0.71f, 1.0f};

    static PanelSetting* Create();
    // Shows every switch as Data holds it.
    void SetInit();

    void Btn_Music();
    void Btn_Sound();
    void Btn_Shake();
    void Btn_ColorBlind();
    void Btn_Language();
    void Btn_ShouMing();
    void Btn_Close();

  protected:
    void OnCreated() override;

  private:
    static void ShowSwitch(engine::Text* label, engine::Image* icon, engine::Button* pill, bool on);
};
