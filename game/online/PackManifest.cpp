// Manifests read and checked field by field.
#include "game/online/PackManifest.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

#include "game/online/PackCache.h"
#include "game/resources/ResourceType.h"
#include "game/resources/TextCase.h"

using nlohmann::json;

namespace {

// Reads a pack's manifest from JSON text, stopping at the first field that breaks a rule and
// returning the reason instead of a partly filled object. Parse takes name, items, dependencies
// and packs in turn, and the name lists of the last two go through one shared helper. Ids and pack
// names are lowered on the way in, and Find lowers its argument too, so lookups ignore ASCII
// letter case.
engine::Expected<std::vector<std::string>> Names(const json& j, const std::string& where) {
    if (!j.is_array()) return engine::Fail(where + " must be a list of pack names");
    std::vector<std::string> out;
    for (const json& n : j) {
        if (!n.is_string()) return engine::Fail(where + " must hold texts only");
        // Lowered before the check, so the name that is checked is exactly the one stored.
        const std::string name = ToLowerAscii(n.get<std::string>());
        if (!PackCache::IsSafeName(name))
            return engine::Fail(where + ": \"" + name.substr(0, 60) +
                                "\" is not a plain pack name");
        out.push_back(name);
    }
    return out;
}

}  // namespace

engine::Expected<PackManifest> PackManifest::Parse(const std::string& text) {
    auto parsed = engine::JsonText::Parse(text);
    if (!parsed) return engine::Fail("not JSON (" + parsed.error() + ")");
    const json& j = *parsed;
    if (!j.is_object()) return engine::Fail("not a JSON object");
    PackManifest m;
    auto name = j.find("name");
    if (name == j.end() || !name->is_string()) return engine::Fail("\"name\" must be a text");
    m.name = ToLowerAscii(name->get<std::string>());
    if (!PackCache::IsSafeName(m.name)) return engine::Fail("\"name\" is not a plain pack name");

    // Items, dependencies and packs may each be absent, which leaves that member empty, but a key
    // that is present must have the right type, so a null is refused.
    if (auto items = j.find("items"); items != j.end()) {
        if (!items->is_array()) return engine::Fail("\"items\" must be a list");
        for (const json& it : *items) {
            if (!it.is_object()) return engine::Fail("an item must be an object");
            // This must come before the reads below: a const json must not be indexed with a
            // missing key, and get<std::string>() throws on a value that is not a string.
            for (const char* key : {"id", "type", "loadPath"})
                if (!it.contains(key) || !it[key].is_string())
                    return engine::Fail(std::string("an item's \"") + key + "\" must be a text");
            PackItem item;
            item.id = ToLowerAscii(it["id"].get<std::string>());
            item.type = it["type"].get<std::string>();
            item.loadPath = it["loadPath"].get<std::string>();
            if (item.id.empty()) return engine::Fail("an item has an empty id");
            if (!AssetKindOf(ParseResourceType(item.type), item.kind))
                return engine::Fail("item " + item.id + ": a pack cannot carry kind \"" +
                                    item.type.substr(0, 40) + "\"");
            if (!PackCache::IsSafeRelativePath(item.loadPath))
                return engine::Fail("item " + item.id + ": load path \"" +
                                    item.loadPath.substr(0, 80) + "\" would leave the pack");
            m.items.push_back(std::move(item));
        }
    }
    if (auto deps = j.find("dependencies"); deps != j.end()) {
        auto names = Names(*deps, "\"dependencies\"");
        if (!names) return engine::Fail(names.error());
        m.dependencies = std::move(names).value();
    }
    if (auto packs = j.find("packs"); packs != j.end()) {
        if (!packs->is_object()) return engine::Fail("\"packs\" must be an object of pack names");
        for (const auto& [pack, deps] : packs->items()) {
            const std::string key = ToLowerAscii(pack);
            if (!PackCache::IsSafeName(key))
                return engine::Fail("\"packs\": \"" + key.substr(0, 60) +
                                    "\" is not a plain pack name");
            // The key becomes part of the place named in the error, so a bad entry under "ui" is
            // reported as "packs".ui.
            auto names = Names(deps, "\"packs\"." + key);
            if (!names) return engine::Fail(names.error());
            m.packs[key] = std::move(names).value();
        }
    }
    return m;
}

// When two items share an id, the earlier one is returned. The pointer leads into items, so it is
// good only until that vector changes or the manifest goes.
const PackItem* PackManifest::Find(const std::string& id) const {
    const std::string key = ToLowerAscii(id);
    for (const PackItem& item : items)
        if (item.id == key) return &item;
    return nullptr;
}
