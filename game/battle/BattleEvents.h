// BattleEvents: the names of the bus events the battle raises for listeners in the layers
// above it (the tutorial, the gold display, the game panel, the dress-up, the camera, the
// level editor). The battle cannot include their headers, so each name is written once,
// here: the owner registers under its constant (GuideControl::EventContinue is
// BattleEvents::GuideControlEvenContinue), the battle and the input layer raise the same
// constant, and a grep for the constant finds every raiser and every listener.
#pragma once

struct BattleEvents {
    // game/frontend/GuideControl: a tutorial step is done / the tutorial is over.
    static constexpr const char* GuideControlEvenContinue = "GuideControlEvenContinue";
    static constexpr const char* GuideControlEventDestory = "GuideControlEventDestory";
    // game/frontend/ItemGold, ItemUpdataGold: the gold changed (flash; the new amount shown).
    static constexpr const char* ItemGoldHighLight = "ItemGoldHighLight";
    static constexpr const char* ItemUpdataGoldUpdata = "ItemUpdataGoldUpdata";
    // game/frontend/PanelGame: the level's texts and the strength bar are refreshed.
    static constexpr const char* PanelGameEventUpdata = "PanelGameEventUpdata";
    // game/frontend/ChangeModel: the main menu's figure shows the chosen looks.
    static constexpr const char* ChangeModelEventModel = "ChangeModelEventModel";
    static constexpr const char* ChangeModelEventAttack = "ChangeModelEventAttack";
    static constexpr const char* ChangeModelEventDefence = "ChangeModelEventDefence";
    static constexpr const char* ChangeModelEventMap = "ChangeModelEventMap";
    // game/input/CameraView: the camera's views (the battle raises the main menu's).
    static constexpr const char* CameraViewEventMainView = "CameraViewEventMainView";
    // game/devtools/PanelLevelBtn: the level editor's city was (re)loaded.
    static constexpr const char* PanelLevelBtnEventCity = "PanelLevelBtnEventCity";
};
