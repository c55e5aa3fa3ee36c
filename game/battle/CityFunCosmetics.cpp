// Cosmetic gifts of CityFun (not built yet: no model is given).
#include "game/battle/CityFun.h"

void CityFun::UnlockFBX() {}
