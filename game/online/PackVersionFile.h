// PackVersionFile: a version file of resource packs, the server's "AssetBundleVersion.txt"
// or the phone's "LocalAssetBundleVersion.txt": line 0 an opaque version line, then one
// pack per line. Reading checks each pack line: one without an id, with an id that could
// leave the data folder, or without a 32-digit MD5 is skipped with one log line, so a
// broken line costs that pack only. Packs are found by id through an index, so reading a
// file and comparing two take time in proportion to their lines; ReadQuietly does the
// reading without writing to the log, for a file read off the main thread.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "game/online/PackInfo.h"

class PackVersionFile {
  public:
    // Lines as read (a final "\r" of each is ignored); `source` names the file in log lines.
    static PackVersionFile Parse(const std::vector<std::string>& lines, const std::string& source);

    // A file read without a line written: the lines Parse would write stay in the result.
    struct Quiet;
    static Quiet ReadQuietly(const std::vector<std::string>& lines, const std::string& source);

    std::string version;  // line 0
    std::vector<PackInfo>
        packs;  // in file order; a later line of an id replaces the earlier in place

    const PackInfo* Find(const std::string& id) const;
    PackInfo* Find(const std::string& id);
    // Replaces the entry of the pack's id in place, or appends it.
    void Set(const PackInfo& pack);
    // Line 0, then every pack's line.
    std::vector<std::string> Lines() const;

    static bool IsMd5(const std::string& text);

  private:
    // id -> position in `packs`; checked at each use, so a list changed by hand is indexed
    // again rather than misread.
    mutable std::unordered_map<std::string, std::size_t> index_;
    std::size_t Position(const std::string& id) const;
};

struct PackVersionFile::Quiet {
    PackVersionFile file;
    std::vector<std::string> warnings;          // for the log's warnings
    std::vector<std::string> conversionErrors;  // for MyDebug's error lines
    // Writes them, on the main thread.
    void WriteNotes() const;
};
