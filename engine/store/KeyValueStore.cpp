// SQLite backing of KeyValueStore: one table of untyped values (SQLite keeps each value's
// storage class, so the type read back is the type written), WAL journal, prepared
// statements kept for the life of the connection.
#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

int BindKey(sqlite3_stmt* stmt, std::string_view key) {
    return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

struct KeyValueStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    const std::string* path = nullptr;

    void Fail(std::string_view what, std::string_view key = {}) const {
        std::string line = "store " + *path + ": " + std::string(what);
        if (!key.empty()) line += " of key \"" + std::string(key) + "\"";
        line += " failed: ";
        line += db ? sqlite3_errmsg(db) : "not open";
        Log::Error(line);
    }

    bool Exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
        Log::Error("store " + *path + ": \"" + sql + "\" failed: " + (message ? message : "?"));
        sqlite3_free(message);
        return false;
    }

    bool Prepare(const char* sql, sqlite3_stmt** out) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK) return true;
        Fail("preparing statements");
        return false;
    }

    void CloseAll() {
        for (sqlite3_stmt** s : {&upsert, &select, &remove, &removeAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    // Runs a write statement with the key bound to ?1; autocommit makes it one transaction.
    bool Step(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc == SQLITE_DONE) return true;
        Fail(what, key);
        return false;
    }

    // Reads the value of one key and hands it to `read` while the row is current; a value
    // of another storage class than `wantedType` (0: any) reads as absent.
    template <class F>
    auto Read(std::string_view key, int wantedType, F&& read) -> std::optional<decltype(read(select))> {
        if (!db) return Fail("reading", key), std::nullopt;
        BindKey(select, key);
        std::optional<decltype(read(select))> result;
        const int rc = sqlite3_step(select);
        if (rc == SQLITE_ROW) {
            if (wantedType == 0 || sqlite3_column_type(select, 0) == wantedType) result = read(select);
        } else if (rc != SQLITE_DONE) {
            Fail("reading", key);
        }
        sqlite3_reset(select);
        sqlite3_clear_bindings(select);
        return result;
    }
};

KeyValueStore::KeyValueStore(std::string path, Sync sync)
    : path_(path.empty() ? Paths::DataFolder() + "/" + kDefaultFileName : std::move(path)),
      impl_(std::make_unique<Impl>()) {
    impl_->path = &path_;
    if (sqlite3_open_v2(path_.c_str(), &impl_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        impl_->Fail("opening");
        impl_->CloseAll();
        return;
    }
    // Another process (a second game window, a test's killed writer) may hold the file
    // for a moment; wait rather than fail.
    sqlite3_busy_timeout(impl_->db, 2000);
    const bool ok = impl_->Exec("PRAGMA journal_mode=WAL") &&
                    impl_->Exec(sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL") &&
                    impl_->Exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID") &&
                    impl_->Prepare("INSERT INTO kv (key, value) VALUES (?1, ?2) "
                                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                   &impl_->upsert) &&
                    impl_->Prepare("SELECT value FROM kv WHERE key = ?1", &impl_->select) &&
                    impl_->Prepare("DELETE FROM kv WHERE key = ?1", &impl_->remove) &&
                    impl_->Prepare("DELETE FROM kv", &impl_->removeAll);
    if (!ok) impl_->CloseAll();
}

KeyValueStore::~KeyValueStore() { Close(); }

namespace {
std::unique_ptr<KeyValueStore>& SharedSlot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}
}  // namespace

KeyValueStore& KeyValueStore::Shared() {
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_unique<KeyValueStore>();
    return *slot;
}

void KeyValueStore::ResetShared() { SharedSlot().reset(); }

bool KeyValueStore::IsOpen() const { return impl_ && impl_->db; }

void KeyValueStore::Close() {
    if (impl_) impl_->CloseAll();
}

bool KeyValueStore::SetInt(std::string_view key, std::int64_t value) {
    if (!IsOpen()) return impl_->Fail("setting an integer", key), false;
    BindKey(impl_->upsert, key);
    sqlite3_bind_int64(impl_->upsert, 2, value);
    return impl_->Step(impl_->upsert, "setting an integer", key);
}

bool KeyValueStore::SetFloat(std::string_view key, double value) {
    if (!IsOpen()) return impl_->Fail("setting a float", key), false;
    BindKey(impl_->upsert, key);
    sqlite3_bind_double(impl_->upsert, 2, value);
    return impl_->Step(impl_->upsert, "setting a float", key);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (!IsOpen()) return impl_->Fail("setting a string", key), false;
    BindKey(impl_->upsert, key);
    sqlite3_bind_text(impl_->upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return impl_->Step(impl_->upsert, "setting a string", key);
}


std::optional<std::int64_t> KeyValueStore::FindInt(std::string_view key) const {
    return impl_->Read(key, SQLITE_INTEGER, [](sqlite3_stmt* s) { return std::int64_t(sqlite3_column_int64(s, 0)); });
}

std::optional<double> KeyValueStore::FindFloat(std::string_view key) const {
    return impl_->Read(key, SQLITE_FLOAT, [](sqlite3_stmt* s) { return sqlite3_column_double(s, 0); });
}

std::optional<std::string> KeyValueStore::FindString(std::string_view key) const {
    return impl_->Read(key, SQLITE_TEXT, [](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    });
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return impl_->Read(key, 0, [](sqlite3_stmt*) { return true; }).has_value();
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    if (!IsOpen()) return impl_->Fail("deleting", key), false;
    BindKey(impl_->remove, key);
    return impl_->Step(impl_->remove, "deleting", key);
}

bool KeyValueStore::DeleteAll() {
    if (!IsOpen()) return impl_->Fail("deleting all keys"), false;
    return impl_->Step(impl_->removeAll, "deleting all keys", {});
}

bool KeyValueStore::CheckIntegrity() const {
    if (!IsOpen()) return false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(impl_->db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK) {
        impl_->Fail("checking integrity");
        return false;
    }
    bool sound = sqlite3_step(stmt) == SQLITE_ROW &&
                 std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    sqlite3_finalize(stmt);
    return sound;
}

}  // namespace engine
