// PanelMain: the main menu. Its start buttons enter the player's current level (the
// right one after a rewarded video, with double power), the others open the settings,
// the dress-up and the map panels, and the map of cities won. It is not closed by its start buttons: the template
// registers it for the destroy group EntryGame.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/framework/MyBehaviour.h"
#include "game/online/ADResult.h"

class CityInfo;

class PanelMain : public MyBehaviour {
  public:
    engine::Ref<engine::GameObject> m_AdFlag;  // the advert start button's badge
    engine::Ref<engine::Text> m_StartLevel;    // "关卡 N" on the start button: the city it plays

    // The template "PanelMain" in LayerWindowUI; nullptr (logged) when it cannot be made.
    static PanelMain* Create();
    void SetInit();
    void Btn_Start();
    void Btn_Left();
    void Btn_Right();
    void Btn_Setting();
    void Btn_DressUp();
    void Btn_Map();
    void Btn_Levels();

    // The start of a level after its sounds and its number are settled: loads city
    // `level` (from `city` when given, else through the level-path table), then the
    // level's screens. A level that cannot be loaded still enters, as the menu's start
    // does (the loader has logged why).
    static void EntryCity(int level, std::shared_ptr<CityInfo> city = nullptr);

  private:
    void UpdateAdFlag();
    void OnRightVideo(ADResult result);
};
