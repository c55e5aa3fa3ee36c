// The plain catalogue view and its direct loads.
#include "game/resources/InitResourceTxt.h"

#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "game/resources/ResourceType.h"
#include "game/resources/TextSplit.h"

// Builds its own table of catalogue lines when constructed and serves static lookups from it. A
// load goes from id to entry, then from the entry's path and type straight to the asset loader,
// keeping nothing.
InitResourceTxt::InitResourceTxt() {
    auto text = engine::AssetLoader::LoadText("Resources");
    Parse(text ? text->text() : std::string());
}

void InitResourceTxt::Parse(const std::string& text) {
    m_ResourcesTxt.Clear();
    for (const std::string& line : SplitText(text, "\n")) {
        TextMap entry = TextMap::FromMapText(line);
        if (const std::string* id = entry.Find("id")) {
            // Copied because `id` points into `entry`, which the next line moves from.
            const std::string key = *id;
            m_ResourcesTxt.Set(key, std::move(entry));
        }
    }
}

std::shared_ptr<const engine::Asset> InitResourceTxt::Static_ResourcesLoad(const std::string& id) {
    const TextMap* entry = Instance().m_ResourcesTxt.Find(id);
    if (!entry) return nullptr;
    const std::string loadPath = entry->Get("loadPath");
    engine::AssetKind kind;
    // `kind` starts unset and is filled by AssetKindOf, so it may be used only after that call has
    // succeeded.
    if (loadPath.empty() || !AssetKindOf(ParseResourceType(entry->Get("type")), kind)) return nullptr;
    return engine::AssetLoader::Load(loadPath, kind);
}

TextMap InitResourceTxt::Static_GetInfo(const std::string& id) {
    const TextMap* entry = Instance().m_ResourcesTxt.Find(id);
    return entry ? *entry : TextMap();
}
