// Field tables of the audio and settings components; docs/content.md lists them.
#include "game/frontend/AudioSettingComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Data.h"
#include "game/framework/LocalData.h"
#include "game/framework/LocalKey.h"
#include "game/frontend/AudioControl.h"
#include "game/frontend/PanelLoading.h"
#include "game/frontend/PanelSetting.h"
#include "game/frontend/PanelWaiting.h"
#include "game/frontend/PlayAudio.h"
#include "game/frontend/TextTranslator.h"
#include "game/input/InputHooks.h"

// Register fills the engine's component registry, tying text names to member pointers so that a
// component's fields can be reached by name. Install connects hooks of the battle and input layers
// to frontend code, then settles the game's language and hands it to the translator. The two share
// no state here: Install does not use the registry, and Register does not touch the saved
// settings.
void AudioSettingComponents::Register() {
    auto& registry = engine::ComponentRegistry::Instance();

    // The quoted names are independent of the C++ identifiers: renaming a member leaves its
    // registered name as it was, so the two are changed separately.
    registry.Register<AudioControl>("AudioControl")
        .Field("m_BGMAudioSource", &AudioControl::m_BGMAudioSource)
        .Field("m_SoundAudioSource", &AudioControl::m_SoundAudioSource);

    registry.Register<PlayAudio>("PlayAudio")
        .Field("m_clip", &PlayAudio::m_clip)
        .Enum("AudioType", &PlayAudio::AudioType, {"Sound", "BGM"})
        .Enum("m_mode", &PlayAudio::m_mode, {"Show", "OnClick"})
        .Field("m_Volume", &PlayAudio::m_Volume)
        .Field("m_loop", &PlayAudio::m_loop)
        .Field("m_delay", &PlayAudio::m_delay);

    registry.Register<PanelSetting>("PanelSetting")
        .Field("m_music", &PanelSetting::m_music)
        .Field("m_sound", &PanelSetting::m_sound)
        .Field("m_shake", &PanelSetting::m_shake)
        .Field("m_colorBlind", &PanelSetting::m_colorBlind)
        .Field("m_language", &PanelSetting::m_language)
        .Field("m_ImageMusic", &PanelSetting::m_ImageMusic)
        .Field("m_ImageSound", &PanelSetting::m_ImageSound)
        .Field("m_ImageShake", &PanelSetting::m_ImageShake)
        .Field("m_ImageColorBlind", &PanelSetting::m_ImageColorBlind)
        .Field("m_BtnMusic", &PanelSetting::m_BtnMusic)
        .Field("m_BtnSound", &PanelSetting::m_BtnSound)
        .Field("m_BtnShake", &PanelSetting::m_BtnShake)
        .Field("m_BtnColorBlind", &PanelSetting::m_BtnColorBlind)
        .Field("m_BtnLanguage", &PanelSetting::m_BtnLanguage)
        .Field("m_BtnShouMing", &PanelSetting::m_BtnShouMing)
        .Field("m_BtnClose", &PanelSetting::m_BtnClose);

    registry.Register<PanelLoading>("PanelLoading").Field("I_Progress", &PanelLoading::I_Progress);
}

void AudioSettingComponents::Install() {
    BattleHooks::PlayAudioDic = &AudioControl::PlayAudioDic;
    // The lambda captures nothing, so the hook holds no reference to an object that could be gone
    // when it is called.
    InputHooks::ShowWaiting = [](float seconds) { PanelWaiting::Create(seconds); };
    // The first start takes the system's language and keeps it, so a later change of the
    // locale does not change the game's; the settings panel switches it.
    Data& data = Data::Instance();
    // A non-empty saved language skips the call and stays as it is. Otherwise the inner Language()
    // is evaluated first and its result is passed to SetLanguage.
    if (LocalData::GetString(LocalKey::Language, "").empty()) data.SetLanguage(data.Language());
    // Applied on every call, after the choice above, so the translator gets the language Data
    // reports whether it was just set or saved in an earlier run.
    TextTranslator::Apply(data.Language());
}
