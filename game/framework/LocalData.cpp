// Cached reads and committed writes of the player's values over the persistent store.
#include "game/framework/LocalData.h"

#include "engine/store/KeyValueStore.h"

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Shared(); }

// Records a write in the caches only once the store has it. After a failed write the read
// cache forgets the key, so the next read asks the store for what it really holds; the
// write record keeps the last value that was written.
template <class V>
bool Record(const engine::Expected<void>& written, const std::string& key, const V& value, std::map<std::string, V>& memory,
            std::map<std::string, V>& saved) {
    if (!written) {
        memory.erase(key);
        return false;
    }
    saved[key] = value;
    memory[key] = value;
    return true;
}

}  // namespace

bool LocalData::SetInt(const std::string& key, int value) {
    return Record(Store().SetInt(key, value), key, value, MemorylInt, LocalSaveInt);
}

bool LocalData::SetFloat(const std::string& key, float value) {
    return Record(Store().SetFloat(key, value), key, value, MemoryFloat, LocalSaveFloat);
}

bool LocalData::SetString(const std::string& key, const std::string& value) {
    return Record(Store().SetString(key, value), key, value, MemoryString, LocalSaveString);
}

bool LocalData::SetBool(const std::string& key, bool value) {
    return Record(Store().SetInt(key, value ? 1 : 0), key, value, MemoryBool, LocalSaveBool);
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

bool LocalData::ChangeBool(const std::string& key, bool def) { return SetBool(key, !GetBool(key, def)); }

void LocalData::Save() {
    LocalSaveInt.clear();
    LocalSaveFloat.clear();
    LocalSaveString.clear();
    LocalSaveBool.clear();
}

bool LocalData::DeleteAll() {
    const bool erased = Store().DeleteAll().has_value();
    // Either way the caches start over: after a failed wipe they read back what is left.
    ResetCaches();
    return erased;
}

void LocalData::ResetCaches() {
    MemorylInt.clear();
    MemoryFloat.clear();
    MemoryString.clear();
    MemoryBool.clear();
    Save();
}
