// ItemLoadLevelBtn: one level button of the level editor's list (a row of its LoopPool):
// the level's number, and a yellow face for the level loaded last. Pressing it loads the
// level as play does, through the editor panel that owns the list.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/CityInfo.h"
#include "game/framework/PoolItemBase.h"

// The data of one row: the level's description, its level-path file name and its id.
struct LevelButtonInfo {
    std::shared_ptr<CityInfo> cityInfo;
    std::string name;
    int id = 0;
};

class ItemLoadLevelBtn : public PoolItemBase {
  public:
    engine::Ref<engine::Text> m_des;     // the label: the level's description name
    engine::Ref<engine::Image> m_Color;  // marks the level loaded last
    std::shared_ptr<CityInfo> m_cityInfo;
    int m_id = 0;
    // The button pressed last, none at first. Rows are reused as the list scrolls, so
    // the colour follows the level: OnPatchId is the level it was pressed for.
    static inline engine::Ref<ItemLoadLevelBtn> OnPatch;
    static inline int OnPatchId = 0;

    // A new level button under `parent`, or null when the template is missing.
    static ItemLoadLevelBtn* Create(engine::Transform* parent);
    // Stores the description and the id; the label is `name` without "Level_", "LEVEL_"
    // and ".asset".
    void SetInit(std::shared_ptr<CityInfo> cityInfo, const std::string& name, int id);
    // The recycling list's hand-over: a LevelButtonInfo.
    void SetInit(const std::any& obj) override;
    void SetColor(float r, float g, float b, float a);
    // Loads the level (Data.isEffectLine set, the "Button" sound, CityFun.LoadingCity)
    // and marks this button yellow, the one before white.
    void Btn_LoadLevel();

    static void ResetForTests() {
        OnPatch = {};
        OnPatchId = 0;
    }

  protected:
    void OnCreated() override;
};
