// PositionFollowControl: the one registry of follow components a screen may keep (the
// latest created control is the registry); its own frame changes nothing.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"

class PositionFollow;

class PositionFollowControl : public MyBehaviour {
  public:
    static inline engine::Ref<PositionFollowControl> m_control;
    std::vector<engine::Ref<PositionFollow>> list;

    // Add or remove a follow component in the control's list; nothing without a control.
    static void AddiItem(PositionFollow* follow);
    static void RemoveItem(PositionFollow* follow);

  protected:
    void OnCreated() override { m_control = this; }
};
