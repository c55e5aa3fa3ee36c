// CommonFunction: the bracket and JSON-like text readers, setting fields from a map text,
// and the clock texts.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TextAsset.h"
#include "game/framework/MyDebug.h"
#include "engine/core/Time.h"
#include "engine/ui/Utf8.h"
#include "game/util/CommonFunction.h"

namespace {

// Reads bracketed, loosely JSON-like and strict JSON texts, fills component fields from a parsed
// map, and formats clock times. Two kinds of parser stand side by side: ScanPairs strips quotes
// and blanks and then cuts at commas and colons, accepting almost anything, while JsonReader
// follows the grammar and stops at the first error. The bracket helpers work on plain character
// positions, with -1 for not found. ReSolveValue takes the text maps and converts each value by
// the type the component registry gives for the field. The clock functions share one formatter,
// which applies a fixed eight-hour shift.
int FindOpen(const std::string& text, char open) {
    const std::size_t i = text.find(open);
    return i == std::string::npos ? -1 : static_cast<int>(i);
}

// Counts depth from the first opening bracket, so closing ones before it are ignored and nested
// pairs are passed over: in "a}{b{c}d}" the braces give index 8. Brackets inside quotes count like
// any others. The result is -1 when nothing opens or the first bracket is never closed.
int FindClose(const std::string& text, char open, char close) {
    const int first = FindOpen(text, open);
    if (first < 0) return -1;
    int depth = 0;
    for (std::size_t i = static_cast<std::size_t>(first); i < text.size(); ++i) {
        if (text[i] == open) ++depth;
        else if (text[i] == close && --depth == 0) return static_cast<int>(i);
    }
    return -1;
}

// Blanks and quotes go everywhere, inside values as well: "New York" becomes NewYork.
std::string Squeezed(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '"' && c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
    return out;
}

// The pairs of a squeezed text without its outer braces; `keepLists` keeps bracketed
// values whole and names their keys.
TextMap ScanPairs(const std::string& text, bool keepLists, std::vector<std::string>* isList) {
    std::string s = Squeezed(text);
    // At most one brace is taken from each end, so braces of a nested value survive.
    if (!s.empty() && s.front() == '{') s.erase(0, 1);
    if (!s.empty() && s.back() == '}') s.pop_back();
    TextMap out;
    std::vector<std::string> pieces;
    std::string piece;
    int depth = 0;
    // With keepLists, commas inside brackets do not split: {"a":[1,2],"b":3} gives a = [1,2] and b
    // = 3. Without it the pieces are a:[1 and 2] and b:3, and the middle one is dropped for want
    // of a colon.
    for (char c : s) {
        if (keepLists && c == '[') ++depth;
        // A stray closing bracket must not take the depth below zero, or later commas would no
        // longer split.
        if (keepLists && c == ']' && depth > 0) --depth;
        if (c == ',' && depth == 0) {
            pieces.push_back(std::move(piece));
            // A moved-from string has an unspecified content, so it is cleared before reuse.
            piece.clear();
        } else {
            piece += c;
        }
    }
    // The last piece has no comma after it. An empty text also ends here as one empty piece, which
    // the colon test drops.
    pieces.push_back(std::move(piece));
    for (const std::string& p : pieces) {
        // Only the first colon separates, so t:08:30 gives the value 08:30. A piece with an empty
        // key is skipped; an empty value is kept.
        const std::size_t colon = p.find(':');
        if (colon == std::string::npos || colon == 0) continue;
        const std::string key = p.substr(0, colon);
        const std::string value = p.substr(colon + 1);
        if (keepLists && value.size() >= 2 && value.front() == '[' && value.back() == ']' && isList)
            isList->push_back(key);
        out.Set(key, value);
    }
    return out;
}

// A recursive-descent JSON reader into jsonValue, refusing nesting past the limit before
// it recurses, so no text can exhaust the stack.
class JsonReader {
public:
    // Keeps a reference, not a copy: the text must outlive the reader.
    explicit JsonReader(const std::string& text) : s_(text) {}
    std::string error;

