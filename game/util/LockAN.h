// LockAN: an empty component templates carry; nothing reads it.
#pragma once

#include "game/framework/MyBehaviour.h"

class LockAN : public MyBehaviour {};
