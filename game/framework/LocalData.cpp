// Cached reads and committed writes of the player's values over the persistent store.
#include "game/framework/LocalData.h"

#include "engine/store/KeyValueStore.h"

namespace {
engine::KeyValueStore& Store() { return engine::KeyValueStore::Shared(); }
}  // namespace

void LocalData::SetInt(const std::string& key, int value) {
    LocalSaveInt[key] = value;
    MemorylInt[key] = value;
    Store().SetInt(key, value);
}

void LocalData::SetFloat(const std::string& key, float value) {
    LocalSaveFloat[key] = value;
    MemoryFloat[key] = value;
    Store().SetFloat(key, value);
}

void LocalData::SetString(const std::string& key, const std::string& value) {
    LocalSaveString[key] = value;
    MemoryString[key] = value;
    Store().SetString(key, value);
}

void LocalData::SetBool(const std::string& key, bool value) {
    LocalSaveBool[key] = value;
    MemoryBool[key] = value;
    Store().SetInt(key, value ? 1 : 0);
}

int LocalData::GetInt(const std::string& key, int def) {
    if (auto it = MemorylInt.find(key); it != MemorylInt.end()) return it->second;
    const int value = static_cast<int>(Store().FindInt(key).value_or(def));
    MemorylInt[key] = value;
    return value;
}

float LocalData::GetFloat(const std::string& key, float def) {
    if (auto it = MemoryFloat.find(key); it != MemoryFloat.end()) return it->second;
    const float value = static_cast<float>(Store().FindFloat(key).value_or(def));
    MemoryFloat[key] = value;
    return value;
}

std::string LocalData::GetString(const std::string& key, const std::string& def) {
    if (auto it = MemoryString.find(key); it != MemoryString.end()) return it->second;
    std::string value = Store().FindString(key).value_or(def);
    MemoryString[key] = value;
    return value;
}

bool LocalData::GetBool(const std::string& key, bool def) {
    if (auto it = MemoryBool.find(key); it != MemoryBool.end()) return it->second;
    const auto stored = Store().FindInt(key);
    const bool value = stored ? *stored == 1 : def;
    MemoryBool[key] = value;
    return value;
}

void LocalData::ChangeBool(const std::string& key, bool def) { SetBool(key, !GetBool(key, def)); }

void LocalData::Save() {
    LocalSaveInt.clear();
    LocalSaveFloat.clear();
    LocalSaveString.clear();
    LocalSaveBool.clear();
}

void LocalData::DeleteAll() {
    Store().DeleteAll();
    ResetCaches();
}

void LocalData::ResetCaches() {
    MemorylInt.clear();
    MemoryFloat.clear();
    MemoryString.clear();
    MemoryBool.clear();
    Save();
}
