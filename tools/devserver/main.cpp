// stoneridge-devserver: the development backend for testers and tests.
//   stoneridge-devserver [--host H] [--port N] [--root DIR]
//   stoneridge-devserver --root DIR --add-pack NAME FOLDER [--depends A,B]
// Serving, the first line it prints is "listening on PORT" (--port 0 picks a free port).
// SIGINT and SIGTERM stop it. README.md says what it answers.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/devserver/DevServer.h"
#include "tools/devserver/PackBuilder.h"

namespace {

// Parses the command line and then does one of two jobs: it packs a folder, prints the version
// line and exits, or it runs the server until a signal comes. For serving, the order is fixed: the
// signals are blocked before any thread starts, the port is bound before it is printed, and a
// watcher thread is waiting before Listen blocks the main one. Exit status 2 means a wrong command
// line, 1 a failed job and 0 success.
int Usage(const char* program, int code) {
    // Help that was asked for goes to stdout; help after a mistake goes to stderr, away from
    // output a script may be reading.
    std::fprintf(
        code ? stderr : stdout,
        "usage: %s [--host H] [--port N] [--root DIR]\n"
        "       %s --root DIR --add-pack NAME FOLDER [--depends A,B]\n"
        "  --host H     address to listen on (default 127.0.0.1)\n"
        "  --port N     port (default 8765; 0 picks a free one)\n"
        "  --root DIR   its SQLite file, packs/ and packs/AssetBundleVersion.txt (default "
        "./devserver)\n"
        "  --add-pack NAME FOLDER  packs the resource files below FOLDER as NAME and sets its\n"
        "               line in the version file (the version goes up when the content changed)\n",
        program, program);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1", root = "devserver", packName, packFolder;
    std::vector<std::string> depends;
    int port = 8765;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i past the argument it returns, so the loop does not read a value as an option.
        // Null means the command line has ended.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        // Tested before a value is fetched, as these are the only options that take none.
        if (a == "--help" || a == "-h") return Usage(argv[0], 0);
        const char* v = value();
        if (!v) return Usage(argv[0], 2);
        if (a == "--host")
            host = v;
        else if (a == "--root")
            root = v;
        else if (a == "--port") {
            char* end = nullptr;
            const long n = std::strtol(v, &end, 10);
            // The whole text must be a number: "80x" leaves end at the "x" and is refused. A
            // number too large for long comes back as the limit of long and fails the range test.
            if (*v == '\0' || *end || n < 0 || n > 65535) {
                std::fprintf(stderr, "stoneridge-devserver: --port needs 0 to 65535, not %s\n", v);
                return 2;
            }
            port = static_cast<int>(n);
        } else if (a == "--add-pack") {
            packName = v;
            // This option takes two values, so a second one is fetched here.
            const char* folder = value();
            if (!folder) return Usage(argv[0], 2);
            packFolder = folder;
        } else if (a == "--depends") {
            std::stringstream list(v);
            // Empty pieces are dropped, so "A,,B" gives A and B. Repeating the option adds to the
            // list.
            for (std::string d; std::getline(list, d, ',');)
                if (!d.empty()) depends.push_back(d);
        } else {
            std::fprintf(stderr, "stoneridge-devserver: unknown option %s\n", a.c_str());
            return Usage(argv[0], 2);
        }
    }

    // Packing needs no running server; host and port have no effect here.
    if (!packName.empty()) {
        auto line = tools::PackBuilder::AddPack(root, packName, packFolder, depends);
        if (!line) {
            std::fprintf(stderr, "stoneridge-devserver: %s\n", line.error().c_str());
            return 1;
        }
        std::printf("%s\n", tools::PackBuilder::FormatLine(*line).c_str());
        return 0;
    }

    // The signals go to one waiting thread, which stops the server: nothing runs in a handler.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    // Threads inherit this mask, so it must be set before the server or the watcher starts one.
    // Otherwise a signal could reach an unblocked thread and end the process by its default
    // action, without sigwait seeing it.
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);

    tools::DevServer server(root);
    if (!server.ok()) {
        std::fprintf(stderr, "stoneridge-devserver: %s\n", server.error().c_str());
        return 1;
    }
    const int bound = server.Bind(host, port);
    if (bound < 0) {
        std::fprintf(stderr, "stoneridge-devserver: cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    std::printf("listening on %d\n", bound);
    // Output to a pipe is held in a buffer, and a program waiting for this line to learn the port
    // would not get it without the flush.
    std::fflush(stdout);
    // Stop makes Listen return on the main thread, which then leaves main in the usual way.
    std::thread watcher([&] {
        int signal = 0;
        sigwait(&stopping, &signal);
        server.Stop();
    });
    // Not joined, because Listen may return without a signal, and a join would then wait for one
    // forever.
    watcher.detach();
    return server.Listen() ? 0 : 1;
}
