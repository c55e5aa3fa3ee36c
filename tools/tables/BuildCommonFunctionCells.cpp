// The cell syntax of the table columns. Numbers are read whole or not at all: a cell that
// does not read as its column's type fails the table, naming the cell, where a game-side
// conversion would give 0, since a typing slip in a workbook would otherwise ship as a
// silent 0 in the game's data. An empty cell is the type's zero (an empty list for lists).
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "tools/tables/BuildCommonFunction.h"

namespace tools {
namespace {


using nlohmann::ordered_json;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A decimal integer with an optional sign and blanks around it, as the game's ConvertInt.
engine::Expected<int> ParseInt(std::string_view text) {
    std::string_view s = Trim(text);
    if (s.starts_with('+')) s.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || (s.starts_with('-') && s.size() == 1)) return engine::Fail(Quoted(text) + " is not an int");
    if (ec == std::errc::result_out_of_range) return engine::Fail(Quoted(text) + " is out of the range of an int");
    if (ec != std::errc() || end != s.data() + s.size()) return engine::Fail(Quoted(text) + " is not an int");
    return value;
}

// A finite decimal number, kept as the shortest text that reads back as the same float,
// so a cell 0.1 is written 0.1 and not the double nearest the float.
engine::Expected<double> ParseFloat(std::string_view text) {
    std::string_view s = Trim(text);
    if (s.starts_with('+')) s.remove_prefix(1);
    float value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec == std::errc::invalid_argument || end != s.data() + s.size())
        return engine::Fail(Quoted(text) + " is not a number");
    if (ec == std::errc::result_out_of_range || !std::isfinite(value))
        return engine::Fail(Quoted(text) + " is not a number a float can hold");
    char shortest[32];
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, value);
    double out = 0;
    std::from_chars(shortest, written.ptr, out);
    return out;
}

// Pieces between commas, empty ones kept.
std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const auto comma = s.find(',', start);
        out.push_back(s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

// The numbers of a comma-separated run; an empty piece is a slip ("1,,2", "1,2,").
engine::Expected<std::vector<double>> Numbers(std::string_view text) {
    std::vector<double> out;
    if (Trim(text).empty()) return out;
    const auto pieces = Split(text);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (Trim(pieces[i]).empty()) return engine::Fail("item " + std::to_string(i + 1) + " of " + Quoted(text) + " is empty");
        auto value = ParseFloat(pieces[i]);
        if (!value) return engine::Fail(value.error());
        out.push_back(*value);
    }
    return out;
}

// A vector of `count` components from a run of numbers; missing ones are 0.
ordered_json Vector(const std::vector<double>& numbers, std::size_t from, std::size_t count) {
    ordered_json v = ordered_json::array();
    for (std::size_t k = 0; k < count; ++k) v.push_back(from + k < numbers.size() ? numbers[from + k] : 0.0);
    return v;
}

// Items between commas; an item that begins with a double quote runs to the next one and
// may hold commas (the quotes are dropped). A quote left open, or text between a closing
// quote and the next comma, is refused rather than guessed at.
engine::Expected<ordered_json> Strings(std::string_view text) {
    ordered_json out = ordered_json::array();
    if (text.empty()) return out;
    std::size_t pos = 0;
    while (true) {
        if (pos < text.size() && text[pos] == '"') {
            const auto close = text.find('"', pos + 1);
            if (close == std::string_view::npos)
                return engine::Fail("the quote at character " + std::to_string(pos + 1) + " of " + Quoted(text) +
                                    " is not closed");
            out.push_back(std::string(text.substr(pos + 1, close - pos - 1)));
            pos = close + 1;
            if (pos < text.size() && text[pos] != ',')
                return engine::Fail("text follows the quoted item at character " + std::to_string(pos + 1) + " of " +
                                    Quoted(text));
        } else {
            const auto comma = text.find(',', pos);
            const auto end = comma == std::string_view::npos ? text.size() : comma;
            out.push_back(std::string(text.substr(pos, end - pos)));
            pos = end;
        }
        if (pos >= text.size()) break;
        ++pos;  // the comma
        if (pos == text.size()) {
            out.push_back("");  // a comma at the end leaves an empty last item
            break;
        }
    }
    return out;
}

int VectorSize(std::string_view type) {
    if (type.ends_with("Vector2") || type.ends_with("Vector2>")) return 2;
    if (type.ends_with("Vector3") || type.ends_with("Vector3>")) return 3;
    if (type.ends_with("Vector4") || type.ends_with("Vector4>")) return 4;
    return 0;
}

}  // namespace

