// Start-up registrations: the engine's and the framework's component types and the asset
// resolvers through which templates name sprites, materials, fonts, clips and graphs.
#include "game/resources/GameRegistry.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EngineComponents.h"
#include "engine/bt/TreeComponents.h"
#include "engine/bt/TreeGraphs.h"
#include "game/framework/FrameworkComponents.h"
#include "game/resources/LoadManager.h"
#include "game/resources/RenderFonts.h"
#include "game/resources/RenderMaterials.h"

void GameRegistry::RegisterAll() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The registry registers the engine's types when first used; again here so that a
    // restart (or a test that replaced an entry) starts from the real tables.
    engine::EngineComponents::Register(registry);
    engine::bt::TreeComponents::Register(registry);
    FrameworkComponents::Register();
    InstallAssetResolvers();
}

void GameRegistry::InstallAssetResolvers() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.SetAssetResolver<engine::Sprite>([](const std::string& id) -> std::shared_ptr<engine::Sprite> {
        auto asset = LoadManager::LoadSprite(id);
        return asset ? asset->sprite() : nullptr;
    });
    registry.SetAssetResolver<engine::Material>([](const std::string& id) { return RenderMaterials::Get(id); });
    registry.SetAssetResolver<engine::Font>([](const std::string& id) { return RenderFonts::Get(id); });
    registry.SetAssetResolver<engine::AudioClip>([](const std::string& id) { return LoadManager::LoadAudioClip(id); });
    // Trees name graphs (their own and their sub-trees') by resource id, as the catalogue does.
    engine::bt::TreeGraphs::SetResolver([](const std::string& name) { return LoadManager::LoadTreeGraph(name); });
}

void GameRegistry::RemoveAssetResolvers() {
    auto& registry = engine::ComponentRegistry::Instance();
    for (auto kind : {engine::AssetRefKind::Sprite, engine::AssetRefKind::Material, engine::AssetRefKind::Font,
                      engine::AssetRefKind::AudioClip})
        registry.SetAssetResolver(kind, nullptr);
    engine::bt::TreeGraphs::SetResolver(nullptr);
}
