// Value, text and file helpers of CommonFunction.
#include "game/util/CommonFunction.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "engine/core/Md5.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Utf8.h"
#include "game/framework/CountDown.h"
#include "game/framework/MyDebug.h"
#include "game/framework/ObjectText.h"
#include "game/resources/TextSplit.h"

namespace fs = std::filesystem;

namespace {

// The white space the platform's number parsing skips around a number.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The result is a view into the caller's text, so it must not outlive that text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Optional sign, then one or more decimal digits, nothing else; false when out of range.
template <class T>
bool ParseInteger(std::string_view text, T& out) {
    std::string_view s = Trim(text);
    // from_chars reads a minus but no plus, so the plus is taken off by hand. A second sign after
    // it is refused, or "+-5" would pass as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) return false;
    }
    if (s.empty()) return false;
    T value{};
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The number must use up the whole text: "12a" stops at the "a" and fails. The out parameter
    // is written only on success, so callers keep their preset value otherwise.
    if (ec != std::errc() || ptr != s.data() + s.size()) return false;
    out = value;
    return true;
}

// Takes the sign off first, then matches the words Infinity and NaN exactly, and leaves the rest
// to from_chars, exponents included. As the sign is already gone, a second one fails the digit
// check, so "--1" is refused.
template <class T>
bool ParseFloating(std::string_view text, T& out) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s == "Infinity") {
        out = negative ? -INFINITY : INFINITY;
        return true;
    }
    if (s == "NaN") {
        out = NAN;
        return true;
    }
    // Only decimal notation: no hexadecimal, no lower-case inf/nan words.
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '.')) return false;
    T value{};
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc() || ptr != s.data() + s.size()) return false;
    out = negative ? -value : value;
    return true;
}

// Works in one pass from left to right and does not search the inserted text again. That lets a
// replacement contain the searched text, as when Static_ChangePath turns "/" into "//".
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    // An empty search text would match at the same position forever, and the loop would not end.
    if (from.empty()) return;
    std::string out;
    std::size_t pos = 0;
    for (std::size_t hit; (hit = s.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
        out.append(s, pos, hit - pos);
        out.append(to);
    }
    out.append(s, pos, std::string::npos);
    s = std::move(out);
}

// Drops spaces only; tabs and line breaks stay.
std::string WithoutBlanks(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

// Splits at \n, \r or \r\n and leaves out a UTF-8 byte order mark. Blank lines in the middle are
// kept, but a break at the very end adds no empty line: "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string> SplitLines(const std::string& content) {
    std::vector<std::string> lines;
    std::string_view s = content;
    if (s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\n' && s[i] != '\r') continue;
        lines.emplace_back(s.substr(start, i - start));
        // Steps over the \n of a \r\n pair, which would otherwise count as a second break and add
        // an empty line.
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < s.size()) lines.emplace_back(s.substr(start));
    return lines;
}

// Reads in binary mode, so the line breaks reach SplitLines as they are stored. When the file
// cannot be opened, the out parameter is left untouched.
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

// All four characters must be hexadecimal digits. from_chars stops early at a wrong one, which the
// pointer comparison catches.
bool Hex4(std::string_view s, std::uint32_t& out) {
    if (s.size() < 4) return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + 4, out, 16);
    return ec == std::errc() && ptr == s.data() + 4;
}

}  // namespace

// --- conversions --------------------------------------------------------------------------

int CommonFunction::ConvertInt(const std::string& text) {
    // Empty text counts as 0 without an error in the log, unlike text that is no number.
    if (text.empty()) return 0;
    int value = 0;
    if (ParseInteger(text, value)) return value;
    MyDebug::LogError("--(⊙︿⊙)--<string>强转<int>失败  string = " + text);
    return 0;
}

// Unlike ConvertInt and ConvertDouble, this has no early exit for empty text, so an empty field
// gives 0 and also logs an error.
float CommonFunction::Convertfloat(const std::string& text) {
    float value = 0.0f;
    if (ParseFloating(text, value)) return value;
    MyDebug::LogError("--(⊙︿⊙)--<string>强转<float>失败");
    return 0.0f;
}

