// ItemBuildDes: a building's label on the interface (under the BuildDes layer): the
// score or "Max", link slots tinted by use, the picture of the building's type, the
// player's flags, and an element shown for the first 12 seconds of a level. Every frame
// it follows its building's screen position; the building's ChangeLayerState shows,
// hides and destroys it with the building.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/MyBehaviour.h"

class ItemBuilding;
class TeamShape;

class ItemBuildDes : public MyBehaviour {
  public:
    engine::Ref<engine::Text> m_Count;                    // the score, or "Max"
    std::vector<engine::Ref<engine::GameObject>> m_Link;  // link-capacity slots
    std::vector<engine::Ref<engine::Image>> m_LinkColor;  // tinted while the slot is used
    engine::Ref<engine::GameObject> m_Flag;               // the player's buildings
    engine::Ref<engine::GameObject> m_DoubleFlag;         // ... while double power is on
    std::vector<engine::Ref<engine::Image>> m_LinkPic;    // the type's picture per slot
    std::vector<std::string> m_LinkPicId;    // picture by building type (three entries)
    engine::Ref<engine::GameObject> m_Hide;  // shown during the first 12 seconds
    engine::Ref<TeamShape> m_Shape;          // the team's shape, for colour-blind players
    engine::Ref<ItemBuilding> m_owner;
    glm::vec4 m_color{1.0f};  // the team colour last applied

    // A new instance of "ItemBuildDes" under the BuildDes layer, or nullptr.
    static ItemBuildDes* Create();

    void SetInit(ItemBuilding* owner);
    void UI_Update();
    // Places the label over its building (the per-frame step, callable directly).
    void FollowBuilding();

  protected:
    void Update() override { FollowBuilding(); }

  private:
    std::string lastText_;  // the count text, set only when it changes
    int lastPicType_ = -1;  // the building type whose picture the slots show
};
