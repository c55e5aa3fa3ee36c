// GameExitManager: the Android back key.
#include "game/frontend/GameExitManager.h"

#include "engine/input/Input.h"
#include "engine/platform/Device.h"

void GameExitManager::Update() {
    if (engine::Device::platformName() == "Android" && engine::Input::BackKeyDown()) engine::Destroy(&gameObject());
}
