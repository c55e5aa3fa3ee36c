// The development backend's routes. One handler takes every request (httplib reads the
// body first), records it unless it is a control request, applies a fault rule if one is
// due for its path, and then answers by path. Each connection has a thread of its own, so
// a delayed answer never keeps another request (a control request, say) waiting; the
// database and the rules sit behind one mutex, and a delay waits on it so that a stop
// cuts it short.
#include "tools/devserver/DevServer.h"

#include <httplib.h>
#include <sqlite3.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <list>
#include <thread>
#include <vector>

#include "engine/core/JsonText.h"
#include "tools/devserver/PackBuilder.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace tools {
namespace {

// Answers HTTP requests from one State object. Handle takes the mutex and sends paths below
// /devserver/ to Control; any other request goes through Record, then TakeRule, then Answer,
// unless a rule supplies the reply. Requests, configuration values and results live in SQLite and
// outlast a restart, while rules and the fixed time are kept in memory and end with the process.
// The mutex guards all of these and is given up only while a rule's delay runs. The constructor
// opens the database and registers the handler; after that Bind has to succeed before Listen is
// called.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS requests(id INTEGER PRIMARY KEY, time REAL, method TEXT, path TEXT,"
    " query TEXT, headers TEXT, body BLOB);"
    "CREATE TABLE IF NOT EXISTS config(name TEXT PRIMARY KEY, value TEXT);"
    "CREATE TABLE IF NOT EXISTS results(userId TEXT, levelId INTEGER, PRIMARY KEY(userId, "
    "levelId));"
    "INSERT OR IGNORE INTO config(name, value) VALUES('IsRealName', '0');";

// A fault for the next requests of a path: another status, another body, a delay (with
// no status, the usual answer after the delay).
struct Rule {
    std::string path;
    std::string method;  // empty: any
    int status = -1;
    std::string body;
    long long bodyBytes = -1;  // >= 0: that many "x" instead of body
    long long delayMs = 0;
    long long times = 1;  // -1: every time
};

// Bounds of a rule's numbers: a delay long enough to outlast any client's timeout, a body
// as large as the server accepts.
constexpr long long kMaxDelayMs = 600000;
constexpr long long kMaxBodyBytes = 64ll << 20;

// A whole number of `rule` under `key` from `least` to `most` (`fallback` when absent);
// false and the reason, one line, otherwise.
bool WholeNumber(const nlohmann::json& rule, const char* key, long long least, long long most, long long fallback,
                 long long& out, std::string& error) {
    const auto it = rule.find(key);
    if (it == rule.end()) {
        out = fallback;
        return true;
    }
    bool fits = false;
    if (it->is_number_integer() && !it->is_number_unsigned()) {
        out = it->get<long long>();
        fits = out >= least && out <= most;
    } else if (it->is_number_unsigned()) {
        const auto n = it->get<unsigned long long>();
        fits = n <= static_cast<unsigned long long>(most) && static_cast<long long>(n) >= least;
        out = fits ? static_cast<long long>(n) : 0;
    }
    if (!fits)
        error = std::string(key) + " must be a whole number from " + std::to_string(least) + " to " +
                std::to_string(most) + ", not " + it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return fits;
}

// httplib's task queue, one thread per connection instead of a fixed pool: a pool's
// threads all held by slow answers would leave every other request waiting. Finished
// threads are joined as new ones start; shutdown joins the rest.
class ConnectionThreads : public httplib::TaskQueue {
  public:
    void enqueue(std::function<void()> fn) override {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = threads_.begin(); it != threads_.end();)
            if (it->done->load()) {
                it->thread.join();
                it = threads_.erase(it);
            } else {
                ++it;
            }
        auto done = std::make_shared<std::atomic<bool>>(false);
        threads_.push_back({std::thread([fn = std::move(fn), done] {
                                fn();
                                done->store(true);
                            }),
                            done});
    }
    void shutdown() override {
        std::list<Connection> all;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            all.swap(threads_);
        }
        for (Connection& c : all) c.thread.join();
    }

  private:
    struct Connection {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex mutex_;
    std::list<Connection> threads_;
};

