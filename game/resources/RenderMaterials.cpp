// Render materials of the material resources.
#include "game/resources/RenderMaterials.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <unordered_map>

#include "engine/assets/AssetLoader.h"
#include "game/resources/LoadManager.h"

namespace {

std::map<std::string, std::shared_ptr<engine::Material>>& Cache() {
    static std::map<std::string, std::shared_ptr<engine::Material>> cache;
    return cache;
}

// The same answers by the id exactly as asked: every instance of a template asks for its
// parts' materials by the same ids, and this spares them the lower-casing.
std::unordered_map<std::string, std::shared_ptr<engine::Material>>& ExactCache() {
    static std::unordered_map<std::string, std::shared_ptr<engine::Material>> cache;
    return cache;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Ids are compared without regard to case, like the loader's: one resource, one object.
std::string Key(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

std::shared_ptr<engine::Material> RenderMaterials::FromAsset(const engine::MaterialAsset& asset) {
    auto m = engine::Material::Create(asset.color, asset.loadPath());
    m->grayscale = asset.shader == "ui-grayscale";
    m->transparent = EndsWith(asset.shader, "transparent") || asset.color.a < 1.0f;
    // "unlit" and "unlit-transparent": effects and markers that ignore the sun.
    m->unlit = asset.shader == "unlit" || asset.shader == "unlit-transparent";
    if (!asset.texture.empty()) {
        // The texture is named by the load path of its picture.
        if (auto sprite = engine::AssetLoader::LoadSprite(asset.texture); sprite && sprite->sprite())
            m->mainTexture = sprite->sprite()->texture();
    }
    return m;
}

std::shared_ptr<engine::Material> RenderMaterials::Get(const std::string& id) {
    auto& exact = ExactCache();
    if (auto it = exact.find(id); it != exact.end()) return it->second;
    auto& cache = Cache();
    const std::string key = Key(id);
    if (auto it = cache.find(key); it != cache.end()) {
        exact.emplace(id, it->second);
        return it->second;
    }
    auto asset = LoadManager::LoadMaterial(id);
    if (!asset) return nullptr;
    auto material = FromAsset(*asset);
    cache[key] = material;
    exact.emplace(id, material);
    return material;
}

void RenderMaterials::ResetForTests() {
    Cache().clear();
    ExactCache().clear();
}