const std::vector<std::string>& BuildCommonFunction::Types() {
    static const std::vector<std::string> types = {
        "int",       "float",       "string",       "bool",          "Vector2",         "Vector3",        "Vector4",
        "List<int>", "List<float>", "List<string>", "List<bool>",    "List<Vector2>",   "List<Vector3>",  "List<Vector4>"};
    return types;
}

std::size_t BuildCommonFunction::FirstNonUtf8(const std::string& text) {
    const auto* b = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned c = b[i];
        std::size_t length = 0;
        unsigned low = 0x80, high = 0xBF;  // the second byte's range
        if (c < 0x80) length = 1;
        else if (c >= 0xC2 && c <= 0xDF) length = 2;
        else if (c >= 0xE0 && c <= 0xEF) length = 3, low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
        else if (c >= 0xF0 && c <= 0xF4) length = 4, low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
        else return i;
        if (i + length > n) return i;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned next = b[i + k];
            if (k == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF)) return i;
        }
        i += length;
    }
    return std::string::npos;
}

engine::Expected<ordered_json> BuildCommonFunction::CellValue(const std::string& type, const std::string& text) {
    if (const std::size_t at = FirstNonUtf8(text); at != std::string::npos)
        return engine::Fail("the text is not UTF-8 (byte " + std::to_string(at + 1) + ")");
    if (type == "string") return ordered_json(text);
    if (type == "int") {
        if (text.empty()) return ordered_json(0);
        auto value = ParseInt(text);
        if (!value) return engine::Fail(value.error());
        return ordered_json(*value);
    }
    if (type == "float") {
        if (text.empty()) return ordered_json(0.0);
        auto value = ParseFloat(text);
        if (!value) return engine::Fail(value.error());
        return ordered_json(*value);
    }
    if (type == "bool") {
        // As the asset format spells booleans; a boolean cell reads TRUE or FALSE.
        std::string lower;
        for (char c : Trim(text)) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (lower == "true") return ordered_json(true);
        if (lower == "false" || lower.empty()) return ordered_json(false);
        return engine::Fail(Quoted(text) + " is not a bool (true or false)");
    }
    if (type == "Vector2" || type == "Vector3" || type == "Vector4") {
        const auto size = static_cast<std::size_t>(VectorSize(type));
        auto numbers = Numbers(text);
        if (!numbers) return engine::Fail(numbers.error());
        if (numbers->size() > size)
            return engine::Fail(Quoted(text) + " has " + std::to_string(numbers->size()) + " components, a " + type +
                                " " + std::to_string(size));
        return Vector(*numbers, 0, size);
    }
    if (type == "List<int>") {
        ordered_json out = ordered_json::array();
        if (Trim(text).empty()) return out;
        const auto pieces = Split(text);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (Trim(pieces[i]).empty())
                return engine::Fail("item " + std::to_string(i + 1) + " of " + Quoted(text) + " is empty");
            auto value = ParseInt(pieces[i]);
            if (!value) return engine::Fail(value.error());
            out.push_back(*value);
        }
        return out;
    }
    if (type == "List<float>") {
        auto numbers = Numbers(text);
        if (!numbers) return engine::Fail(numbers.error());
        return ordered_json(*numbers);
    }
    if (type == "List<string>") return Strings(text);
    if (type == "List<bool>") {
        ordered_json out = ordered_json::array();
        if (Trim(text).empty()) return out;
        for (std::string_view piece : Split(text)) out.push_back(Trim(piece) == "1");
        return out;
    }
    if (type == "List<Vector2>" || type == "List<Vector3>" || type == "List<Vector4>") {
        const auto size = static_cast<std::size_t>(VectorSize(type));
        auto numbers = Numbers(text);
        if (!numbers) return engine::Fail(numbers.error());
        ordered_json out = ordered_json::array();
        for (std::size_t i = 0; i < numbers->size(); i += size) out.push_back(Vector(*numbers, i, size));
        return out;
    }
    return engine::Fail("unknown type " + Quoted(type));
}

engine::Expected<ordered_json> BuildCommonFunction::LineToList(const Row& names, const Row& types, const Row& row,
                                                               std::size_t rowIndex) {
    ordered_json record = ordered_json::object();
    for (std::size_t c = 0; c < names.size(); ++c) {
        const std::string& text = c < row.size() ? row[c] : std::string();
        auto value = CellValue(types[c], text);
        if (!value)
            return engine::Fail("cell " + Workbook::CellName(c, rowIndex) + " (" + names[c] + ", " + types[c] +
                                "): " + value.error());
        record[names[c]] = std::move(*value);
    }
    return record;
}

}  // namespace tools