// Wall-clock seconds since the Unix epoch with a fraction, used both to stamp recorded requests
// and to answer getTime when no time is fixed.
double Now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Returns a complete JSON string, quotes and escapes included, so Received can paste it straight
// into its output. With the library's default error handler, dump would throw on the first byte
// that is not UTF-8.
std::string Text(const std::string& bytes) {
    // Bodies are listed as text; bytes that are not UTF-8 show as replacement characters.
    return ordered_json(bytes).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace

struct DevServer::State {
    std::string root;
    sqlite3* db = nullptr;
    std::mutex mutex;
    std::vector<Rule> rules;
    long long fixedTime = -1;
    bool stopping = false;
    std::condition_variable stopped;  // wakes delayed answers when the server stops
    httplib::Server server;

    ~State() {
        // Also covers a failed open, because sqlite3_open normally hands back a handle that must
        // be closed even when it reports an error.
        if (db) sqlite3_close(db);
    }

    // Runs a single statement with args filling its "?" marks in order. Rows are not returned, so
    // reads have methods of their own.
    bool Exec(const std::string& sql, const std::vector<std::string>& args = {}) {
        sqlite3_stmt* stmt = nullptr;
        // On failure SQLite leaves stmt null, so there is nothing to finalize on this return.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return false;
        // Bound as text (any bytes, their length given), so keys compare with text keys.
        for (std::size_t i = 0; i < args.size(); ++i)
            sqlite3_bind_text(stmt, static_cast<int>(i + 1), args[i].data(),
                              static_cast<int>(args[i].size()), SQLITE_TRANSIENT);
        // One step is enough: an INSERT or DELETE without returned rows runs to its end in it.
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }

    // found tells a name that is absent from one whose value is an empty string; both return "".
    std::string Config(const std::string& name, bool& found) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM config WHERE name = ?", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        std::string value;
        found = sqlite3_step(stmt) == SQLITE_ROW;
        // Copied before the finalize below, which ends the life of SQLite's pointer.
        if (found) value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return value;
    }

    bool HasResult(const std::string& userId, const std::string& levelId) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT 1 FROM results WHERE userId = ? AND levelId = ?", -1, &stmt,
                           nullptr);
        sqlite3_bind_text(stmt, 1, userId.c_str(), -1, SQLITE_TRANSIENT);
        // Bound as a number to match the INTEGER column, which turns the text bound by Exec into
        // an integer when it is stored. Text without a leading number becomes 0.
        sqlite3_bind_int64(stmt, 2, std::atoll(levelId.c_str()));
        const bool has = sqlite3_step(stmt) == SQLITE_ROW;
        sqlite3_finalize(stmt);
        return has;
    }

    void Record(const httplib::Request& req) {
        ordered_json headers = ordered_json::object();
        for (const auto& [name, value] : req.headers)
            if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" &&
                name != "LOCAL_PORT")
                headers[name] = value;
        // A header may carry any bytes; the list shows those that are not UTF-8 as
        // replacement characters, as it does for bodies.
        std::string query;
        for (const auto& [k, v] : req.params) query += (query.empty() ? "" : "&") + k + "=" + v;
        char time[32];
        std::snprintf(time, sizeof time, "%.3f", Now());
        Exec(
            "INSERT INTO requests(time, method, path, query, headers, body) VALUES(?, ?, ?, ?, ?, "
            "?)",
            {time, req.method, req.path, query,
             headers.dump(-1, ' ', false, ordered_json::error_handler_t::replace), req.body});
    }

    // Builds the JSON array by hand, as the stored headers are JSON already and go in unquoted,
    // like the id and the time. Ordering by id lists the requests as they were recorded, and an
    // empty table gives "[]".
    std::string Received() {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(
            db, "SELECT id, time, method, path, query, headers, body FROM requests ORDER BY id", -1,
            &stmt, nullptr);
        std::string out = "[";
        bool first = true;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            auto col = [&](int i) {
                // SQLite returns a null pointer for an empty blob, hence the "" in its place.
                // Taking pointer and length keeps zero bytes inside a body.
                const void* p = sqlite3_column_blob(stmt, i);
                return std::string(static_cast<const char*>(p ? p : ""),
                                   static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
            };
            // Splits the stored query at "&" and then at the first "=", so "a=1=2" gives a the
            // value "1=2". A piece without "=" is left out, and a repeated key keeps its last
            // value.
            ordered_json params = ordered_json::object();
            std::stringstream query(col(4));
            for (std::string pair; std::getline(query, pair, '&');)
                if (const auto eq = pair.find('='); eq != std::string::npos)
                    params[pair.substr(0, eq)] = pair.substr(eq + 1);
            // The body goes in as raw text so the test sees the exact bytes that came.
            out += std::string(first ? "" : ",") +
                   "{\"id\":" + std::to_string(sqlite3_column_int64(stmt, 0)) +
                   ",\"time\":" + col(1) + ",\"method\":" + Text(col(2)) +
                   ",\"path\":" + Text(col(3)) + ",\"query\":" + Text(col(4)) + ",\"params\":" +
                   params.dump(-1, ' ', false, ordered_json::error_handler_t::replace) +
                   ",\"headers\":" + col(5) + ",\"body\":" + Text(col(6)) + "}";
            first = false;
        }
        sqlite3_finalize(stmt);
        return out + "]";
    }

    // The rule due for this request, taken (its count lowered), or none.
    bool TakeRule(const httplib::Request& req, Rule& out) {
        for (auto it = rules.begin(); it != rules.end(); ++it) {
            if (it->path != req.path || (!it->method.empty() && it->method != req.method)) continue;
            // Copied before the count is lowered, because erase invalidates the iterator and
            // Handle uses the rule after the lock is released.
            out = *it;
            // With times 2, the first match leaves 1 and the second reaches 0 and removes the
            // rule. Counts that start at 0 or below are not lowered, so such a rule stays until
            // the rules are cleared.
            if (it->times > 0 && --it->times == 0) rules.erase(it);
            return true;
        }
        return false;
    }

    void Control(const httplib::Request& req, httplib::Response& res);
    void Answer(const httplib::Request& req, httplib::Response& res);
    void Handle(const httplib::Request& req, httplib::Response& res);
};

