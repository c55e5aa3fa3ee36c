// Pack lines read and written.
#include "game/online/PackInfo.h"

#include <charconv>

#include "game/framework/MyDebug.h"
#include "game/util/CommonFunction.h"

// Converts one parsed key/value line into a pack entry and back into text. The first constructor
// hands the work to the second, which collects conversion messages in a list, and then logs them,
// so both follow the same parsing rules.
PackInfo::PackInfo(const TextMap& line) {
    std::vector<std::string> notes;
    *this = PackInfo(line, notes);
    for (const std::string& note : notes) MyDebug::LogError(note);
}

PackInfo::PackInfo(const TextMap& line, std::vector<std::string>& notes)
    : id(line.Get("id")), md5(line.Get("md5")) {
    if (const std::string* s = line.Find("size")) size = CommonFunction::ConvertLong(*s);
    if (const std::string* v = line.Find("version")) {
        std::uint32_t parsed = 0;
        auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), parsed);
        // The whole text must be a number that fits 32 bits: "12" gives 12, while "12a" stops
        // early and "4294967296" overflows, so both give 0.
        if (!v->empty() && ec == std::errc() && end == v->data() + v->size()) {
            version = parsed;
        } else {
            version = 0;
            if (!v->empty()) notes.push_back("--(⊙︿⊙)--<string>强转<int>失败  string = " + *v);
        }
    }
}

std::string PackInfo::lineInfo() const {
    TextMap map;
    map.Set("id", id);
    map.Set("md5", md5);
    map.Set("size", std::to_string(size));
    map.Set("version", std::to_string(version));
    return CommonFunction::DictionaryToString(map);
}