    // Reads exactly one value with blanks around it; the outermost container counts as depth 1. On
    // failure `out` may be partly filled, and `error` says why.
    bool Document(jsonValue& out) {
        Blanks();
        if (!Value(out, 1)) return false;
        Blanks();
        if (at_ != s_.size()) return Fail("text after the end of the value");
        return true;
    }

private:
    // Only the first message is kept, since it names the real spot. Returning false lets each
    // caller fail in a single statement.
    bool Fail(const std::string& why) {
        if (error.empty()) error = why + " at offset " + std::to_string(at_);
        return false;
    }
    void Blanks() {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r')) ++at_;
    }
    // Expects at_ on the value's first character, so callers skip blanks first. The character
    // picks the reader, and anything but a brace, bracket or quote goes to Scalar.
    bool Value(jsonValue& out, std::size_t depth) {
        if (at_ >= s_.size()) return Fail("unexpected end");
        const char c = s_[at_];
        if (c == '{' || c == '[') {
            // A container exactly at the limit is still read; the next one inside it is refused.
            if (depth > engine::AssetLoader::kMaxJsonDepth)
                return Fail("nested deeper than " + std::to_string(engine::AssetLoader::kMaxJsonDepth) + " levels");
            return c == '{' ? Object(out, depth) : Array(out, depth);
        }
        if (c == '"') {
            std::string text;
            if (!String(text)) return false;
            // Strings and scalars are both stored through the same text constructor, so 12 and
            // "12" arrive alike.
            out = jsonValue(std::move(text));
            return true;
        }
        return Scalar(out);
    }
    // Entered with at_ on the opening brace and left just past the closing one.
    bool Object(jsonValue& out, std::size_t depth) {
        out = jsonValue::MakeMap();
        ++at_;
        Blanks();
        if (at_ < s_.size() && s_[at_] == '}') return ++at_, true;
        while (true) {
            Blanks();
            std::string name;
            // This test also refuses a trailing comma: after {"a":1, the loop comes back here and
            // finds a brace instead of a quote.
            if (at_ >= s_.size() || s_[at_] != '"') return Fail("a member name must be a string");
            if (!String(name)) return false;
            Blanks();
            if (at_ >= s_.size() || s_[at_] != ':') return Fail("\":\" expected");
            ++at_;
            Blanks();
            jsonValue value;
            if (!Value(value, depth + 1)) return false;
            out.Add(std::move(name), std::move(value));
            Blanks();
            if (at_ < s_.size() && s_[at_] == ',') {
                ++at_;
                continue;
            }
            if (at_ < s_.size() && s_[at_] == '}') return ++at_, true;
            return Fail("\",\" or \"}\" expected");
        }
    }
    // Same scheme as Object, but elements are added under an empty name. In [1,] the closing
    // bracket after the comma reaches Scalar, which reports that a value was expected.
    bool Array(jsonValue& out, std::size_t depth) {
        out = jsonValue::MakeList();
        ++at_;
        Blanks();
        if (at_ < s_.size() && s_[at_] == ']') return ++at_, true;
        while (true) {
            Blanks();
            jsonValue value;
            if (!Value(value, depth + 1)) return false;
            out.Add("", std::move(value));
            Blanks();
            if (at_ < s_.size() && s_[at_] == ',') {
                ++at_;
                continue;
            }
            if (at_ < s_.size() && s_[at_] == ']') return ++at_, true;
            return Fail("\",\" or \"]\" expected");
        }
    }
    bool Hex4(std::uint32_t& cp) {
        // Checked up front so the four reads below cannot run past the end.
        if (at_ + 4 > s_.size()) return Fail("a \\u escape needs four hexadecimal digits");
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = s_[at_++];
            // Each digit moves the earlier ones up four bits: 00e9 ends as 0xE9.
            cp <<= 4;
            if (h >= '0' && h <= '9') cp |= static_cast<std::uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f') cp |= static_cast<std::uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') cp |= static_cast<std::uint32_t>(h - 'A' + 10);
            else return Fail("a \\u escape needs four hexadecimal digits");
        }
        return true;
    }
    // Appends the decoded text to `out` and leaves at_ past the closing quote. Ordinary bytes are
    // copied unchanged, so UTF-8 passes through.
    bool String(std::string& out) {
        ++at_;  // the opening quote
        while (at_ < s_.size()) {
            const char c = s_[at_++];
            if (c == '"') return true;
            // Without the cast, bytes of 0x80 and up would be negative where char is signed and
            // would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character inside a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the very last character falls out of the loop and is reported as an
            // unclosed string.
            if (at_ >= s_.size()) break;
            const char e = s_[at_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF && at_ + 1 < s_.size() && s_[at_] == '\\' && s_[at_ + 1] == 'u') {
                        at_ += 2;
                        std::uint32_t low = 0;
                        if (!Hex4(low)) return false;
                        cp = (low >= 0xDC00 && low <= 0xDFFF) ? 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00) : 0xFFFD;
                    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
                        cp = 0xFFFD;  // a lone surrogate has no character of its own
                    }
                    engine::AppendUtf8(out, static_cast<char32_t>(cp));
                    break;
                }
                default: return Fail(std::string("an unknown escape \\") + e);
            }
        }
        return Fail("an unclosed string");
    }
    // Numbers, true, false and null, kept as written.
    bool Scalar(jsonValue& out) {
        const std::size_t start = at_;
        for (const char* word : {"true", "false", "null"})
            if (s_.compare(at_, std::char_traits<char>::length(word), word) == 0) {
                // Only the word itself is consumed. Letters straight after it, as in trueish, make
                // the caller fail on what follows.
                at_ += std::char_traits<char>::length(word);
                out = jsonValue(s_.substr(start, at_ - start));
                return true;
            }
        // The scan runs on its own index, so a malformed number is reported at its start; at_
        // moves only once the whole number is accepted.
        std::size_t i = at_;
        if (i < s_.size() && s_[i] == '-') ++i;
        const std::size_t digits = i;
        while (i < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i]))) ++i;
        if (i == digits) return Fail("a value expected");
        if (i < s_.size() && s_[i] == '.') {
            // Steps over the dot and marks where digits must begin, so "1." is refused.
            const std::size_t frac = ++i;
            while (i < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i]))) ++i;
            if (i == frac) return Fail("digits expected after \".\"");
        }
        if (i < s_.size() && (s_[i] == 'e' || s_[i] == 'E')) {
            ++i;
            if (i < s_.size() && (s_[i] == '+' || s_[i] == '-')) ++i;
            const std::size_t exp = i;
            while (i < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i]))) ++i;
            if (i == exp) return Fail("digits expected in the exponent");
        }
        at_ = i;
        out = jsonValue(s_.substr(start, at_ - start));
        return true;
    }

    const std::string& s_;
    std::size_t at_ = 0;
};