void DevServer::State::Control(const httplib::Request& req, httplib::Response& res) {
    const std::string& p = req.path;
    auto done = [&res] { res.set_content("{\"ok\":true}", "application/json"); };
    if (p == "/devserver/received" && req.method == "GET") {
        res.set_content(Received(), "application/json");
    } else if (p == "/devserver/received" && req.method == "DELETE") {
        Exec("DELETE FROM requests");
        done();
    } else if (p.rfind("/devserver/config/", 0) == 0 && req.method == "PUT") {
        Exec("INSERT OR REPLACE INTO config(name, value) VALUES(?, ?)", {p.substr(18), req.body});
        done();
    } else if (p == "/devserver/time" && req.method == "PUT") {
        long long seconds = -1;
        const auto [end, ec] = std::from_chars(req.body.data(), req.body.data() + req.body.size(), seconds);
        if (ec != std::errc() || end != req.body.data() + req.body.size() || seconds < 0) {
            res.status = 400;
            res.set_content("the time must be whole seconds since 1970, not \"" + req.body.substr(0, 40) + "\"",
                            "text/plain");
            return;
        }
        fixedTime = seconds;
        done();
    } else if (p == "/devserver/time" && req.method == "DELETE") {
        fixedTime = -1;
        done();
    } else if (p == "/devserver/rules" && req.method == "POST") {
        std::string error;
        const auto parsed = engine::JsonText::Parse(req.body);
        if (!parsed) {
            res.status = 400;
            res.set_content("bad rule: " + parsed.error(), "text/plain");
            return;
        }
        try {
            const auto& j = *parsed;
            Rule r;
            r.path = j.at("path").get<std::string>();
            r.method = j.value("method", "");
            r.body = j.value("body", "");
            long long status = -1;
            // times 0 would never run out (only a positive count goes down), so it is refused.
            if (WholeNumber(j, "status", 100, 599, -1, status, error) &&
                WholeNumber(j, "bodyBytes", 0, kMaxBodyBytes, -1, r.bodyBytes, error) &&
                WholeNumber(j, "delayMs", 0, kMaxDelayMs, 0, r.delayMs, error) &&
                WholeNumber(j, "times", -1, 1000000000, 1, r.times, error)) {
                if (r.times == 0) {
                    error = "times must be a count of 1 or more, or -1 for always, not 0";
                } else {
                    r.status = static_cast<int>(status);
                    rules.push_back(r);
                    done();
                    return;
                }
            }
        } catch (const std::exception& e) {
            error = e.what();
        }
        res.status = 400;
        res.set_content("bad rule: " + error, "text/plain");
    } else if (p == "/devserver/rules" && req.method == "DELETE") {
        rules.clear();
        done();
    } else {
        res.status = 404;
        res.set_content("no such control request", "text/plain");
    }
}

