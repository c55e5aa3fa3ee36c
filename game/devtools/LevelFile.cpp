// Level files: writing in the shipped layout, reading, atomic saving, the level-path table.
#include "game/devtools/LevelFile.h"

#include <charconv>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

#include "engine/core/JsonText.h"
#include "game/framework/MyDebug.h"

using nlohmann::ordered_json;

namespace {

// One line of a level file: {"a": 1, "b": [0, 0, 1]}.
std::string Inline(const ordered_json& v) {
    // Objects and arrays are written by recursion, because dump() itself offers either no spaces
    // at all or one element per line, and the files use neither. An empty object gives {} and an
    // empty array [].
    if (v.is_object()) {
        std::string out = "{";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ", ";
            first = false;
            // The key goes through dump() too, which adds the quotes and escapes what JSON needs
            // escaped.
            out += ordered_json(it.key()).dump() + ": " + Inline(it.value());
        }
        return out + "}";
    }
    if (v.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + Inline(v[i]);
        return out + "]";
    }
    // A byte that is not UTF-8 is written as the replacement character; the default handler would
    // throw in the middle of a save.
    return v.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// A float as the files spell a new number: whole values without a fraction, others by
// the shortest text that reads back as the same float ("3.3", not 3.2999999523).
ordered_json Number(float f) {
    // The bound keeps the value well inside long long before the cast. 3.0f becomes the integer 3
    // and is written "3".
    if (std::isfinite(f) && std::floor(f) == f && std::fabs(f) < 1e9f) return static_cast<long long>(f);
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, f);
    // Reading the short text back as a double is what keeps it short: 3.3f gives "3.3" and then
    // the double 3.3, while a direct cast to double would be written with the float's rounding
    // error.
    return std::strtod(std::string(buffer, r.ptr).c_str(), nullptr);
}

// A float field of the robots, which the shipped files always spell with a fraction.
ordered_json Fraction(float f) {
    // The value stays a double even when it is whole: 2.0f gives "2", reads back as 2.0, and JSON
    // writes a double with its fraction, "2.0". Number would make it the integer 2.
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, f);
    return std::strtod(std::string(buffer, r.ptr).c_str(), nullptr);
}

ordered_json Vector(const glm::vec3& v) { return ordered_json::array({Number(v.x), Number(v.y), Number(v.z)}); }

// Numbers are compared as floats, the precision a position has in the game, so 3 equals 3.0 and
// 3.2999999523 equals 3.3. That is how a value that went through the editor unchanged is
// recognised although its spelling differs.
bool SameNumber(const ordered_json& a, const ordered_json& b) {
    if (!a.is_number() || !b.is_number()) return a == b;
    return static_cast<float>(a.get<double>()) == static_cast<float>(b.get<double>());
}

// The order of an object's keys does not count. Equal sizes together with every key of `a` being
// in `b` mean that both have the same keys.
bool Same(const ordered_json& a, const ordered_json& b) {
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !Same(it.value(), b.at(it.key()))) return false;
        return true;
    }
    return SameNumber(a, b);
}

// The fresh entry with each field that equals the original's spelled as the original.
ordered_json Borrow(const ordered_json& fresh, const ordered_json& original) {
    // The result has the keys of `fresh` in their order; a key found only in the original is
    // dropped. An original that is not an object has nothing to lend.
    if (!original.is_object()) return fresh;
    ordered_json out = ordered_json::object();
    for (auto it = fresh.begin(); it != fresh.end(); ++it) {
        const auto o = original.find(it.key());
        if (o == original.end()) {
            out[it.key()] = it.value();
        } else if (it.value().is_array() && o->is_array() && it.value().size() == o->size()) {
            // A moved position keeps the spelling of the coordinates that did not move.
            ordered_json list = ordered_json::array();
            // Coordinates pair by index, which the equal lengths tested above allow. With [1.0, 0,
            // 2.50] in the file and X moved to 4, the result is [4, 0, 2.5], the last two being
            // the original's own values.
            for (std::size_t i = 0; i < o->size(); ++i)
                list.push_back(Same(it.value()[i], (*o)[i]) ? (*o)[i] : it.value()[i]);
            out[it.key()] = list;
        } else {
            out[it.key()] = Same(it.value(), *o) ? *o : it.value();
        }
    }
    return out;
}

