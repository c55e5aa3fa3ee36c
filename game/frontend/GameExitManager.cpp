// GameExitManager: the Android back key.
#include "game/frontend/GameExitManager.h"

#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LocalData.h"

void GameExitManager::Static_Quit() {
    DispathMethod::dispathNullParamEvent(EventQuit);
    // Every value is committed at its set; this only empties the write records.
    LocalData::Save();
}

void GameExitManager::Update() {
    if (engine::Device::platformName() == "Android" && engine::Input::BackKeyDown()) engine::Destroy(&gameObject());
}