void DevServer::State::Answer(const httplib::Request& req, httplib::Response& res) {
    const std::string& p = req.path;
    const std::string& m = req.method;
    auto ok = [&res] { res.set_content("{\"code\":0,\"msg\":\"ok\"}", "application/json"); };
    if (p == "/user" && m == "POST") return ok();
    if (p == "/levelData" && (m == "POST" || m == "PUT")) {
        if (m == "PUT") {
            // A result: remembered for getResult.
            const auto parsed = engine::JsonText::Parse(req.body);
            if (!parsed) {
                res.status = 400;
                res.set_content("the body is not a play record: " + parsed.error(), "text/plain");
                return;
            }
            try {
                const auto& j = *parsed;
                if (j.value("winOrflase", false))
                    Exec("INSERT OR IGNORE INTO results(userId, levelId) VALUES(?, ?)",
                         {j.value("userId", ""), std::to_string(j.value("levelId", 0))});
            } catch (const std::exception&) {
                res.status = 400;
                res.set_content("the body is not a play record", "text/plain");
                return;
            }
        }
        return ok();
    }
    if (p == "/levelData/getTime" && m == "GET") {
        const long long seconds = fixedTime >= 0 ? fixedTime : static_cast<long long>(Now());
        res.set_content(std::to_string(seconds), "text/plain");
        return;
    }
    if (p == "/levelData/getResult" && m == "GET") {
        res.set_content(HasResult(req.get_param_value("userId"), req.get_param_value("levleId"))
                            ? "true"
                            : "false",
                        "text/plain");
        return;
    }
    if (p == "/SerConfig/getSerConfigByName" && m == "GET") {
        bool found = false;
        const std::string value = Config(req.get_param_value("CName"), found);
        if (!found) {
            res.status = 404;
            res.set_content("no configuration named " + req.get_param_value("CName"), "text/plain");
            return;
        }
        res.set_content(value, "text/plain");
        return;
    }
    if (p.rfind("/packs/", 0) == 0 && m == "GET") {
        const std::string name = p.substr(7);
        const fs::path file = fs::path(root) / "packs" / name;
        std::error_code ec;
        if (!PackBuilder::PlainName(name) || !fs::is_regular_file(file, ec)) {
            res.status = 404;
            res.set_content("no such pack file", "text/plain");
            return;
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        res.set_content(bytes.str(), name.size() > 4 && name.substr(name.size() - 4) == ".txt"
                                         ? "text/plain"
                                         : "application/octet-stream");
        return;
    }
    res.status = 404;
    res.set_content("not a backend request", "text/plain");
}

void DevServer::State::Handle(const httplib::Request& req, httplib::Response& res) {
    Rule rule;
    bool faulty = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (req.path.rfind("/devserver/", 0) == 0) {
            Control(req, res);
            return;
        }
        Record(req);
        faulty = TakeRule(req, rule);
        if (!faulty) {
            Answer(req, res);
            return;
        }
    }
    // The wait lets go of the lock: a slow answer holds only its own request, and a stop
    // ends it at once.
    if (rule.delayMs > 0) {
        std::unique_lock<std::mutex> lock(mutex);
        if (stopped.wait_for(lock, std::chrono::milliseconds(rule.delayMs), [this] { return stopping; })) {
            res.status = 503;
            res.set_content("the server is stopping", "text/plain");
            return;
        }
    }
    if (rule.status < 0) {
        std::lock_guard<std::mutex> lock(mutex);
        Answer(req, res);
        return;
    }
    res.status = rule.status;
    res.set_content(rule.bodyBytes >= 0 ? std::string(static_cast<std::size_t>(rule.bodyBytes), 'x')
                                        : rule.body,
                    "text/plain");
}