// Entries of a list: an entry equal to an unused original entry is that entry; else the
// original at the same key (`sameKey` picks it) lends the spelling of its equal fields.
template <class SameKey>
std::vector<ordered_json> Spell(const std::vector<ordered_json>& fresh, const ordered_json* originals, SameKey sameKey) {
    // Works in two passes, and the exact matches must all be made first. Say the file has
    // obstacles A, B, C and A was deleted: B and C find their own entries in the first pass and
    // come back unchanged. Pairing by place at once would set B against A and C against B. Marking
    // entries as used keeps two equal fresh entries from claiming the same original.
    std::vector<ordered_json> out;
    std::set<std::size_t> used;
    // No original, or one that is not a list, counts as zero entries, so both searches find
    // nothing and the fresh entries go out in their new spelling.
    const std::size_t count = originals && originals->is_array() ? originals->size() : 0;
    std::vector<int> match(fresh.size(), -1);
    for (std::size_t i = 0; i < fresh.size(); ++i)
        for (std::size_t k = 0; k < count; ++k)
            if (!used.count(k) && Same(fresh[i], (*originals)[k])) {
                match[i] = static_cast<int>(k);
                used.insert(k);
                break;
            }
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        if (match[i] >= 0) {
            out.push_back((*originals)[static_cast<std::size_t>(match[i])]);
            continue;
        }
        ordered_json entry = fresh[i];
        for (std::size_t k = 0; k < count; ++k)
            if (!used.count(k) && sameKey(i, fresh[i], (*originals)[k], k)) {
                entry = Borrow(fresh[i], (*originals)[k]);
                used.insert(k);
                break;
            }
        out.push_back(std::move(entry));
    }
    return out;
}

// `last` leaves out the comma after the list, as JSON allows none before the closing brace. An
// empty list stays on one line as [].
void List(std::string& out, const char* name, const std::vector<ordered_json>& entries, bool last) {
    out += "  \"" + std::string(name) + "\": [";
    if (entries.empty()) {
        out += "]";
    } else {
        out += "\n";
        for (std::size_t i = 0; i < entries.size(); ++i)
            out += "    " + Inline(entries[i]) + (i + 1 < entries.size() ? ",\n" : "\n");
        out += "  ]";
    }
    out += last ? "\n" : ",\n";
}

// A missing document, a missing key and a value that is not a list all give null, which Spell
// takes as "no originals". The pointer refers into `doc`, which must outlive its use.
const ordered_json* Member(const ordered_json* doc, const char* name) {
    if (!doc || !doc->is_object()) return nullptr;
    const auto it = doc->find(name);
    return it != doc->end() && it->is_array() ? &*it : nullptr;
}

