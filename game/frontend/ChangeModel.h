// ChangeModel: the menu's display area: the soldier figure the player chose, holding the
// chosen weapon and shield, on the chosen map. It follows the four choice events, raised
// at start-up and on the return to the menu with the stored choices and by a row tile when
// the player chooses; each stores the choice that the battle builds its soldiers from.
#pragma once

#include <any>
#include <string>

#include "engine/core/Ref.h"
#include "game/battle/FbxAttack.h"
#include "game/battle/FbxDefence.h"
#include "game/battle/FbxXiaoBing.h"
#include "game/framework/MyBehaviour.h"
#include "game/battle/BattleEvents.h"

class ChangeModel : public MyBehaviour {
  public:
    static constexpr const char* EventGroup = "ChangeModelEventGroup";
    static constexpr const char* EventModel = BattleEvents::ChangeModelEventModel;
    static constexpr const char* EventAttack = BattleEvents::ChangeModelEventAttack;
    static constexpr const char* EventDefense = BattleEvents::ChangeModelEventDefence;
    static constexpr const char* EventMap = BattleEvents::ChangeModelEventMap;
    static constexpr const char* kTemplate = "ChangeModel";

    engine::Ref<FbxXiaoBing> m_Model;
    engine::Ref<FbxAttack> m_Attack;
    engine::Ref<FbxDefence> m_Defence;
    engine::Ref<engine::GameObject> m_Map;
    static inline engine::Ref<ChangeModel> live;  // the display area made last (automation)

    // The display area from its template under the Model layer, or none (logged).
    static ChangeModel* Create();
    // Raises the four choice events with the stored choices (start-up); the map only when
    // `withMap` (the return to the menu keeps its map).
    static void AnnounceChoices(bool withMap);

  protected:
    void RegistEvent() override;
    void RemoveEvent() override;

  private:
    void OnEventModel(const std::any& name);
    void OnEventAttack(const std::any& name);
    void OnEventDefence(const std::any& name);
    void OnEventMap(const std::any& name);
    // A part goes under a hand with its placement reset.
    static void Hold(engine::Component* part, engine::Transform* hand);
};
