// PoolItemBase: base of the rows of the recycling scroll list, which hands each row its
// data through SetInit.
#pragma once

#include <any>

#include "game/framework/MyBehaviour.h"

class PoolItemBase : public MyBehaviour {
public:
    virtual void SetInit(const std::any& obj) { (void)obj; }
};