std::string Clock(std::int64_t seconds, bool bold) {
    using namespace std::chrono;
    // The clock of the game's home market: 08:00 on the first day.
    // Years 1 to 9999 only: the calendar arithmetic is exact there and cannot overflow.
    seconds = std::clamp<std::int64_t>(seconds, -62135596800LL, 253402271999LL);
    // The upper limit above lies eight hours early, so after this shift the latest time is still
    // 23:59:59 on the last day of year 9999. Zero seconds prints as 01-01 08:00.
    const sys_seconds when{std::chrono::seconds(seconds + 8 * 3600)};
    // Floor, not truncation, so times before 1970 fall on the earlier day and the time of day
    // stays positive: -1200 shifted seconds are 23:40 on 31 December 1969.
    const sys_days day = floor<days>(when);
    const year_month_day date{day};
    const hh_mm_ss<std::chrono::seconds> time{when - day};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%02u-%02u %02d:%02d", bold ? "[b]" : "", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()));
    return buffer;
}

}  // namespace

// --- conversions --------------------------------------------------------------------------

void CommonFunction::ReSolveValue(engine::Component* object, const TextMap& map) {
    if (!object) return;
    // A component whose type the registry does not know is left untouched.
    const auto type = engine::ComponentRegistry::Instance().TypeOf(*object);
    if (!type) return;
    for (const auto& [key, value] : map) {
        const engine::FieldInfo* field = type->Field(key);
        // Keys that match no field, or a field without a setter, are passed over, so a map may
        // carry extra entries.
        if (!field || !field->set) continue;
        switch (field->type) {
            case engine::FieldType::Int: field->set(*object, engine::FieldValue(ConvertInt(value))); break;
            case engine::FieldType::String: field->set(*object, engine::FieldValue(value)); break;
            case engine::FieldType::Bool: field->set(*object, engine::FieldValue(ConvertBool(value))); break;
            case engine::FieldType::Float: field->set(*object, engine::FieldValue(Convertfloat(value))); break;
            default: break;
        }
    }
}

// --- text formats -------------------------------------------------------------------------

std::vector<std::string> CommonFunction::ResolveStringToList(const std::string& text, const std::string& left,
                                                             const std::string& right) {
    std::string rest;
    return ResolveStringToListRef(text, rest, left, right);
}

// Collects the texts between successive markers and puts what follows the last closing one into
// `rest`: "[a][b]c" gives a and b, with rest c. Nesting is not followed: "[a[b]]" gives a[b and
// rest ].
std::vector<std::string> CommonFunction::ResolveStringToListRef(const std::string& text, std::string& rest,
                                                                const std::string& left, const std::string& right) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    // An empty marker matches without advancing, so it would loop forever; instead nothing is
    // collected and the whole text becomes `rest`.
    while (!left.empty() && !right.empty()) {
        const std::size_t l = text.find(left, pos);
        const std::size_t r = text.find(right, pos);
        // Both searches start at the same place, so a closing marker ahead of the next opening one
        // also ends the scan.
        if (l == std::string::npos || r == std::string::npos || r < l + left.size()) break;
        out.push_back(text.substr(l + left.size(), r - l - left.size()));
        pos = r + right.size();
    }
    rest = text.substr(pos);
    return out;
}

