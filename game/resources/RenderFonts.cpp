// Interface fonts of the font resources.
#include "game/resources/RenderFonts.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "game/resources/LoadManager.h"

namespace {

std::map<std::string, std::shared_ptr<engine::Font>>& Cache() {
    static std::map<std::string, std::shared_ptr<engine::Font>> cache;
    return cache;
}

// Ids are compared without regard to case, like the loader's: one resource, one object.
std::string Key(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

std::shared_ptr<engine::Font> RenderFonts::FromAsset(const engine::FontAsset& asset) {
    // fontconfig already prefers the family's usual file; the descriptor's file name is
    // only a hint for machines with several matches, and a guessed path would log a
    // missing font where the match is fine.
    return engine::Font::Find(asset.family);
}

std::shared_ptr<engine::Font> RenderFonts::Get(const std::string& id) {
    auto& cache = Cache();
    const std::string key = Key(id);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto asset = LoadManager::LoadFont(id);
    if (!asset) return nullptr;
    auto font = FromAsset(*asset);
    if (font) cache[key] = font;
    return font;
}

void RenderFonts::ResetForTests() { Cache().clear(); }
