// Reference counts of auto-released resources and the mark that holds them.
#include "game/resources/ResourcesAutoRelease.h"

#include "game/resources/LoadManager.h"
#include "game/resources/ResourcesAutoReleaseMark.h"

// Keeps one count per id: SetMark raises it, the mark's destructor lowers it, and the drop to zero
// passes the id to LoadManager::Remove.
void ResourcesAutoRelease::Static_AddInstance(const std::string& path) {
    if (path.empty()) return;
    ++m_dicInfo[path];
}

void ResourcesAutoRelease::Static_RemoveInstance(const std::string& path) {
    auto it = m_dicInfo.find(path);
    if (path.empty() || it == m_dicInfo.end()) return;
    // With two live instances the first removal leaves 1 and stops here; the second reaches 0.
    if (--it->second > 0) return;
    m_dicInfo.erase(it);
    LoadManager::Remove(path);
}

int ResourcesAutoRelease::Count(const std::string& path) {
    auto it = m_dicInfo.find(path);
    return it == m_dicInfo.end() ? 0 : it->second;
}

void ResourcesAutoReleaseMark::SetMark(const std::string& item) {
    itemMark = item;
    ResourcesAutoRelease::Static_AddInstance(item);
}

// A mark never set has an empty itemMark, which the removal ignores.
ResourcesAutoReleaseMark::~ResourcesAutoReleaseMark() { ResourcesAutoRelease::Static_RemoveInstance(itemMark); }