int CommonFunction::FindBigLeft(const std::string& text) { return FindOpen(text, '{'); }
int CommonFunction::FindBigRight(const std::string& text) { return FindClose(text, '{', '}'); }
int CommonFunction::FindMidLeft(const std::string& text) { return FindOpen(text, '['); }
int CommonFunction::FindMidRight(const std::string& text) { return FindClose(text, '[', ']'); }

std::vector<std::string> CommonFunction::StringApBrackets(const std::string& text) {
    // One pass: each group is scanned once, however many the text holds.
    std::vector<std::string> out;
    std::size_t from = 0;
    // Groups keep their braces, and nested ones stay inside their parent: "{a}{b{c}}" gives {a}
    // and {b{c}}. Text between groups is dropped.
    while ((from = text.find('{', from)) != std::string::npos) {
        int depth = 0;
        std::size_t i = from;
        for (; i < text.size(); ++i) {
            if (text[i] == '{') ++depth;
            else if (text[i] == '}' && --depth == 0) break;
        }
        if (i == text.size()) break;  // never closed
        out.push_back(text.substr(from, i - from + 1));
        from = i + 1;
    }
    return out;
}

// Removes the first outer pair and lists the groups directly inside it: "{{a},{b}}" gives {a} and
// {b}.
std::vector<std::string> CommonFunction::StringApBrackets2(const std::string& text) {
    const int left = FindBigLeft(text);
    const int right = FindBigRight(text);
    if (left < 0 || right < 0) return {};
    return StringApBrackets(text.substr(static_cast<std::size_t>(left + 1), static_cast<std::size_t>(right - left - 1)));
}

TextMap CommonFunction::JsonStringToDictionary(const std::string& text) { return ScanPairs(text, false, nullptr); }

// Keys of list values are appended to isList, which is not cleared first.
TextMap CommonFunction::JsonStringToDictionaryAll(const std::string& text, std::vector<std::string>& isList) {
    return ScanPairs(text, true, &isList);
}

jsonValue CommonFunction::ResolveJson(const std::string& text) {
    JsonReader reader(text);
    jsonValue out;
    if (reader.Document(out)) return out;
    MyDebug::LogError("CommonFunction.ResolveJson: not a JSON text (" + reader.error + ")");
    // A failed read gives an empty map, never the part read so far, so only the log tells it from
    // a real {}.
    return jsonValue::MakeMap();
}

std::vector<TextMap> CommonFunction::LoadTxtFromDictionaryList(const std::string& path) {
    std::vector<TextMap> out;
    auto text = engine::AssetLoader::LoadText(path);
    if (!text) return out;
    for (const std::string& line : SplitFromStringList(text->text(), "\n")) out.push_back(StringToDictionary(line));
    return out;
}

// --- duration texts -----------------------------------------------------------------------

std::string CommonFunction::GetTime(std::int64_t seconds) { return Clock(seconds, true); }
std::string CommonFunction::GetTime2(std::int64_t seconds) { return Clock(seconds, false); }

// Returns seconds on the machine's local clock, not UTC: at UTC+2 the result is 7200 higher.
// GetTime and GetTime2 add their own eight hours to whatever they receive.
std::int64_t CommonFunction::GetSystemTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The fraction is kept until the end, so the result is rounded to the nearest second.
    const double utc = std::chrono::duration<double>(now.time_since_epoch()).count();
    return static_cast<std::int64_t>(std::llround(utc + static_cast<double>(local.tm_gmtoff)));
}

double CommonFunction::DeltaGameTime(double target) { return target - engine::Time::realtimeSinceStartup(); }

std::string CommonFunction::DeltaGameTimeDes(double target) {
    const double delta = DeltaGameTime(target);
    // NaN passes through a clamp unchanged, and converting it to int is undefined, so it is shown
    // as zero.
    if (std::isnan(delta)) return IntChooseTime(0);
    // Clamped first: a target far away must not overflow the whole seconds.
    const double clamped = std::clamp(delta, -2147483648.0, 2147483647.0);
    // The cast drops the fraction toward zero: 59.9 seconds left reads as 59.
    return IntChooseTime(static_cast<int>(clamped));
}
