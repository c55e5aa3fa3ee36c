// PanelLevelBtn: the level editor. It lists every level of the level-path table (a
// recycling list of ItemLoadLevelBtn); a level loads as in play, a touch on a building or
// an obstacle selects it and shows its values in the fields, which are written back into
// the selected record every frame; buildings and obstacles can be added, deleted and
// dragged on the ground, and the game speed set to 1x, 2x or 4x.
// Beyond editing in memory it saves the description to its file in the content folder
// (LevelFile: atomically, in the shipped layout), saves it as a new level with its
// level-path row, undoes and redoes the session's edits (EditHistory), and plays the
// edited level at once. A description that breaks the loader's rules (CityInfo::Check)
// is not saved, and the status line says why.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/battle/CityInfo.h"
#include "game/battle/ItemBuilding.h"
#include "game/devtools/EditHistory.h"
#include "game/devtools/ItemLoadLevelBtn.h"
#include "game/frontend/LoopPool.h"
#include "game/framework/MyBehaviour.h"
#include "game/input/ItemPitchBuild.h"
#include "game/battle/BattleEvents.h"

enum class OnClickType { None = 0, Building = 0, Obstacle = 1 };

class PanelLevelBtn : public MyBehaviour {
  public:
    static constexpr const char* EventCity = BattleEvents::PanelLevelBtnEventCity;

    using Field = engine::Ref<engine::InputField>;
    engine::Ref<engine::RectTransform> m_Content;  // the list's content
    std::vector<engine::Ref<engine::GameObject>> m_InfoList;  // [0] building, [1] obstacle, [2] nothing
    std::vector<engine::Ref<engine::GameObject>> m_Des;       // the delete buttons
    Field team, type, id, startScore, maxScore;
    engine::Ref<engine::Toggle> isMystery, isFlying;
    Field m_PosX, m_PosY, m_PosZ;
    Field obstacles_posX, obstacles_posY, obstacles_posZ, obstacles_rotX, obstacles_rotY, obstacles_rotZ,
        obstacles_scaleX, obstacles_scaleY, obstacles_scaleZ;
    OnClickType onClickType = OnClickType::None;  // not read
    std::shared_ptr<BuildingInfo> m_BuildingInfo;
    std::shared_ptr<ObstaclesInfo> m_ObstaclesInfo;
    std::shared_ptr<CityInfo> m_cityInfo;

    // The folder whose DataAsset/Level and DataAsset/Excel/LevelPath.json the editor
    // reads and writes: the source tree's content/Resources unless the launcher says.
    static inline std::string ContentFolder;

    // Makes the panel on LayerWindowUI (null when its template is missing). There is one
    // editor at a time: with one open, that one.
    static PanelLevelBtn* Create();
    // Opens the editor as `Dev`, the overlay and the automation do: the panel made and
    // filled, the main menu and the in-game panel gone, the battle frozen, and a level of
    // its own loaded: `level` when the list has it, else the level being played, else the
    // list's first.
    static PanelLevelBtn* Open(int level = 0);
    // Loads a city for the editor: as CityFun::LoadingCity, without the player's tutorial
    // (which belongs to the player's level counter, not to the city edited) and without
    // paying out a city that ends as it loads (its results panel is removed).
    static bool LoadCity(std::shared_ptr<CityInfo> city, int level);
    // Whether `text` is whole UTF-8; the editor refuses a field's text that is not.
    static bool IsText(const std::string& text);
    // Fills the level list from the level-path table: one button per row whose path does
    // not contain ".meta", in the table's order.
    void SetInit();

    void OnEventCity(const std::any& city);
    void OnEventBuildingOnClick(const std::any& record);
    void OnEventObstaclesOnClick(const std::any& record);

    void Btn_AddBuilding();
    void Btn_AddObstacles();
    void Btn_DeleteBuilding();
    void Btn_DeleteObstacles();
    // The speed of the play-test (editing keeps the battle frozen); at once while playing.
    void Btn_BtnX1();
    void Btn_BtnX2();
    void Btn_BtnX4();
    // Beyond the in-memory editor.
    void Btn_Save();
    void Btn_SaveAs();
    void Btn_Undo();
    void Btn_Redo();
    void Btn_Play();
    void Btn_Edit();  // back from play to the edited level

