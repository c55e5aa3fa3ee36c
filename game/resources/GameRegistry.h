// GameRegistry: the one registration the launcher performs at start-up, before the first
// template loads: the engine's component types, the framework's, and the resolvers that
// let templates name sprites, materials and fonts by resource id (through LoadManager).
#pragma once

class GameRegistry {
public:
    // Every registration; calling it again replaces the entries with equal ones.
    static void RegisterAll();
    // The asset resolvers alone: sprites (LoadManager::LoadSprite, atlas sprites too),
    // materials (RenderMaterials, shared by id) and fonts (RenderFonts).
    static void InstallAssetResolvers();
    // Removes the game's resolvers (tests).
    static void RemoveAssetResolvers();
};
