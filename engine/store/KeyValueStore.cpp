// SQLite backing of KeyValueStore: one table of untyped values (SQLite keeps each value's
// storage class, so the type read back is the type written), WAL journal, prepared
// statements kept for the life of the connection. A file SQLite cannot use is moved aside
// at open and a new store started, so the player's progress is saved from then on. A sound
// file that cannot be written is read through an exclusive connection, whose write-ahead
// index lives in memory: SQLite then needs no file of its own to grow just to read.
#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <optional>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
// In the browser the data folder lives in memory and is kept in IndexedDB (IDBFS): a
// committed write is safe only once the folder is synced, so each one asks the page to
// sync (the page joins the asks of one frame and reports a refusal).
void Persist() {
    EM_ASM(if (Module["stoneridgeSync"]) Module["stoneridgeSync"](););
}
#else
void Persist() {}
#endif

int BindKey(sqlite3_stmt* stmt, std::string_view key) {
    return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Result codes that mean the file itself is not a usable database.
bool IsDamage(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }

// "<file>.damaged-<local time>", with a counter when two are moved aside in one second.
std::string AsideName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    std::error_code ec;
    std::string name = base;
    for (int n = 2; std::filesystem::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// The integrity report as a short single line: it lists one problem per line.
std::string OneLine(std::string_view report) {
    constexpr std::string_view kHeading = "*** in database main ***";
    if (report.starts_with(kHeading)) report.remove_prefix(kHeading.size());
    std::string line;
    for (char c : report) {
        if (c == '\n') {
            if (!line.empty() && !line.ends_with("; ")) line += "; ";
        } else {
            line += c;
        }
    }
    if (line.ends_with("; ")) line.resize(line.size() - 2);
    if (line.size() > 160) line = line.substr(0, 157) + "...";
    return line;
}

}  // namespace

struct KeyValueStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    const std::string* path = nullptr;
    bool readOnly = false;  // opened for reading only: the file cannot be written

    // The one line of a failed operation, logged and handed back to the caller.
    std::string Fail(std::string_view what, std::string_view key = {}, const char* reason = nullptr) const {
        std::string line = "store " + *path + ": " + std::string(what);
        if (!key.empty()) line += " of key \"" + std::string(key) + "\"";
        line += " failed: ";
        line += reason ? reason : db ? sqlite3_errmsg(db) : "not open";
        Log::Error(line);
        return line;
    }

    // A write's refusal before it starts: not open, or open for reading only.
    std::optional<std::string> RefuseWrite(std::string_view what, std::string_view key) const {
        if (!db) return Fail(what, key);
        if (readOnly) return Fail(what, key, "the file can only be read (no room on the disk?)");
        return std::nullopt;
    }

    // Opens a sound file for reading when it cannot be opened for writing: an exclusive
    // connection keeps the write-ahead index in memory, so reading grows no file. Nothing
    // is created; a file that is not there or not sound stays closed.
    // A file system that is read-only as a whole refuses even that (a write-ahead database
    // needs its log and index files, which cannot be made there): then the file is opened
    // as immutable, which is what it is while nothing can write it.
    bool OpenForReading() {
        readOnly = false;
        if (OpenReader(path->c_str(), SQLITE_OPEN_READWRITE) || OpenReader(ImmutableUri(*path).c_str(),
                                                                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)) {
            readOnly = true;
            return true;
        }
        return false;
    }

    bool OpenReader(const char* name, int flags) {
        if (sqlite3_open_v2(name, &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            CloseAll();
            return false;
        }
        sqlite3_busy_timeout(db, 2000);
        std::string problem;
        if (sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK ||
            QuickCheck(problem) != SQLITE_OK || Prepare() != SQLITE_OK) {
            CloseAll();
            return false;
        }
        return true;
    }

    // file: URI of a path with the immutable parameter; the characters a URI gives a
    // meaning to are escaped.
    static std::string ImmutableUri(const std::string& file) {
        std::string uri = "file:";
        for (const char c : file) {
            if (c == '%' || c == '?' || c == '#') {
                char escaped[4];
                std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
                uri += escaped;
            } else {
                uri += c;
            }
        }
        return uri + "?immutable=1";
    }

    int Prepare() {
        const std::pair<const char*, sqlite3_stmt**> statements[] = {
            {"INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
             &upsert},
            {"SELECT value FROM kv WHERE key = ?1", &select},
            {"DELETE FROM kv WHERE key = ?1", &remove},
            {"DELETE FROM kv", &removeAll}};
        for (const auto& [sql, out] : statements) {
            const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
            if (rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }

    // Opens and prepares the connection. On failure returns the SQLite result code and sets
    // `problem`; nothing is logged, the caller decides what the failure means.
    int Open(Sync sync, std::string& problem) {
        readOnly = false;
        int rc = sqlite3_open_v2(path->c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) {
            problem = std::string("opening failed: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
            return rc;
        }
        // Another process (a second game window, a test's killed writer) may hold the file
        // for a moment; wait rather than fail.
        sqlite3_busy_timeout(db, 2000);
        // The player's store is a few pages: reading it all once at open is cheap, and it
        // finds damage before a later read or write runs into it.
        if ((rc = QuickCheck(problem)) != SQLITE_OK) return rc;
        const char* setup[] = {"PRAGMA journal_mode=WAL",
                               sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
                               "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"};
        for (const char* sql : setup) {
            char* message = nullptr;
            rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
            if (rc != SQLITE_OK) {
                problem = std::string("\"") + sql + "\" failed: " + (message ? message : sqlite3_errstr(rc));
                sqlite3_free(message);
                return rc;
            }
        }
        if ((rc = Prepare()) != SQLITE_OK) {
            problem = std::string("preparing statements failed: ") + sqlite3_errmsg(db);
            return rc;
        }
        return SQLITE_OK;
    }

    // SQLITE_OK when the file is sound, SQLITE_CORRUPT when the check lists problems, or the
    // code that stopped it (SQLITE_NOTADB for a file that is no database at all).
    int QuickCheck(std::string& problem) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                rc = text && std::string_view(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
                if (rc != SQLITE_OK) problem = "damaged: " + OneLine(text ? text : "?");
            }
        }
        if (rc != SQLITE_OK && problem.empty()) problem = std::string("not usable: ") + sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        return rc;
    }

    void CloseAll() {
        for (sqlite3_stmt** s : {&upsert, &select, &remove, &removeAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        readOnly = false;
    }

    // Binds one entry's value to ?2 of the upsert.
    void BindValue(const Entry& entry) {
        if (const auto* i = std::get_if<std::int64_t>(&entry.value)) {
            sqlite3_bind_int64(upsert, 2, *i);
        } else if (const auto* f = std::get_if<double>(&entry.value)) {
            sqlite3_bind_double(upsert, 2, *f);
        } else {
            const std::string& text = std::get<std::string>(entry.value);
            sqlite3_bind_text(upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
    }

    // Closes without touching the files: no checkpoint into the database and the
    // write-ahead log left in place (SQLite deletes it on a last close otherwise).
    void CloseKeepingFiles() {
        if (db) {
            int on = 1;
            sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &on);
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        CloseAll();
    }

    // Runs a write statement with the key bound to ?1; autocommit makes it one transaction.
    Expected<void> Step(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc == SQLITE_DONE) {
            Persist();
            return {};
        }
        return engine::Fail(Fail(what, key));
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
      sync_(sync),
      impl_(std::make_unique<Impl>()) {
    impl_->path = &path_;
    Open();
}

void KeyValueStore::Open() {
    std::string problem;
    const int rc = impl_->Open(sync_, problem);
    if (rc == SQLITE_OK) {
        lastOpenProblem_.clear();
        return;
    }
    if (!IsDamage(rc)) {
        impl_->CloseAll();
        // A sound file that cannot be written (no room for its journal): what it holds is
        // still the player's, so it is read rather than taken for an empty store.
        const bool readable = impl_->OpenForReading();
        const std::string line = "store " + path_ + ": " + problem +
                                 (readable ? "; opened for reading only, nothing is saved until it can be written" : "");
        // Reopened again and again while the disk stays full: said once, not at every try.
        if (line != lastOpenProblem_) Log::Error(line);
        lastOpenProblem_ = line;
        return;
    }
    impl_->CloseKeepingFiles();
    // The file is not a database or is damaged: keep it for recovery under another name
    // (with its write-ahead log; the shared-memory index is rebuilt from them) and start
    // a new store, rather than run on with nothing saved.
    const std::string aside = AsideName(path_);
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        Log::Error("store " + path_ + ": " + problem + "; cannot move it to " + aside + " (" + ec.message() +
                   "), nothing will be saved");
        return;
    }
    std::error_code ignored;
    if (std::filesystem::exists(path_ + "-wal", ignored)) std::filesystem::rename(path_ + "-wal", aside + "-wal", ignored);
    std::filesystem::remove(path_ + "-shm", ignored);
    std::string again;
    if (impl_->Open(sync_, again) != SQLITE_OK) {
        impl_->CloseAll();
        Log::Error("store " + path_ + ": " + problem + "; moved it to " + aside + ", but a new store failed too: " + again);
        return;
    }
    Log::Error("store " + path_ + ": " + problem + "; moved it to " + aside + " for recovery and started a new store");
}

bool KeyValueStore::Reopen() {
    impl_->CloseAll();
    Open();
    return IsWritable();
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

bool KeyValueStore::IsWritable() const { return IsOpen() && !impl_->readOnly; }

void KeyValueStore::Close() {
    if (impl_) impl_->CloseAll();
}

Expected<void> KeyValueStore::SetInt(std::string_view key, std::int64_t value) {
    if (auto refused = impl_->RefuseWrite("setting an integer", key)) return engine::Fail(*refused);
    BindKey(impl_->upsert, key);
    sqlite3_bind_int64(impl_->upsert, 2, value);
    return impl_->Step(impl_->upsert, "setting an integer", key);
}

Expected<void> KeyValueStore::SetFloat(std::string_view key, double value) {
    if (auto refused = impl_->RefuseWrite("setting a float", key)) return engine::Fail(*refused);
    BindKey(impl_->upsert, key);
    sqlite3_bind_double(impl_->upsert, 2, value);
    return impl_->Step(impl_->upsert, "setting a float", key);
}

Expected<void> KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (auto refused = impl_->RefuseWrite("setting a string", key)) return engine::Fail(*refused);
    BindKey(impl_->upsert, key);
    sqlite3_bind_text(impl_->upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return impl_->Step(impl_->upsert, "setting a string", key);
}

Expected<void> KeyValueStore::SetMany(std::span<const Entry> entries) {
    const std::string_view first = entries.empty() ? std::string_view() : std::string_view(entries.front().key);
    if (auto refused = impl_->RefuseWrite("setting several keys", first)) return engine::Fail(*refused);
    if (sqlite3_exec(impl_->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return engine::Fail(impl_->Fail("starting a write", first));
    for (const Entry& entry : entries) {
        BindKey(impl_->upsert, entry.key);
        impl_->BindValue(entry);
        const int rc = sqlite3_step(impl_->upsert);
        sqlite3_reset(impl_->upsert);
        sqlite3_clear_bindings(impl_->upsert);
        if (rc != SQLITE_DONE) {
            std::string line = impl_->Fail("setting several keys", entry.key);
            sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
            return engine::Fail(std::move(line));
        }
    }
    if (sqlite3_exec(impl_->db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::string line = impl_->Fail("committing several keys", first);
        sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
        return engine::Fail(std::move(line));
    }
    Persist();
    return {};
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

Expected<void> KeyValueStore::DeleteKey(std::string_view key) {
    if (auto refused = impl_->RefuseWrite("deleting", key)) return engine::Fail(*refused);
    BindKey(impl_->remove, key);
    return impl_->Step(impl_->remove, "deleting", key);
}

Expected<void> KeyValueStore::DeleteAll() {
    if (auto refused = impl_->RefuseWrite("deleting all keys", {})) return engine::Fail(*refused);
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
