// The replay text format, read and written. Numbers are written with nine significant
// digits, which give every float back to the bit, so a frame's length is replayed exactly.
#include "engine/automation/Replay.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/automation/AutomationServer.h"
#include "engine/automation/CommandArguments.h"
#include "engine/core/JsonText.h"

namespace engine {
namespace {

// Nine digits suffice because the values written here started as floats: a delta of 1/60 is stored
// as 0.0166666675, and ParseEvent reads that text as a double and narrows it to the same float.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

// These words must stay the ones ParseEvent accepts after "pointer", or a written replay could not
// be read back.
const char* ActionName(PointerAction a) {
    switch (a) {
        case PointerAction::Down: return "down";
        case PointerAction::Up: return "up";
        default: return "move";
    }
}

// The words after the first `skip` of a line, as written (a command keeps its spacing).
std::string_view RestOf(std::string_view line, int skip) {
    // Steps over `skip` words and the blanks around them, so "@3 command a  b" with skip 2 gives
    // "a  b", inner and trailing spaces kept. With too few words i stops at line.size() and the
    // result is empty. The result is a view into the caller's line and lives no longer than it.
    std::size_t i = 0;
    for (int w = 0; w < skip; ++w) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    return line.substr(i);
}

// Reads what follows the "@FRAME" word, which Parse has already checked and passes as `frame`.
// Reasons carry no line number here, since Parse puts it in front of them.
Expected<Replay::Event> ParseEvent(std::string_view line, long long frame) {
    const CommandArguments w(line);
    Replay::Event e;
    e.frame = frame;
    if (w.size() < 2) return Fail("an event line needs what happened after its frame");
    const std::string& what = w[1];
    if (what == "frames") {
        e.kind = Replay::Event::Kind::Frames;
        // A count starts at 1 because ReplayPlayer::StepFrame runs a frame before it compares with
        // the count; a count of 0 would still run one and put the replay a frame ahead of its own
        // numbering.
        auto count = w.Integer(2, "frame count", 1, Replay::kMaxFrames);
        if (!count) return Fail(count.error());
        auto delta = w.Real(3, "frame time", 0.0, AutomationServer::kMaxFrameTime);
        if (!delta) return Fail(delta.error());
        if (w.size() > 4) return Fail("frames takes a count and a frame time only");
        e.count = *count;
        e.delta = static_cast<float>(*delta);
    } else if (what == "pointer") {
        e.kind = Replay::Event::Kind::Input;
        e.input.kind = InputEvent::Kind::Pointer;
        if (w.size() < 5 || w.size() > 6) return Fail("pointer needs down, move or up, X, Y and perhaps a button");
        if (w[2] == "down") e.input.action = PointerAction::Down;
        else if (w[2] == "move") e.input.action = PointerAction::Move;
        else if (w[2] == "up") e.input.action = PointerAction::Up;
        else return Fail("pointer needs down, move or up, not " + CommandArguments::Echo(w[2]));
        auto x = w.Real(3, "x", -AutomationServer::kMaxCoordinate, AutomationServer::kMaxCoordinate);
        if (!x) return Fail(x.error());
        auto y = w.Real(4, "y", -AutomationServer::kMaxCoordinate, AutomationServer::kMaxCoordinate);
        if (!y) return Fail(y.error());
        e.input.position = {static_cast<float>(*x), static_cast<float>(*y)};
        if (w.size() == 6) {
            auto button = w.Integer(5, "button", 0, 2);
            if (!button) return Fail(button.error());
            e.input.button = static_cast<int>(*button);
        }
    } else if (what == "key") {
        e.kind = Replay::Event::Kind::Input;
        e.input.kind = InputEvent::Kind::Key;
        if (w.size() != 4 || (w[3] != "down" && w[3] != "up")) return Fail("key needs a name and down or up");
        e.input.key = KeyCodeFromName(w[2]);
        if (e.input.key == KeyCode::None) return Fail("unknown key " + CommandArguments::Echo(w[2]));
        e.input.down = w[3] == "down";
    } else if (what == "text") {
        e.kind = Replay::Event::Kind::Input;
        e.input.kind = InputEvent::Kind::Text;
        // The JSON is taken from the raw line, not from the words, because a string such as "a  b"
        // holds spaces that splitting would lose.
        const auto value = JsonText::Parse(RestOf(line, 2));
        if (!value || !value->is_string()) return Fail("text needs one JSON string");
        e.input.text = value->get<std::string>();
    } else if (what == "command") {
        e.kind = Replay::Event::Kind::Command;
        e.command = std::string(RestOf(line, 2));
        if (e.command.empty()) return Fail("command needs an automation line");
        // A replay runs what a recording writes, nothing that steps frames or writes files.
        const std::string name = CommandArguments(e.command)[0];
        if (!AutomationServer::IsReplayedAsCommand(name))
            return Fail("a replay's commands are the game's own, timescale and resize, not " +
                        CommandArguments::Echo(name));
    } else {
        return Fail("unknown event " + CommandArguments::Echo(what));
    }
    return e;
}

}  // namespace

std::optional<std::string> Replay::Find(std::string_view key) const {
    for (const auto& [k, v] : header)
        if (k == key) return v;
    return std::nullopt;
}

// Replaces the value in place, so the header keeps its order, or appends a new line. Nothing is
// checked here: for Parse to read the result back, the key must be letters, digits and hyphens,
// not "end", and the value must hold no newline.
void Replay::Set(const std::string& key, const std::string& value) {
    for (auto& [k, v] : header)
        if (k == key) {
            v = value;
            return;
        }
    header.emplace_back(key, value);
}

// Padded with zeros to full width, so 255 becomes 00000000000000ff; ParseHash refuses any other
// length.
std::string Replay::FormatHash(std::uint64_t hash) {
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

// Each digit shifts the value by four bits, so a hash ending in 2a adds 2 * 16 + 10 = 42. Exactly
// 16 digits fill the 64 bits, which is why the length check also rules out overflow. Capitals are
// read too, though FormatHash writes small letters.
std::optional<std::uint64_t> Replay::ParseHash(std::string_view text) {
    if (text.size() != 16) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        v = v << 4 | static_cast<std::uint64_t>(d);
    }
    return v;
}

std::string Replay::FormatHeader(const std::string& key, const std::string& value) { return key + " " + value; }

// The inverse of ParseEvent: a Frames event of three frames at frame 120 becomes "@120 frames 3
// 0.0166666675". A change to the words or their order here needs the same change there.
std::string Replay::FormatEvent(const Event& e) {
    std::string line = "@" + std::to_string(e.frame) + " ";
    switch (e.kind) {
        case Event::Kind::Frames: return line + "frames " + std::to_string(e.count) + " " + Number(e.delta);
        case Event::Kind::Command: return line + "command " + e.command;
        case Event::Kind::Input: break;
    }
    const InputEvent& in = e.input;
    switch (in.kind) {
        case InputEvent::Kind::Pointer:
            line += std::string("pointer ") + ActionName(in.action) + " " + Number(in.position.x) + " " +
                    Number(in.position.y);
            // Button 0 is left out, which is why ParseEvent takes a pointer line of either five or
            // six words.
            if (in.button != 0) line += " " + std::to_string(in.button);
            return line;
        case InputEvent::Kind::Key:
            return line + "key " + std::string(KeyCodeName(in.key)) + (in.down ? " down" : " up");
        case InputEvent::Kind::Text:
            return line + "text " + nlohmann::json(in.text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    }
    return line;
}

std::string Replay::FormatEnd(long long frame, std::uint64_t hash) {
    return "end " + std::to_string(frame) + " " + FormatHash(hash);
}

// Goes line by line through a fixed order: the magic line, header lines, event lines, then at most
// one end line. `first`, `body` and `ended` record how far it has come, and the first line out of
// place ends the reading with its reason.
Expected<Replay> Replay::Parse(std::string_view text) {
    Replay r;
    std::size_t at = 0;
    int number = 0;
    bool first = true, body = false, ended = false;
    long long frames = 0;  // frames of the lines read so far
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // For a last line without a newline this goes past the end of the text, which ends the
        // loop.
        at = end + 1;
        ++number;
        // Accepts files with Windows line ends; otherwise the '\r' would stay in header values and
        // commands, which are kept as written.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto fail = [&](const std::string& why) { return Fail("line " + std::to_string(number) + ": " + why); };
        const CommandArguments w(line);
        // Blank and comment lines may stand anywhere, even before the magic line or after the end,
        // and still count in the line numbers of reasons.
        if (w.empty() || w[0][0] == '#') continue;
        if (first) {
            first = false;
            if (w[0] != kMagic) return fail(std::string("not a replay (it does not start with \"") + kMagic + "\")");
            if (w.size() != 2 || w[1] != std::to_string(kFormat))
                return fail("a replay of format " + CommandArguments::Echo(w.size() > 1 ? w[1] : "?") +
                            "; this game reads format " + std::to_string(kFormat));
            continue;
        }
        if (ended) return fail("nothing may follow the end line");
        if (w[0] == "end") {
            auto frame = w.Integer(1, "end frame", 0, kMaxFrames);
            if (!frame) return fail(frame.error());
            // Catches lost or altered frames lines: after counts of 100 and 20 the end must say
            // 120.
            if (*frame != frames)
                return fail("the end is at frame " + std::to_string(*frame) + " but the frames lines add up to " +
                            std::to_string(frames));
            if (w.size() != 3 || !ParseHash(w[2])) return fail("the end line needs the frame and a 16-digit hash");
            r.endHash = ParseHash(w[2]);
            ended = true;
            continue;
        }
        if (w[0][0] == '@') {
            body = true;
            long long frame = -1;
            const std::string digits = w[0].substr(1);
            // Twelve digits hold more than kMaxFrames needs and always fit a long long, so
            // std::stoll cannot throw.
            if (digits.empty() || digits.size() > 12 || digits.find_first_not_of("0123456789") != std::string::npos)
                return fail("an event line starts with @FRAME, not " + CommandArguments::Echo(w[0]));
            frame = std::stoll(digits);
            // Only frames lines move the count on. After "@0 frames 3 ..." the next events must
            // all say @3, however many there are, until another frames line.
            if (frame != frames)
                return fail("an event at frame " + std::to_string(frame) + " after " + std::to_string(frames) +
                            " frames (events come in frame order, each frame counted by the frames lines)");
            auto event = ParseEvent(line, frame);
            if (!event) return fail(event.error());
            if (event->kind == Event::Kind::Frames) {
                // Each count is at most kMaxFrames and the sum is checked after every line, so it
                // cannot overflow.
                frames += event->count;
                if (frames > kMaxFrames) return fail("more than " + std::to_string(kMaxFrames) + " frames");
            }
            r.events.push_back(std::move(*event));
            continue;
        }
        if (body) return fail("a header line " + CommandArguments::Echo(w[0]) + " after the first event");
        for (char c : w[0])
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-'))
                return fail("a header line starts with a word, not " + CommandArguments::Echo(w[0]));
        // Find gives the first match, so a second line with the same word would be silently
        // ignored if it were let in.
        if (r.Find(w[0])) return fail("the header has " + CommandArguments::Echo(w[0]) + " twice");
        r.header.emplace_back(w[0], std::string(RestOf(line, 1)));
    }
    // Still true only when there was nothing but blank lines and comments.
    if (first) return Fail("not a replay (it is empty)");
    // Set even without an end line: a cut-off file still knows its frames and only lacks endHash.
    r.endFrame = frames;
    return r;
}

Expected<Replay> Replay::Load(const std::string& path) {
    std::error_code error;
    // Asked first because on some systems a folder opens as a stream and fails only when read. The
    // error_code form does not throw.
    if (std::filesystem::is_directory(path, error)) return Fail("cannot read the replay " + CommandArguments::Echo(path) + ": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot read the replay " + CommandArguments::Echo(path));
    std::string text;
    char buffer[65536];
    // The last block is usually short, so read() fails although bytes arrived; gcount() lets them
    // in. A file of 70000 bytes comes as 65536 and then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each block, so an oversized file is given up at most one block past the
        // limit.
        if (text.size() > kMaxFileBytes)
            return Fail("the replay " + CommandArguments::Echo(path) + " is larger than " +
                        std::to_string(kMaxFileBytes >> 20) + " MB");
    }
    if (in.bad()) return Fail("cannot read the replay " + CommandArguments::Echo(path));
    auto parsed = Parse(text);
    if (!parsed) return Fail("the replay " + CommandArguments::Echo(path) + ", " + parsed.error());
    return parsed;
}

// Parse reads this back only if endFrame equals the sum of the Frames counts, so code that builds
// `events` itself must keep the two in step.
std::string Replay::ToText() const {
    std::string out = std::string(kMagic) + " " + std::to_string(kFormat) + "\n";
    for (const auto& [k, v] : header) out += FormatHeader(k, v) + "\n";
    for (const Event& e : events) out += FormatEvent(e) + "\n";
    if (endHash) out += FormatEnd(endFrame, *endHash) + "\n";
    return out;
}

}  // namespace engine
