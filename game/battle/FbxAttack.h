// FbxAttack: the weapon part of an attack soldier.
#pragma once

#include "game/battle/FbxADBase.h"

class FbxAttack : public FbxADBase {
  public:
    static FbxAttack* Create(engine::Transform* parent, const std::string& id);
    void Recycle() override;
};
