// Log sinks. Main thread only; the file is flushed per line so a crash keeps the tail.
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    LogLevel stderrLevel = LogLevel::Info;
    std::FILE* file = nullptr;
    std::vector<Log::Capture*> captures;
};

// The static is built on the first call, so code that logs while other statics are still being
// constructed finds a ready state.
LogState& State() {
    static LogState state;
    return state;
}

const char* Tag(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "D";
        case LogLevel::Info: return "I";
        case LogLevel::Warning: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (level >= s.stderrLevel)
        std::fprintf(stderr, "[%s] %.*s\n", Tag(level), int(message.size()), message.data());
    // The precision in %.*s bounds the read, because a string_view need not end in a zero byte.
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", Tag(level), int(message.size()), message.data());
        std::fflush(s.file);
    }
    for (Capture* c : s.captures) c->lines_.push_back({level, std::string(message)});
}

void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }

bool Log::OpenFile(const std::string& path) {
    // The old file is closed first, so reopening leaks no handle. If the open fails, no file is in
    // use and Write skips that sink.
    CloseFile();
    State().file = std::fopen(path.c_str(), "a");
    return State().file != nullptr;
}

void Log::CloseFile() {
    if (State().file) std::fclose(State().file);
    // Null makes a repeated CloseFile harmless and stops Write from using the closed handle.
    State().file = nullptr;
}

Log::Capture::Capture() { State().captures.push_back(this); }

Log::Capture::~Capture() {
    auto& list = State().captures;
    // Removal is by pointer rather than from the back, so captures may end in any order.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::size_t Log::Capture::Count(std::string_view text) const {
    // Counts lines, not occurrences: "a a" counts once for "a".
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

}  // namespace engine
