// GameRegistry: the registrations of the layers up to the resources, made at start-up
// before the first template loads: the engine's component types, the framework's, and the
// resolvers that let templates name sprites, materials and fonts by resource id (through
// LoadManager). Each layer above registers its own types (BattleComponents ...); the
// launcher calls them all in layer order.
#pragma once

class GameRegistry {
public:
    // Every registration up to this layer; calling it again replaces the entries with equal ones.
    static void RegisterAll();
    // The asset resolvers alone: sprites (LoadManager::LoadSprite, atlas sprites too),
    // materials (RenderMaterials, shared by id) and fonts (RenderFonts).
    static void InstallAssetResolvers();
    // Removes the game's resolvers (tests).
    static void RemoveAssetResolvers();
};
