// KeyValueStore: the persistent key-value store of the player's data, one SQLite file in
// the data folder. Values are typed (integer, float, string); every set is its own
// committed transaction, so a value that a set reported as written survives a crash.
// Failures never throw: they write one error line to engine::Log; a failed write hands the
// same line back to its caller, a failed read gives nothing. A file that is not a database,
// or is damaged, is moved aside at open (kept for recovery) and a new store started. A
// sound file that cannot be written (a full disk) is opened for reading only, so what it
// holds can still be read; Reopen tries for a writable store again.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Expected.h"

namespace engine {

class KeyValueStore {
public:
    // File name inside Paths::DataFolder() used when no path is given.
    static constexpr const char* kDefaultFileName = "PlayerData.sqlite";

    // How hard each commit presses the file to disk. In WAL mode Normal already keeps every
    // committed value when the process is killed (only an operating-system crash or power
    // loss can drop the last commits); Full also survives those, at about six times the cost.
    enum class Sync { Normal, Full };

    // Opens (creating if needed) the store at `path`, or in the data folder when empty.
    // A file SQLite finds not to be a database, or damaged, is renamed to
    // "<path>.damaged-<YYYYMMDD-HHMMSS>" (its "-wal" beside it) and a new store is created,
    // with one error line naming both files. A store that still cannot be opened stays
    // usable: every call fails and logs.
    explicit KeyValueStore(std::string path = {}, Sync sync = Sync::Normal);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The store of the data folder, opened on first use; lives until ResetShared.
    static KeyValueStore& Shared();
    // Closes the shared store so the next Shared() reopens it (tests, data-folder changes).
    static void ResetShared();

    // One value of a write that sets several keys together.
    struct Entry {
        std::string key;
        std::variant<std::int64_t, double, std::string> value;
    };

    // Open for reading (and perhaps writing).
    bool IsOpen() const;
    // Open for writing too; false while the file can only be read (a full disk).
    bool IsWritable() const;
    const std::string& path() const { return path_; }
    void Close();
    // Closes the connection and opens the file again as the constructor does (a writable
    // store when the file can be written again); true when it is writable now. A failure
    // the same as the last one is not logged again.
    bool Reopen();

    // Each set replaces the key's value whatever its type; a value once committed, else the
    // reason (the line also logged), and the key keeps what it held.
    Expected<void> SetInt(std::string_view key, std::int64_t value);
    Expected<void> SetFloat(std::string_view key, double value);
    Expected<void> SetString(std::string_view key, std::string_view value);
    // Sets every entry in one transaction: all of them are committed, or none (a kill or a
    // failure in the middle leaves every key with what it held).
    Expected<void> SetMany(std::span<const Entry> entries);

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
    // A value when the key is gone afterwards (also when it was never there).
    Expected<void> DeleteKey(std::string_view key);
    Expected<void> DeleteAll();

    // Result of SQLite's integrity check: true when the file is sound.
    bool CheckIntegrity() const;

private:
    struct Impl;
    void Open();

    std::string path_;
    Sync sync_;
    std::string lastOpenProblem_;  // the open's last failure as logged
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