double CommonFunction::ConvertDouble(const std::string& text) {
    if (text.empty()) return 0.0;
    double value = 0.0;
    if (ParseFloating(text, value)) return value;
    MyDebug::LogError("--(⊙︿⊙)--<string>强转<double>失败");
    return 0.0;
}

// A minus sign does not parse for an unsigned type, so "-1" logs an error and gives 0.
unsigned CommonFunction::ConvertUint(const std::string& text) {
    if (text.empty()) return 0;
    unsigned value = 0;
    if (ParseInteger(text, value)) return value;
    MyDebug::LogError("--(⊙︿⊙)--<string>强转<uint>失败");
    return 0;
}

std::int64_t CommonFunction::ConvertLong(const std::string& text) {
    std::int64_t value = 0;
    return ParseInteger(text, value) ? value : 0;
}

// Gives 0 without logging for anything that is not a whole number from 0 to 255: "255" gives 255,
// "256" gives 0.
std::uint8_t CommonFunction::ConvertByte(const std::string& text) {
    std::uint8_t value = 0;
    return ParseInteger(text, value) ? value : 0;
}

bool CommonFunction::ConvertBool(const std::string& text) { return text == "1"; }

// A held int is returned as it is and a held string is parsed directly; other types go through
// their ObjectText form, so ConvertInt's rules decide what becomes 0.
int CommonFunction::ConvertInt2(const std::any& value) {
    if (auto* i = std::any_cast<int>(&value)) return *i;
    if (auto* s = std::any_cast<std::string>(&value)) return ConvertInt(*s);
    return ConvertInt(ObjectText(value));
}

float CommonFunction::Convertfloat2(const std::any& value) {
    if (auto* f = std::any_cast<float>(&value)) return *f;
    // C++ floating literals are doubles; they count as floats here.
    if (auto* d = std::any_cast<double>(&value)) return static_cast<float>(*d);
    // Only these types are converted by way of text. Others, such as a bool, end in the logged
    // error and 0.
    if (value.type() == typeid(int) || value.type() == typeid(std::string) || value.type() == typeid(const char*))
        return Convertfloat(ObjectText(value));
    MyDebug::LogError("--(⊙︿⊙)--<obj>强转<float>失败  输入格式不对");
    return 0.0f;
}

glm::vec3 CommonFunction::String2Vector3(const std::string& x, const std::string& y, const std::string& z) {
    return {Convertfloat(x), Convertfloat(y), Convertfloat(z)};
}

// --- text formats -------------------------------------------------------------------------

std::string CommonFunction::DictionaryToString(const TextMap* map) {
    if (!map) return "";
    std::string body;
    for (const auto& [key, value] : *map) body += "{" + key + " = " + value + "},";
    // Each entry ends with a comma, so finding one means the map was not empty and the last
    // character is a surplus comma. Entries a=1 and b=2 give "{{a = 1},{b = 2}}", an empty map
    // "{}".
    const std::size_t comma = body.find(',');
    if (comma != std::string::npos && comma > 0) body.pop_back();
    return "{" + body + "}";
}

// Both read below the toolbox too, by the loader's record texts.
TextMap CommonFunction::StringToDictionary(const std::string& text) { return TextMap::FromMapText(text); }

std::vector<std::string> CommonFunction::SplitFromStringList(const std::string& text, const std::string& separator) {
    return SplitText(text, separator);
}

// Empty pieces are skipped, but a piece that is no number still takes its place as 0, so "1,x"
// split at "," gives 1 and 0.
std::vector<int> CommonFunction::SplitFromList(const std::string& text, const std::string& separator) {
    std::vector<int> out;
    for (const std::string& piece : SplitFromStringList(text, separator))
        if (!piece.empty()) out.push_back(ConvertInt(piece));
    return out;
}

