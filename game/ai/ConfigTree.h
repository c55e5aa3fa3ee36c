// ConfigTree: which entry graph the opponents' main trees run in each city. The data asset
// "ConfigTree" names graphs by resource id: `m_normal` for every city without a row of its
// own, and rows of `m_EntryTree` (city index, graph) for the others. Read once per run.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class EntryTree {
  public:
    int m_Id = 0;         // the city index (Data.CityInxde)
    std::string m_Entry;  // the graph's resource id
};

class ConfigTree {
  public:
    static constexpr const char* kAssetName = "ConfigTree";

    std::string m_normal;
    std::vector<EntryTree> m_EntryTree;
    std::map<int, std::string> m_dic;  // m_EntryTree by id, a later row winning

    static inline bool isReady = false;
    static inline std::shared_ptr<ConfigTree> Instance;

    // The record, read on first access; none when the asset is missing (logged once),
    // and then every city runs without an entry graph.
    static ConfigTree* i();
    // The graph for city `Id`, or m_normal when it has no row.
    std::string EntryTreeByLevelId(int Id) const;

    static void ResetForTests() {
        isReady = false;
        Instance.reset();
    }
};
