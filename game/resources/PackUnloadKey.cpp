/*
 * Each user is listed once however often it is added, so one CheckUnload drops it; an unlisted
 * name changes nothing and returns false.
 */
#include "game/resources/PackUnloadKey.h"

#include <algorithm>

void PackUnloadKey::AddKey(const std::string& name) {
    if (std::find(keyList.begin(), keyList.end(), name) == keyList.end()) keyList.push_back(name);
}

bool PackUnloadKey::CheckUnload(const std::string& name) {
    auto it = std::find(keyList.begin(), keyList.end(), name);
    if (it == keyList.end()) return false;
    keyList.erase(it);
    if (!keyList.empty()) return false;
    if (pack) pack->Unload();
    return true;
}
