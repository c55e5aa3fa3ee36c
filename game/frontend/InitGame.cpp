// InitGame: the catalogue without the game around it.
#include "game/frontend/InitGame.h"

#include "engine/loop/Application.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/LoadManager.h"

void InitGame::OnCreated() {
    engine::Application::SetTargetFrameRate(-1);
    getInstance = this;
    // The catalogue's start-up routine asks for the LaunchScript's host, which a scene
    // with only this launcher does not have (the red line says so).
    ConfigManager::Instance().InitConfigManager();
    LoadManager::AddAllAsset();
    engine::Application::SetTargetFrameRate(60);
}
