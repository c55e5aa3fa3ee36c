// Cached reads and committed writes of the player's values over the persistent store,
// with the values the store refused kept for the run and written at the next chance.
#include "game/framework/LocalData.h"

#include <optional>
#include <type_traits>

#include "engine/store/KeyValueStore.h"

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Shared(); }

engine::KeyValueStore::Entry ToEntry(const std::string& key, const LocalData::Value& value) {
    return std::visit(
        [&](const auto& v) -> engine::KeyValueStore::Entry {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) return {key, std::int64_t{v ? 1 : 0}};
            else if constexpr (std::is_same_v<T, int>) return {key, std::int64_t{v}};
            else if constexpr (std::is_same_v<T, float>) return {key, double{v}};
            else return {key, v};
        },
        value);
}

// A read of the store, cached, or the default uncached while the store cannot be read:
// a default taken for the stored value would stand for the rest of the run.
template <class V, class Find>
V Read(const std::string& key, const V& def, std::map<std::string, V>& memory, Find&& find) {
    if (auto it = memory.find(key); it != memory.end()) return it->second;
    if (!Store().IsOpen()) return def;
    const auto stored = find();
    const V value = stored ? V(*stored) : def;
    memory[key] = value;
    return value;
}

}  // namespace

void LocalData::Remember(const std::string& key, const Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) MemoryBool[key] = v;
            else if constexpr (std::is_same_v<T, int>) MemorylInt[key] = v;
            else if constexpr (std::is_same_v<T, float>) MemoryFloat[key] = v;
            else MemoryString[key] = v;
        },
        value);
}

void LocalData::Forget(const std::string& key) {
    MemorylInt.erase(key);
    MemoryFloat.erase(key);
    MemoryString.erase(key);
    MemoryBool.erase(key);
}

bool LocalData::Write(const Batch& batch) {
    engine::KeyValueStore& store = Store();
    const bool blind = !store.IsOpen();
    // The run keeps what it wrote whatever the store says.
    for (const auto& [key, value] : batch.entries()) {
        Remember(key, value);
        Unsaved[key] = Pending{value, blind};
    }
    if (!store.IsWritable()) return false;
    std::vector<engine::KeyValueStore::Entry> entries;
    for (auto it = Unsaved.begin(); it != Unsaved.end();) {
        // Written before the store could be read: what the store holds is older progress
        // the run never saw, and it wins over a value built on a default.
        if (it->second.blind && store.HasKey(it->first)) {
            Forget(it->first);
            it = Unsaved.erase(it);
            continue;
        }
        entries.push_back(ToEntry(it->first, it->second.value));
        ++it;
    }
    if (!store.SetMany(entries)) return false;
    for (const auto& [key, pending] : Unsaved) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) LocalSaveBool[key] = v;
                else if constexpr (std::is_same_v<T, int>) LocalSaveInt[key] = v;
                else if constexpr (std::is_same_v<T, float>) LocalSaveFloat[key] = v;
                else LocalSaveString[key] = v;
            },
            pending.value);
    }
    Unsaved.clear();
    return true;
}

bool LocalData::Commit(const Batch& batch) { return Write(batch); }

bool LocalData::SetInt(const std::string& key, int value) { return Write(Batch().SetInt(key, value)); }

bool LocalData::SetFloat(const std::string& key, float value) { return Write(Batch().SetFloat(key, value)); }

bool LocalData::SetString(const std::string& key, const std::string& value) {
    return Write(Batch().SetString(key, value));
}

bool LocalData::SetBool(const std::string& key, bool value) { return Write(Batch().SetBool(key, value)); }

int LocalData::GetInt(const std::string& key, int def) {
    return Read(key, def, MemorylInt, [&] { return Store().FindInt(key); });
}

float LocalData::GetFloat(const std::string& key, float def) {
    return Read(key, def, MemoryFloat, [&] { return Store().FindFloat(key); });
}

std::string LocalData::GetString(const std::string& key, const std::string& def) {
    return Read(key, def, MemoryString, [&] { return Store().FindString(key); });
}

const std::string& LocalData::GetStringRef(const std::string& key, const std::string& def) {
    if (auto it = MemoryString.find(key); it != MemoryString.end()) return it->second;
    if (!Store().IsOpen()) return def;
    const auto stored = Store().FindString(key);
    return MemoryString[key] = stored ? std::string(*stored) : def;
}

bool LocalData::GetBool(const std::string& key, bool def) {
    return Read(key, def, MemoryBool, [&]() -> std::optional<bool> {
        const auto stored = Store().FindInt(key);
        if (!stored) return std::nullopt;
        return *stored == 1;
    });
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
    Unsaved.clear();
    Save();
}

bool LocalData::IsSaveBlocked() { return !Store().IsWritable() || !Unsaved.empty(); }

bool LocalData::Retry() {
    engine::KeyValueStore& store = Store();
    if (!store.IsWritable()) store.Reopen();
    if (Unsaved.empty()) return true;
    if (!store.IsWritable()) return false;
    return Write(Batch());
}
