// FbxDefence: the shield part of a defence soldier.
#pragma once

#include "game/battle/FbxADBase.h"

class FbxDefence : public FbxADBase {
  public:
    static FbxDefence* Create(engine::Transform* parent, const std::string& id);
    void Recycle() override;
};