DevServer::DevServer(std::string root) : state_(std::make_unique<State>()) {
    state_->root = std::move(root);
    std::error_code ec;
    fs::create_directories(fs::path(state_->root) / "packs", ec);
    if (ec) {
        error_ = "cannot make " + state_->root + "/packs: " + ec.message();
        return;
    }
    const std::string file = (fs::path(state_->root) / "devserver.sqlite").string();
    if (sqlite3_open(file.c_str(), &state_->db) != SQLITE_OK) {
        error_ = "cannot open " + file + ": " + sqlite3_errmsg(state_->db);
        return;
    }
    char* message = nullptr;
    if (sqlite3_exec(state_->db, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
        error_ = file + ": " + (message ? message : "cannot make the tables");
        sqlite3_free(message);
        return;
    }
    sqlite3_exec(state_->db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr,
                 nullptr, nullptr);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        state_->Handle(req, res);
    };
    state_->server.Get(".*", handler);
    state_->server.Post(".*", handler);
    state_->server.Put(".*", handler);
    state_->server.Delete(".*", handler);
    // A page (the web app) may call the backend from another origin: every answer allows
    // it, and a browser's preflight is answered here without being recorded.
    state_->server.set_default_headers({{"Access-Control-Allow-Origin", "*"},
                                        {"Access-Control-Allow-Methods", "GET, POST, PUT, DELETE, OPTIONS"},
                                        {"Access-Control-Allow-Headers", "*"},
                                        {"Access-Control-Max-Age", "600"}});
    state_->server.Options(".*", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    // Pack files can be large; bodies sent to it stay small.
    state_->server.set_payload_max_length(kMaxBodyBytes);
    state_->server.new_task_queue = [] { return new ConnectionThreads(); };
    // An idle kept-alive connection is closed soon, since a stop waits for its thread.
    state_->server.set_keep_alive_timeout(1);
    ok_ = true;
}

// Defined here, where State is complete; unique_ptr could not delete it from the header, which
// only declares it.
DevServer::~DevServer() = default;

int DevServer::Bind(const std::string& host, int port) {
    // After a failed constructor the routes may not be registered, so no port is bound.
    if (!ok_) return -1;
    if (port == 0) return state_->server.bind_to_any_port(host);
    return state_->server.bind_to_port(host, port) ? port : -1;
}

bool DevServer::Listen() { return state_->server.listen_after_bind(); }
void DevServer::Stop() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->stopping = true;
    }
    state_->stopped.notify_all();
    state_->server.stop();
}

}  // namespace tools
