// CityFun's way back to the main menu, every step in its order.
#include "game/battle/BattleHooks.h"
#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/framework/DestoryManager.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/HideObjectManager.h"
#include "game/battle/BattleEvents.h"

void CityFun::GoMain() {
    Data& data = Data::Instance();
    BattleHooks::Call(BattleHooks::OpenMainPanel);
    DispathMethod::dispathNullParamEvent(BattleEvents::CameraViewEventMainView);
    DestoryManager::DispathEvent(DestoryEvent::EntryMain);
    HideObjectManager::DispathEvent(HideEvent::Hide3DObject, false);
    HideObjectManager::DispathEvent(HideEvent::Gold, true);
    // The map stays as it is: only the soldier's three parts are announced again.
    DispathMethod::dispathEvent(BattleEvents::ChangeModelEventModel, data.MainFBX());
    DispathMethod::dispathEvent(BattleEvents::ChangeModelEventAttack, data.MainAttack());
    DispathMethod::dispathEvent(BattleEvents::ChangeModelEventDefence, data.MainDefencs());
    DispathMethod::dispathNullParamEvent(BattleEvents::GuideControlEventDestory);
    BattleHooks::Call(BattleHooks::DestroyGuideFingers);
    data.isEffectLine = false;
}
