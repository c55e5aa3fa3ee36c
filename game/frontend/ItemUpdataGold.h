// ItemUpdataGold: the number label of the gold counter. It shows the player's gold when
// created and every amount the gold setter announces afterwards, so a roll's steps show
// one by one.
#pragma once

#include <any>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/framework/MyBehaviour.h"
#include "game/battle/BattleEvents.h"

class ItemUpdataGold : public MyBehaviour {
  public:
    static constexpr const char* Updata = BattleEvents::ItemUpdataGoldUpdata;

    engine::Ref<engine::Text> m_Text;

    void OnUpdata(const std::any& obj);

  protected:
    void OnCreated() override;
    void RegistEvent() override;
    void RemoveEvent() override;
};