// Cuts one field off the front of the rest in each round. Commas inside quotes do not split:
// a,"b,c",d gives a, then b,c, then d. A doubled quote is no escape; it closes one field and opens
// the next.
std::vector<std::string> CommonFunction::ResolveCSV(const std::string& line) {
    std::vector<std::string> fields;
    std::string rest = line;
    while (true) {
        if (!rest.empty() && rest.front() == '"') {
            const std::size_t close = rest.find('"', 1);
            if (close == std::string::npos) {  // an unclosed quote runs to the end
                fields.push_back(rest.substr(1));
                break;
            }
            fields.push_back(rest.substr(1, close - 1));
            rest = rest.substr(close + 1);
            // The comma after a closing quote belongs to the field just read. Left in place, it
            // would be read as an extra empty field.
            if (!rest.empty() && rest.front() == ',')
                rest = rest.substr(1);
            else if (rest.empty())
                break;
        } else {
            const std::size_t comma = rest.find(',');
            if (comma == std::string::npos) {
                // This also runs with an empty rest, so a line ending in a comma gets a last empty
                // field: "a," gives "a" and "".
                fields.push_back(rest);
                break;
            }
            fields.push_back(rest.substr(0, comma));
            rest = rest.substr(comma + 1);
        }
        // A rest that is one quoted value with no other quote is the last field.
        if (rest.size() >= 3 && rest.front() == '"' && rest.back() == '"' &&
            std::count(rest.begin(), rest.end(), '"') == 2) {
            fields.push_back(rest.substr(1, rest.size() - 2));
            break;
        }
    }
    return fields;
}

// Pads with zeros on the left up to 8 bytes, so "1A" becomes "0000001A". Longer text is returned
// whole.
std::string CommonFunction::Static_字段不长度(const std::string& text) {
    std::string out = text;
    while (out.size() < 8) out = "0" + out;
    return out;
}

// Reverses the order of the four character pairs while keeping each pair as it is: "12345678"
// becomes "78563412". Text of another length comes back unchanged.
std::string CommonFunction::Static_格式化长度为8的数字(const std::string& t) {
    if (t.size() != 8) return t;
    return {t[6], t[7], t[4], t[5], t[2], t[3], t[0], t[1]};
}

// Splits at the first "=" after removing spaces, so "a = b=c" gives key "a" and value "b=c". Both
// results are cleared first, so nothing from an earlier call remains.
void CommonFunction::ResolveKeyValue(const std::string& text, std::string& key, std::string& value) {
    key.clear();
    value.clear();
    if (text.empty()) return;
    const std::string s = WithoutBlanks(text);
    const std::size_t eq = s.find('=');
    if (eq == std::string::npos) {
        // Without "=" the whole text is the key, with its spaces kept, and the value stays empty.
        key = text;
        return;
    }
    key = s.substr(0, eq);
    value = s.substr(eq + 1);
}

// Follows the parsing rules of ArrayToDictionaryFormstring; a value that is no number stays in the
// result as 0.
std::vector<std::pair<std::string, int>> CommonFunction::ArrayToDictionary(const std::vector<std::string>& texts) {
    std::vector<std::pair<std::string, int>> out;
    for (const TextMap::Entry& e : ArrayToDictionaryFormstring(texts)) out.emplace_back(e.first, ConvertInt(e.second));
    return out;
}

TextMap CommonFunction::ArrayToDictionaryFormstring(const std::vector<std::string>& texts) {
    TextMap out;
    for (const std::string& t : texts) {
        const std::string s = WithoutBlanks(t);
        const std::size_t eq = s.find('=');
        // Entries without "=" or with nothing before it are skipped without a message.
        if (eq == std::string::npos || eq == 0) continue;
        out.Set(s.substr(0, eq), s.substr(eq + 1));
    }
    return out;
}

std::string CommonFunction::BoolListToString(const std::vector<bool>& list) {
    std::string out;
    for (bool b : list) out += b ? '1' : '0';
    return out;
}

// Reverses BoolListToString: "101" gives true, false, true. Any character other than "1" counts as
// false.
std::vector<bool> CommonFunction::StringToBoolList(const std::string& text) {
    std::vector<bool> out;
    for (char c : text) out.push_back(c == '1');
    return out;
}

std::string CommonFunction::ConvertColorToString(glm::vec4 c) {
    auto channel = [](float v) {
        // The product is cut, not rounded, so 0.5 gives 127 and "7f". The clamp keeps the text at
        // two digits, which is what the three-byte buffer can hold with its terminator.
        const int x = std::clamp(static_cast<int>(v * 255.0f), 0, 255);
        char buf[3];
        std::snprintf(buf, sizeof buf, "%02x", x);
        return std::string(buf);
    };
    return "[" + channel(c.r) + channel(c.g) + channel(c.b) + "]";
}