engine::Expected<std::string> ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return engine::Fail("cannot read " + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Builds fresh entries from the city and lets Spell give back the original's spelling where
// nothing changed, so a small edit changes few lines of the file. The three lists make up the
// whole output: another top-level key of `original` is not carried over. List entries of the city
// must not be null.
std::string LevelFile::Write(const CityInfo& city, const ordered_json* original) {
    std::vector<ordered_json> buildings;
    for (const auto& b : city.m_Buildings)
        buildings.push_back({{"team", b->team},
                             {"type", b->type},
                             {"id", b->id},
                             {"startScore", b->startScore},
                             {"maxScore", b->maxScore},
                             {"isMystery", b->isMystery},
                             {"isFlying", b->isFlying},
                             {"m_Pos", Vector(b->m_Pos)}});
    std::vector<ordered_json> robots;
    for (const auto& r : city.m_Robots) {
        ordered_json actions = ordered_json::array();
        for (const BotActionsInfo& a : r->botActions)
            actions.push_back({{"actionType", a.actionType},
                               {"waitTime", Fraction(a.waitTime)},
                               {"fromBuildingID", a.fromBuildingID},
                               {"toBuildingID", a.toBuildingID}});
        robots.push_back({{"team", r->team},
                          {"minDecisionMakingTime", Fraction(r->minDecisionMakingTime)},
                          {"maxDecisionMakingTime", Fraction(r->maxDecisionMakingTime)},
                          {"allowTakeover", r->allowTakeover},
                          {"botActions", actions}});
    }
    std::vector<ordered_json> obstacles;
    for (const auto& o : city.m_Obstacles)
        obstacles.push_back({{"obstacles_pos", Vector(o->obstacles_pos)},
                             {"obstacles_rot", Vector(o->obstacles_rot)},
                             {"obstacles_scale", Vector(o->obstacles_scale)}});

    // Buildings pair with the original of the same id, robots and obstacles with the one
    // in the same place.
    const auto byId = [](std::size_t, const ordered_json& a, const ordered_json& b, std::size_t) {
        // Only the original is tested for "id", since it comes from a file; the fresh entry was
        // built above and has one.
        return b.is_object() && b.contains("id") && SameNumber(a.at("id"), b.at("id"));
    };
    const auto byPlace = [](std::size_t i, const ordered_json&, const ordered_json&, std::size_t k) { return i == k; };
    std::string out = "{\n";
    List(out, "m_Buildings", Spell(buildings, Member(original, "m_Buildings"), byId), false);
    List(out, "m_Robots", Spell(robots, Member(original, "m_Robots"), byPlace), false);
    List(out, "m_Obstacles", Spell(obstacles, Member(original, "m_Obstacles"), byPlace), true);
    return out + "}\n";
}

// `document` is filled only when both parses and CityInfo::FromJson have succeeded, so after a
// failure the caller's earlier document is still whole.
engine::Expected<std::shared_ptr<CityInfo>> LevelFile::Read(const std::string& file, const std::string& name,
                                                            ordered_json* document) {
    const auto text = ReadText(file);
    if (!text) return engine::Fail(text.error());
    // Read twice from the text: the ordered document keeps the file's spelling for the
    // editor's write-back, the plain one feeds the level reader.
    auto doc = engine::JsonText::ParseOrdered(*text, /*comments=*/true);
    if (!doc) return engine::Fail("the level file " + file + " is not JSON: " + doc.error());
    const auto plain = engine::JsonText::Parse(*text, /*comments=*/true);
    if (!plain) return engine::Fail("the level file " + file + " is not JSON: " + plain.error());
    auto city = CityInfo::FromJson(*plain, name);
    if (!city) return engine::Fail(city.error());
    if (document) *document = std::move(*doc);
    return *city;
}

// The temporary file lies in the target's own folder because a rename cannot cross file systems.
// RemoveLeftovers takes this name apart again to find the process id, so the two must change
// together.
std::string LevelFile::TemporaryFor(const std::string& file, long pid) {
    const std::filesystem::path target(file);
    return (target.parent_path() / ("." + target.filename().string() + kTemporaryMark + std::to_string(pid))).string();
}

// Looks at the folder itself, not its subfolders, and returns how many files it removed. The
// process id in a name decides: signal 0 sends nothing and just tests for the process, and any
// error but ESRCH, such as a lack of permission, counts as still running. A file under this
// process's own id is removed, so no save of its own may be under way.
int LevelFile::RemoveLeftovers(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Ours: ".<file>.saving-<pid>"; an older editor's: "<file>.tmp<pid>".
        std::size_t digits = std::string::npos;
        if (name.starts_with(".")) {
            if (const auto at = name.rfind(kTemporaryMark); at != std::string::npos) digits = at + std::strlen(kTemporaryMark);
        } else if (const auto at = name.rfind(".asset.tmp"); at != std::string::npos) {
            // 10 is the length of ".asset.tmp" and 9 that of ".json.tmp", so `digits` points at
            // the first character after the mark.
            digits = at + 10;
        } else if (const auto json = name.rfind(".json.tmp"); json != std::string::npos) {
            digits = json + 9;
        }
        if (digits == std::string::npos || digits >= name.size()) continue;
        long pid = 0;
        const auto [end, parsed] = std::from_chars(name.data() + digits, name.data() + name.size(), pid);
        // The rest of the name must be a positive number to its end; "a.json.tmp12" qualifies,
        // "a.json.tmp12b" is somebody's file and stays.
        if (parsed != std::errc() || end != name.data() + name.size() || pid <= 0) continue;
        // A save of a process still running is under way, not left over.
        if (pid != static_cast<long>(getpid()) && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
        // Has its own error variable: a failed removal stored in `ec` would end the loop and leave
        // the remaining files unchecked.
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) {
            ++removed;
            MyDebug::LogWarning("LevelFile: removed " + it->path().string() + ", left by a save that did not finish");
        }
    }
    return removed;
}

