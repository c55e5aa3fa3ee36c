// KeyValueStore: the persistent key-value store of the player's data, one SQLite file in
// the data folder. Values are typed (integer, float, string); every set is its own
// committed transaction, so a value that a set reported as written survives a crash.
// Failures never throw: they write one error line to engine::Log and read as missing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
public:
    // File name inside Paths::DataFolder() used when no path is given.
    static constexpr const char* kDefaultFileName = "PlayerData.sqlite";

    // Opens (creating if needed) the store at `path`, or in the data folder when empty.
    // A store that cannot be opened stays usable: every call fails quietly and logs.
    // How hard each commit presses the file to disk. In WAL mode Normal already keeps every
    // committed value when the process is killed (only an operating-system crash or power
    // loss can drop the last commits); Full also survives those, at about six times the cost.
    enum class Sync { Normal, Full };

    explicit KeyValueStore(std::string path = {}, Sync sync = Sync::Normal);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The store of the data folder, opened on first use; lives until ResetShared.
    static KeyValueStore& Shared();
    // Closes the shared store so the next Shared() reopens it (tests, data-folder changes).
    static void ResetShared();

    bool IsOpen() const;
    const std::string& path() const { return path_; }
    void Close();

    // Each set replaces the key's value whatever its type; true once committed.
    bool SetInt(std::string_view key, std::int64_t value);
    bool SetFloat(std::string_view key, double value);
    bool SetString(std::string_view key, std::string_view value);

    // The stored value, or nullopt when the key is absent or holds another type.
    std::optional<std::int64_t> FindInt(std::string_view key) const;
    std::optional<double> FindFloat(std::string_view key) const;
    std::optional<std::string> FindString(std::string_view key) const;

    std::int64_t GetInt(std::string_view key, std::int64_t def = 0) const { return FindInt(key).value_or(def); }
    double GetFloat(std::string_view key, double def = 0.0) const { return FindFloat(key).value_or(def); }
    std::string GetString(std::string_view key, std::string_view def = {}) const {
        return FindString(key).value_or(std::string(def));
    }

    bool HasKey(std::string_view key) const;
    // True when the key is gone afterwards (also when it was never there).
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Result of SQLite's integrity check: true when the file is sound.
    bool CheckIntegrity() const;

private:
    struct Impl;
    std::string path_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
