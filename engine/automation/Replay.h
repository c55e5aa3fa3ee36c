// Replay: a recorded run in the replay text format (docs/replays.md): header lines (the
// program's version, the screen, the seed and whatever the program needs to start the same
// way), then every frame's length and every input event and command with the frame it came
// before, then the end with the state hash. ReplayRecorder writes one, ReplayPlayer plays
// it. Reading never throws: a file that is not a replay of this format gives one reason
// naming the line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Expected.h"
#include "engine/input/Input.h"

namespace engine {

class Replay {
public:
    static constexpr int kFormat = 1;
    static constexpr const char* kMagic = "stoneridge-replay";
    // Bounds that keep a damaged file from asking for the impossible.
    static constexpr long long kMaxFrames = 100000000;  // about 19 days at 60 frames a second
    static constexpr std::size_t kMaxFileBytes = 64u << 20;  // hours of a window's frames

    struct Event {
        enum class Kind { Frames, Input, Command } kind = Kind::Frames;
        long long frame = 0;  // frames run before it
        // Frames: `count` frames of `delta` seconds of real time each.
        long long count = 0;
        float delta = 0.0f;
        // Input: pointer positions in the screen's top-left pixels of the `screen` header.
        InputEvent input;
        std::string command;  // Command: the automation line
    };

    // Header lines in file order: a word and the rest of its line.
    std::vector<std::pair<std::string, std::string>> header;
    std::vector<Event> events;
    std::optional<std::uint64_t> endHash;  // from the end line; none for a cut-off file
    long long endFrame = 0;                // frames in all

    // The header's value for `key`, or nullopt.
    std::optional<std::string> Find(std::string_view key) const;
    void Set(const std::string& key, const std::string& value);

    // The text of the format; the first reason reads "line N: ...".
    static Expected<Replay> Parse(std::string_view text);
    // Reads a file; reasons name it.
    static Expected<Replay> Load(const std::string& path);
    std::string ToText() const;

    // One line each, without the newline, as the format writes them.
    static std::string FormatHeader(const std::string& key, const std::string& value);
    static std::string FormatEvent(const Event& event);
    static std::string FormatEnd(long long frame, std::uint64_t hash);
    // A state hash as the format and the command line write it: 16 hexadecimal digits.
    static std::string FormatHash(std::uint64_t hash);
    static std::optional<std::uint64_t> ParseHash(std::string_view text);
};

}  // namespace engine
