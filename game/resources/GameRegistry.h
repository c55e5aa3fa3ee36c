// GameRegistry: the registrations of the layers up to the resources, made at start-up
// before the first template loads: the engine's component types (the behaviour-tree
// component included), the framework's, and the resolvers that let templates name sprites,
// materials and fonts, and trees name graphs, by resource id (through LoadManager). Each
// layer above registers its own types (BattleComponents ...); the launcher calls them all
// in layer order.
#pragma once

class GameRegistry {
public:
    // Every registration up to this layer; calling it again replaces the entries with equal ones.
    static void RegisterAll();
    // The asset resolvers alone: sprites (LoadManager::LoadSprite, atlas sprites too),
    // materials (RenderMaterials, shared by id), fonts (RenderFonts) and behaviour-tree
    // graphs (LoadManager::LoadTreeGraph, for engine::bt::TreeGraphs::Find).
    static void InstallAssetResolvers();
    // Removes the game's resolvers (tests).
    static void RemoveAssetResolvers();
};
