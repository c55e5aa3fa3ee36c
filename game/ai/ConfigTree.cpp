// The tree configuration's reader: every field checked, a bad row skipped with a line.
#include "game/ai/ConfigTree.h"

#include <nlohmann/json.hpp>

#include "engine/assets/DataAsset.h"
#include "game/framework/MyDebug.h"
#include "game/resources/LoadManager.h"

namespace {

// Fills m_normal and m_EntryTree only; i() builds the lookup map afterwards. A fault costs just
// the part it is in, and whatever was read before it stays.
void Read(ConfigTree& config, const nlohmann::json& j, const std::string& file) {
    const auto problem = [&file](const std::string& what) {
        MyDebug::LogError("configuration record \"ConfigTree\" (" + file + "): " + what);
    };
    if (!j.is_object()) return problem("not an object; no entry graphs");
    if (auto it = j.find("m_normal"); it != j.end()) {
        if (it->is_string())
            config.m_normal = it->get<std::string>();
        else
            problem("m_normal is not a graph name");
    }
    auto rows = j.find("m_EntryTree");
    // A missing list is no error: each city then gets m_normal.
    if (rows == j.end()) return;
    if (!rows->is_array()) return problem("m_EntryTree is not a list");
    for (std::size_t k = 0; k < rows->size(); ++k) {
        const auto& row = (*rows)[k];
        // row.end() stands for "not found" when the row is no object. The test below checks for it
        // before looking through either iterator, so keep its order. An m_Id of 3 passes; 3.0 or
        // "3" is skipped.
        const auto id = row.is_object() ? row.find("m_Id") : row.end();
        const auto entry = row.is_object() ? row.find("m_Entry") : row.end();
        if (!row.is_object() || id == row.end() || !id->is_number_integer() || entry == row.end() ||
            !entry->is_string()) {
            problem("m_EntryTree[" + std::to_string(k) + "] needs a whole m_Id and a graph name m_Entry; skipped");
            continue;
        }
        config.m_EntryTree.push_back(EntryTree{id->get<int>(), entry->get<std::string>()});
    }
}

}  // namespace

ConfigTree* ConfigTree::i() {
    if (!isReady) {
        // Set before the load, so a failed load is neither tried nor logged again on later calls.
        isReady = true;
        if (auto asset = LoadManager::LoadScriptableObjec(kAssetName)) {
            auto config = std::make_shared<ConfigTree>();
            Read(*config, asset->root(), asset->file());
            // With two rows for city 3 the map keeps the second graph, while m_EntryTree still
            // holds both.
            for (const EntryTree& row : config->m_EntryTree) config->m_dic[row.m_Id] = row.m_Entry;
            Instance = std::move(config);
        } else {
            MyDebug::LogError("configuration record \"ConfigTree\" is not registered; opponents have no entry graph");
        }
    }
    // Instance keeps ownership; the pointer is good until ResetForTests drops it.
    return Instance.get();
}

std::string ConfigTree::EntryTreeByLevelId(int Id) const {
    if (auto it = m_dic.find(Id); it != m_dic.end()) return it->second;
    return m_normal;
}
