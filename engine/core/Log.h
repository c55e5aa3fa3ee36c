// Log: the platform log. Lines go to stderr and, once a file is opened, to a log file in
// the user's data folder, kept to a bounded size by rotation. Tests capture lines with
// Log::Capture.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
    static void Info(std::string_view m) { Write(LogLevel::Info, m); }
    static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
    static void Error(std::string_view m) { Write(LogLevel::Error, m); }

    // Lines below this level are not written to stderr (the file and captures get all).
    static void SetStderrLevel(LogLevel level);
    // Largest size of the log file. A file that reaches it (at open or while lines are
    // written) is moved to "<path>.1", replacing an older one, and a fresh file is begun:
    // the log never takes more than twice this on disk, and the last lines are kept.
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;
    // Appends to a log file from now on; false when it cannot be opened.
    static bool OpenFile(const std::string& path, std::size_t maxBytes = kMaxFileBytes);
    static void CloseFile();

    // Collects every line written while it lives (innermost capture and outer ones alike).
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        struct Line {
            LogLevel level;
            std::string text;
        };
        const std::vector<Line>& lines() const { return lines_; }
        // Number of lines containing the text (at any level).
        std::size_t Count(std::string_view text) const;
        bool Contains(std::string_view text) const { return Count(text) > 0; }
        void Clear() { lines_.clear(); }

    private:
        friend class Log;
        std::vector<Line> lines_;
    };
};

}  // namespace engine
