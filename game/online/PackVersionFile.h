// PackVersionFile: a version file of resource packs, the server's "AssetBundleVersion.txt"
// or the phone's "LocalAssetBundleVersion.txt": line 0 an opaque version line, then one
// pack per line. Reading checks each pack line: one without an id, with an id that could
// leave the data folder, or without a 32-digit MD5 is skipped with one log line, so a
// broken line costs that pack only.
#pragma once

#include <string>
#include <vector>

#include "game/online/PackInfo.h"

class PackVersionFile {
  public:
    // Lines as read (a final "\r" of each is ignored); `source` names the file in log lines.
    static PackVersionFile Parse(const std::vector<std::string>& lines, const std::string& source);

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
};