glm::vec4 CommonFunction::ConvertStringToColor(const std::string& code) {
    const glm::vec4 white(1.0f);
    // The expected form is the one ConvertColorToString writes, a bracket, six digits and a
    // bracket. The brackets themselves are not compared, and alpha is 1 in the result.
    if (code.size() != 8) return white;
    glm::vec4 out(1.0f);
    for (int i = 0; i < 3; ++i) {
        unsigned v = 0;
        // Skips the opening bracket, then two digits for each channel, so red starts at 1, green
        // at 3 and blue at 5.
        const char* first = code.data() + 1 + 2 * i;
        auto [ptr, ec] = std::from_chars(first, first + 2, v, 16);
        if (ec != std::errc() || ptr != first + 2) return white;
        out[i] = static_cast<float>(v) / 255.0f;
    }
    return out;
}

// Writes hexadecimal with at least two digits: 5 gives "05", 255 gives "ff". A negative value
// shows its unsigned bit pattern, so -1 gives "ffffffff".
std::string CommonFunction::IntToString(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned>(value));
    return buf;
}

std::string CommonFunction::IntToString(int value, int length) {
    std::string s = std::to_string(value);
    while (static_cast<int>(s.size()) < length) s = "0" + s;
    return s;
}

std::string CommonFunction::ChangeNumber(int value) { return std::to_string(value); }

// Makes the text exactly `length` bytes long by cutting the end or adding spaces: "abc" becomes
// "ab" for 2 and "abc  " for 5. A negative length counts as 0.
std::string CommonFunction::FormatString(const std::any& value, int length) {
    std::string s = ObjectText(value);
    if (length < 0) length = 0;
    if (static_cast<int>(s.size()) > length) return s.substr(0, static_cast<std::size_t>(length));
    s.append(static_cast<std::size_t>(length) - s.size(), ' ');
    return s;
}

// Removes a single zero character at the end; further ones before it stay.
std::string CommonFunction::RemoveTerminate(const std::string& text) {
    if (!text.empty() && text.back() == '\0') return text.substr(0, text.size() - 1);
    return text;
}

std::string CommonFunction::Static_Unicode2String(const std::string& text) {
    std::string out;
    std::string_view s = text;
    for (std::size_t i = 0; i < s.size();) {
        std::uint32_t cp = 0;
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'u' && Hex4(s.substr(i + 2), cp)) {
            i += 6;
            std::uint32_t low = 0;
            // A high surrogate needs a low one right behind it. If that is missing, only the first
            // escape has been consumed, and what follows is read afresh in the next round.
            if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i] == '\\' && s[i + 1] == 'u' &&
                Hex4(s.substr(i + 2), low) && low >= 0xDC00 && low <= 0xDFFF) {
                // Joins the two halves, ten bits from each: D83D and DE00 give 10000 + F400 + 200
                // = 1F600, all in hexadecimal.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 6;
            } else if (cp >= 0xD800 && cp <= 0xDFFF) {
                cp = 0xFFFD;  // a lone surrogate has no character of its own
            }
            engine::AppendUtf8(out, static_cast<char32_t>(cp));
        } else {
            out += s[i++];
        }
    }
    return out;
}

std::vector<int> CommonFunction::ListOrderbyDescending(const std::vector<int>& list) {
    std::vector<int> out = list;
    std::stable_sort(out.begin(), out.end(), std::greater<int>());
    return out;
}

// --- duration texts -----------------------------------------------------------------------

std::string CommonFunction::IntChooseTime2(int seconds) { return CountDown::FormatClock(seconds); }

std::string CommonFunction::IntChooseTime(int x) {
    if (x < 0) return "00:00:00";
    // Exactly 86400 is left alone and shows 24 hours; from 86401 on the count wraps, so 86401
    // shows one second.
    if (x >= 86401) x %= 86400;
    const int hours = x / 3600;
    return (hours < 10 ? "0" : "") + std::to_string(hours) + ":" + CountDown::FormatClock(x % 3600);
}

std::string CommonFunction::Pointing() {
    // The count changes every half second and repeats every two: at 1.6 seconds, 3.2 is cut to 3,
    // which gives three dots.
    const int n = static_cast<int>(std::floor(2.0 * engine::Time::unscaledTime())) % 4;
    return std::string("...").substr(0, static_cast<std::size_t>(n));
}

