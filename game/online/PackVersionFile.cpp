// Version files read line by line, each pack line checked on its own.
#include "game/online/PackVersionFile.h"

#include "game/framework/MyDebug.h"
#include "game/online/PackCache.h"
#include "game/util/CommonFunction.h"

// Turns the lines of a version file into a list of packs and back, with lookup by id. ReadQuietly
// parses and collects its messages; Parse does the same and then writes them out. Both Find
// overloads and Set go through Position, which answers from the index while the entry it names
// still matches the list.
bool PackVersionFile::IsMd5(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

PackVersionFile PackVersionFile::Parse(const std::vector<std::string>& lines,
                                       const std::string& source) {
    Quiet read = ReadQuietly(lines, source);
    read.WriteNotes();
    return std::move(read.file);
}

// Warnings come first and conversion errors after them, so the log need not follow the order of
// the lines.
void PackVersionFile::Quiet::WriteNotes() const {
    for (const std::string& w : warnings) MyDebug::LogWarning(w);
    for (const std::string& e : conversionErrors) MyDebug::LogError(e);
}

PackVersionFile::Quiet PackVersionFile::ReadQuietly(const std::vector<std::string>& lines,
                                                    const std::string& source) {
    Quiet read;
    PackVersionFile& file = read.file;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (i == 0) {
            file.version = line;
            continue;
        }
        if (line.find_first_not_of(" \t") == std::string::npos) continue;  // a blank line
        const TextMap map = CommonFunction::StringToDictionary(line);
        const auto skip = [&](const std::string& why) {
            read.warnings.push_back("version file " + source + " line " + std::to_string(i) +
                                    ": " + why + "; skipped: " + line.substr(0, 120));
        };
        // A version that does not parse does not drop the pack: it becomes 0 with a note, and only
        // the checks below decide on skipping.
        const PackInfo pack(map, read.conversionErrors);
        if (pack.id.empty()) {
            skip("no pack id");
        } else if (!PackCache::IsSafeName(pack.id)) {
            skip("the pack id \"" + pack.id.substr(0, 60) + "\" is not a plain name");
        } else if (!IsMd5(pack.md5)) {
            skip("no 32-digit MD5");
        } else {
            file.Set(pack);
        }
    }
    return read;
}

std::size_t PackVersionFile::Position(const std::string& id) const {
    auto it = index_.find(id);
    if (it != index_.end() && it->second < packs.size() && packs[it->second].id == id)
        return it->second;
    // While index and list have the same size, a new id costs one failed lookup and no rebuild,
    // which keeps reading a long file linear.
    if (index_.size() != packs.size() || it != index_.end()) {
        // The list changed behind the index (or the index is new): index it again.
        index_.clear();
        // try_emplace keeps the first position of an id that occurs twice in the list.
        for (std::size_t i = 0; i < packs.size(); ++i) index_.try_emplace(packs[i].id, i);
        it = index_.find(id);
        if (it != index_.end()) return it->second;
    }
    return packs.size();
}

const PackInfo* PackVersionFile::Find(const std::string& id) const {
    const std::size_t at = Position(id);
    return at < packs.size() ? &packs[at] : nullptr;
}

PackInfo* PackVersionFile::Find(const std::string& id) {
    const std::size_t at = Position(id);
    return at < packs.size() ? &packs[at] : nullptr;
}

void PackVersionFile::Set(const PackInfo& pack) {
    if (PackInfo* existing = Find(pack.id)) {
        *existing = pack;
        return;
    }
    // Recorded before the push, when size() is still the position the new entry will get. The push
    // may move the list, so pointers from an earlier Find must not be kept across it.
    index_[pack.id] = packs.size();
    packs.push_back(pack);
}

std::vector<std::string> PackVersionFile::Lines() const {
    std::vector<std::string> lines{version};
    for (const PackInfo& p : packs) lines.push_back(p.lineInfo());
    return lines;
}
