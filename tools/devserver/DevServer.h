// DevServer: the development backend (cpp-httplib, SQLite in its folder). It answers what
// the game asks of its maker's backend (the user and play records, a remote value, the
// server time), serves resource packs and their version file from <root>/packs, and keeps
// every request it receives in <root>/devserver.sqlite, listed at GET /devserver/received.
// Control requests below /devserver/ set what it answers (remote values, a fixed time,
// faults for the next requests of a path) and are not recorded. README.md lists them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tools {

class DevServer {
  public:
    // Opens (or makes) <root>/devserver.sqlite; `error` says why when it cannot.
    explicit DevServer(std::string root);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // Binds `host`:`port` (0: a free port) and returns the port, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop (blocks the calling thread).
    bool Listen();
    void Stop();

  private:
    struct State;
    std::unique_ptr<State> state_;
    bool ok_ = false;
    std::string error_;
};

}  // namespace tools
