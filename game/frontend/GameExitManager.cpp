// GameExitManager: the Android back key.
#include "game/frontend/GameExitManager.h"

#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LocalData.h"

void GameExitManager::Static_Quit() {
    DispathMethod::dispathNullParamEvent(EventQuit);
    // Every value is committed at its set; values the store refused get a last chance
    // (the disk may have room again), then the write records are emptied.
    if (LocalData::HasUnsaved()) LocalData::Retry();
    LocalData::Save();
}

void GameExitManager::Update() {
    if (engine::Device::platformName() == "Android" && engine::Input::BackKeyDown()) engine::Destroy(&gameObject());
}