engine::Expected<void> LevelFile::WriteAtomically(const std::string& file, const std::string& text) {
    // The temporary file is hidden, so no content scan (the catalogue, the build's file
    // list) takes a save under way, or one a kill left, for a resource.
    const std::string folder = std::filesystem::path(file).parent_path().string();
    // Must run before the temporary file is made, since it removes files carrying this process's
    // id. A bare file name has an empty parent path, which stands for the current folder.
    RemoveLeftovers(folder.empty() ? "." : folder);
    const std::string temp = TemporaryFor(file, static_cast<long>(getpid()));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return engine::Fail("cannot write " + temp);
        out << text;
        // Buffered text may not reach the file until the flush, so the stream is tested after it;
        // otherwise a full disk could go unnoticed and a cut-off file would replace the good one.
        // The enclosing block closes the stream before the rename.
        out.flush();
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            return engine::Fail("cannot write " + temp + " (is the disk full?)");
        }
    }
    std::error_code ec;
    // The rename swaps the whole file in one step, so a reader finds either the old text or the
    // new one. When it fails the old file is untouched and the temporary one is removed.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::remove(temp.c_str());
        return engine::Fail("cannot replace " + file + ": " + ec.message());
    }
    return {};
}

std::string LevelFile::LevelFolder(const std::string& content) {
    return (std::filesystem::path(content) / "DataAsset" / "Level").string();
}

std::string LevelFile::LevelPathFile(const std::string& content) {
    return (std::filesystem::path(content) / "DataAsset" / "Excel" / "LevelPath.json").string();
}

// One malformed row refuses the whole table instead of being skipped.
engine::Expected<std::vector<LevelFile::Row>> LevelFile::ReadLevelPath(const std::string& content) {
    const std::string file = LevelPathFile(content);
    const auto text = ReadText(file);
    if (!text) return engine::Fail(text.error());
    const auto parsed = engine::JsonText::ParseOrdered(*text, /*comments=*/true);
    if (!parsed) return engine::Fail("the level-path table " + file + " is not JSON: " + parsed.error());
    const ordered_json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("m_sheet1") || !doc["m_sheet1"].is_array())
        return engine::Fail("the level-path table " + file + " has no sheet \"m_sheet1\"");
    std::vector<Row> rows;
    for (const auto& entry : doc["m_sheet1"]) {
        if (!entry.is_object() || !entry.contains("m_Id") || !entry["m_Id"].is_number_integer() ||
            !entry.contains("m_Path") || !entry["m_Path"].is_string())
            return engine::Fail("the level-path table " + file + " has a row without a whole m_Id and a text m_Path: " +
                                entry.dump());
        Row row{entry["m_Id"].get<int>(), entry["m_Path"].get<std::string>()};
        // For a repeated id the later path wins but the row keeps its first place: ids 1, 2, 1
        // give two rows, 1 with the third entry's path and then 2.
        bool replaced = false;
        for (Row& seen : rows)
            if (seen.id == row.id) {
                seen.path = row.path;
                replaced = true;
            }
        if (!replaced) rows.push_back(row);
    }
    return rows;
}

engine::Expected<void> LevelFile::AddLevelPathRow(const std::string& content, const Row& row) {
    const std::string file = LevelPathFile(content);
    const auto text = ReadText(file);
    if (!text) return engine::Fail(text.error());
    auto parsed = engine::JsonText::ParseOrdered(*text, /*comments=*/true);
    if (!parsed) return engine::Fail("the level-path table " + file + " is not JSON: " + parsed.error());
    ordered_json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("m_sheet1") || !doc["m_sheet1"].is_array())
        return engine::Fail("the level-path table " + file + " has no sheet \"m_sheet1\"");
    // Refuses an id already present, because ReadLevelPath would let the new row take over the
    // existing level's path. Rows without a whole m_Id are passed over here.
    for (const auto& entry : doc["m_sheet1"])
        if (entry.is_object() && entry.contains("m_Id") && entry["m_Id"].is_number_integer() &&
            entry["m_Id"].get<int>() == row.id)
            return engine::Fail("the level-path table already has level " + std::to_string(row.id));
    doc["m_sheet1"].push_back({{"m_Id", row.id}, {"m_Path", row.path}});
    // The table is written out whole from the ordered document, so the existing rows keep their
    // order and any further keys they have.
    return WriteAtomically(file, doc.dump(2, ' ', false) + "\n");
}
