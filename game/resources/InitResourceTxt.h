// InitResourceTxt: a second, plain view of the resource catalogue "Resources": every line
// with an id (the settings line too), keyed by the id as written, with direct loads of an
// entry's built-in resource that bypass the loader and its cache. The loader itself
// (LoadManager over ConfigManager) is what the game uses; this view serves tools and
// diagnostics that want the catalogue as the content wrote it.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/OrderedMap.h"
#include "game/framework/Singleton.h"
#include "game/resources/TextMap.h"

class InitResourceTxt : public Singleton<InitResourceTxt> {
public:
    // Reads the built-in text "Resources" and parses it.
    InitResourceTxt();

    // Replaces the view with the lines of `text` (tests, tools); a line without "id" is
    // skipped, a later line with the same id replaces the earlier one.
    void Parse(const std::string& text);

    // A new load of the entry's "loadPath" as the kind its "type" names; none for an id
    // that is not catalogued, an entry without a load path or of a kind that loads
    // nothing by itself, and when the file is missing (the asset loader logs that).
    static std::shared_ptr<const engine::Asset> Static_ResourcesLoad(const std::string& id);
    // The entry's map, or an empty map.
    static TextMap Static_GetInfo(const std::string& id);

    const engine::OrderedMap<std::string, TextMap>& entries() const { return m_ResourcesTxt; }

private:
    engine::OrderedMap<std::string, TextMap> m_ResourcesTxt;
};
