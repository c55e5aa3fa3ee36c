// Log sinks. Main thread only; the file is flushed per line so a crash keeps the tail.
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

struct LogState {
    LogLevel stderrLevel = LogLevel::Info;
    std::FILE* file = nullptr;
    std::string path;
    std::size_t maxBytes = Log::kMaxFileBytes;
    std::size_t bytes = 0;  // in the file so far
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

// The full file becomes "<path>.1" and a fresh one is begun. When the move fails the file
// is emptied instead: the cap holds either way.
void Rotate(LogState& s) {
    if (s.file) std::fclose(s.file);
    std::error_code ec;
    std::filesystem::rename(s.path, s.path + ".1", ec);
    s.file = std::fopen(s.path.c_str(), ec ? "w" : "a");
    s.bytes = 0;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (level >= s.stderrLevel)
        std::fprintf(stderr, "[%s] %.*s\n", Tag(level), int(message.size()), message.data());
    if (s.file) {
        // One line never takes more than half the file, so the cap holds for any line.
        const std::string_view text = message.substr(0, std::max<std::size_t>(s.maxBytes / 2, 1));
        const std::size_t size = text.size() + 5;  // "[X] " and the line break
        if (s.bytes > 0 && s.bytes + size > s.maxBytes) Rotate(s);
        if (s.file) {
            std::fprintf(s.file, "[%s] %.*s\n", Tag(level), int(text.size()), text.data());
            std::fflush(s.file);
            s.bytes += size;
        }
    }
    for (Capture* c : s.captures) c->lines_.push_back({level, std::string(message)});
}

void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }

bool Log::OpenFile(const std::string& path, std::size_t maxBytes) {
    CloseFile();
    LogState& s = State();
    s.path = path;
    s.maxBytes = maxBytes;
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    s.bytes = ec ? 0 : static_cast<std::size_t>(size);
    if (s.bytes >= s.maxBytes) Rotate(s);
    return s.file != nullptr;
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