    // --- the same operations for the automation and the tests ---------------------------
    // Presses the level button of level `level` (false when the list has none).
    bool LoadLevel(int level);
    // Saves to the loaded level's file; the reason when it may not or cannot. Either way
    // the status line says what happened.
    engine::Expected<std::string> Save();
    // Saves as level `level` (0: the first id after the table's last), adding its row and
    // its button; the new level's id.
    engine::Expected<int> SaveAs(int level = 0);
    // Moves the selection to the ground point (x, z), as a drag does, and records the edit.
    bool MoveSelection(float x, float z);
    // Records the description's edits since the last record (a step of undo).
    void CommitEdit();
    // The frame's reading of the fields into the selection, now, the city shown again
    // when a value the battle shows changed, and its record.
    void ApplyFields();
    // The loaded level's id, 0 before one; the file it saves to.
    int levelId() const { return m_levelId; }
    std::string LevelFilePath() const;
    const EditHistory& history() const { return m_history; }
    const std::string& status() const { return m_statusText; }
    bool isPlaying() const { return m_playing; }
    // The game speed a play-test starts at (the speed buttons').
    float playSpeed() const { return m_speed; }
    // The current description in the layout of its file.
    std::string DescriptionText() const;
    // The scene's building for a record of the description, or null.
    ItemBuilding* LiveBuilding(const std::shared_ptr<BuildingInfo>& record) const;

    // The level list.
    LoopPool* list() const { return m_list.get(); }
    static PanelLevelBtn* Current() { return s_current.get(); }

  protected:
    void OnCreated() override;
    void RegistEvent() override;
    void RemoveEvent() override;
    void Update() override;
    void LateUpdate() override;
    void Destroy() override;

  private:
    friend class PanelLevelBtnLayout;
    void ShowGroup(int k);
    void SetStatus(const std::string& text, bool bad = false);
    // Reads the fields into the selected building; whether a value the battle shows
    // (team, type, id, scores) changed.
    bool WriteFieldsToSelection();
    void RefuseMalformedText();
    void ShowSelectionPosition();
    // Builds the edited city again with the selection kept (a typed value shows at once).
    void Rebuild();
    // Editing: the menu and the in-game panel gone, the city in the game view, frozen.
    void EnterEditing();
    void SetSpeed(float speed);
    void CopySceneToDescription();
    void PairLiveBuildings();
    void FollowDrag();
    void Restore(const std::string& text);
    void ReloadEdited();
    void RefreshList();
    engine::Expected<std::string> WriteLevel();
    engine::Expected<int> WriteLevelAs(int level);
    void FitCard();
    void FrameCamera();
    void PlaceMarker();

    engine::Ref<LoopPool> m_list;
    engine::Ref<engine::Text> m_status;
    engine::Ref<engine::GameObject> m_body, m_edit;
    std::vector<LevelButtonInfo> m_rows;
    std::map<const CityInfo*, nlohmann::ordered_json> m_documents;  // spelling of each file
    std::map<const BuildingInfo*, engine::Ref<ItemBuilding>> m_live;  // record -> building
    bool m_pairPending = false;
    bool m_keepHistory = false;  // a reload of the edited level, not a new load
    bool m_keepSelection = false;  // a rebuild for a typed value: the selection stays
    float m_speed = 1.0f;  // the play-test's speed
    std::map<const engine::InputField*, std::string> m_goodText;  // each field's last whole text
    int m_levelId = 0;
    std::string m_levelPath;  // "Level_3.asset"
    EditHistory m_history;
    std::string m_statusText;
    bool m_statusBad = false;
    bool m_playing = false;
    // Dragging the selection on the ground.
    bool m_dragging = false, m_dragMoved = false;
    glm::vec2 m_dragStart{0.0f};
    // The camera aimed past the card while editing (the battle view is kept to restore).
    bool m_cameraFramed = false;
    glm::vec3 m_cameraPos{0.0f}, m_cameraRot{0.0f};
    // The ring under the selection.
    engine::Ref<ItemPitchBuild> m_marker;
    static inline engine::Ref<PanelLevelBtn> s_current;
};