// --- files and paths -------------------------------------------------------------------------

std::vector<std::string> CommonFunction::Static_ReadTxtFromStore(const std::string& name) {
    std::string path;
    if (!StorePath("Static_ReadTxtFromStore", name, path)) return {};
    return Static_LoadTxtFromList(path);
}

bool CommonFunction::Static_SaveTxtToStore(const std::string& name, const std::vector<std::string>& lines) {
    std::string path;
    if (!StorePath("Static_SaveTxtToStore", name, path)) return false;
    std::string content;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) content += "\r\n";
        content += lines[i];
    }
    // Written beside the target and renamed over it, so a kill never leaves half a file.
    const std::string temp = path + ".tmp";
    {
        // The inner block closes this stream before the rename, since some platforms refuse to
        // rename a file that is still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << content;
        out.flush();
        // Checked after the flush, so a failed write is noticed while the old target is still in
        // place.
        if (!out) {
            MyDebug::LogError("cannot write " + temp);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        MyDebug::LogError("cannot replace " + path + ": " + ec.message());
        return false;
    }
    return true;
}

std::string CommonFunction::Static_GetFolderByPaht(const std::string& path) {
    // A backslash takes precedence; only without one does the last "//" count, the separator
    // Static_ChangePath writes. "a//b//c" gives "a//b", and a path with neither is returned whole.
    if (const std::size_t i = path.rfind('\\'); i != std::string::npos) return path.substr(0, i);
    if (const std::size_t i = path.rfind("//"); i != std::string::npos) return path.substr(0, i);
    return path;
}

std::string CommonFunction::Static_GetNameByPath(const std::string& path) {
    const std::size_t i = path.rfind('\\');
    return i == std::string::npos ? std::string() : path.substr(i + 1);
}

std::string CommonFunction::Static_WithOutExtension(const std::string& path) {
    const std::size_t i = path.rfind('.');
    return i == std::string::npos ? path : path.substr(0, i);
}

std::string CommonFunction::FileMD5(std::istream& stream) {
    auto md5 = engine::Md5::OfStream(stream);
    // A failed hash is thrown as an exception, not logged, so callers must be ready to catch it.
    if (!md5) throw std::runtime_error("md5file(FileStream fs) fail, error:" + md5.error());
    return *md5;
}

std::int64_t CommonFunction::FileSize(std::istream& stream) {
    const auto here = stream.tellg();
    stream.seekg(0, std::ios::end);
    const auto size = stream.tellg();
    // Puts the read position back, so measuring does not disturb a caller that is part-way through
    // the stream.
    stream.seekg(here);
    return static_cast<std::int64_t>(size);
}

std::string CommonFunction::Static_ChangePath(const std::string& path) {
    std::string s = path;
    // The order matters: everything is brought to single slashes before the last step doubles
    // them. "a\b//c" becomes "a/b/c" and then "a//b//c", and converting that result again leaves
    // it unchanged.
    ReplaceAll(s, "\\", "/");
    ReplaceAll(s, "////", "/");
    ReplaceAll(s, "//", "/");
    ReplaceAll(s, "/", "//");
    return s;
}

void CommonFunction::Static_CreateFolder(const std::string& path) {
    if (!fs::exists(path)) fs::create_directories(path);
}

// Empties the folder, subfolders included, but keeps the folder itself. A path that is not a
// folder is ignored.
void CommonFunction::Static_DeleteFolder(const std::string& path) {
    if (!fs::is_directory(path)) return;
    for (const auto& entry : fs::directory_iterator(path)) fs::remove_all(entry.path());
}

void CommonFunction::Static_MoveFile(const std::string& source, const std::string& target) {
    const fs::path folder = fs::path(target).parent_path();
    if (!folder.empty() && !fs::exists(folder)) fs::create_directories(folder);
    // copy_file without options fails when the target exists, so an older file is removed first.
    if (fs::exists(target)) fs::remove(target);
    fs::copy_file(source, target);
}

std::vector<std::string> CommonFunction::Static_LoadTxtFromList(const std::string& path) {
    std::string content;
    // A file that cannot be opened gives the same empty list as an empty file, with no message.
    if (!ReadFile(path, content)) return {};
    return SplitLines(content);
}
