// PackBuilder: makes resource packs the way the game's pack mode reads them, for the
// development backend's folder: a zip archive (libzip) with "manifest.json" at its root,
// and the pack's line in the version file "AssetBundleVersion.txt" beside it (its MD5,
// size and version). Testers run it through `stoneridge-devserver --add-pack`; tests
// call it directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Expected.h"

namespace tools {

struct PackFile {
    std::string path;   // entry name in the archive
    std::string bytes;  // its content
};

struct PackLine {
    std::string id, md5;
    std::int64_t size = 0;
    unsigned version = 1;
};

class PackBuilder {
  public:
    static constexpr const char* kVersionFile = "AssetBundleVersion.txt";

    // A file name the packs folder may hold: letters, digits, "_", "-" and ".", not
    // starting with "." (so no folder, no climbing out, no hidden file), at most 128 bytes.
    static bool PlainName(const std::string& name);
    // Why `name` cannot name a pack (not a plain name, or the version file's own), or "".
    static std::string NameError(const std::string& name);

    // Writes the archive with exactly these entries (no manifest is added).
    static engine::Expected<void> WriteZip(const std::string& zipFile,
                                           const std::vector<PackFile>& files);
    // The manifest of a pack holding these resource files (paths below a resource root,
    // "Sprite/UI_LOGO.png": the kind is the first folder, the id the file name without
    // extension with "-" as "_", the load path the path without extension).
    static std::string ManifestFor(const std::string& name,
                                   const std::vector<std::string>& resourcePaths,
                                   const std::vector<std::string>& dependencies = {});

    // Packs every file below `folder` (a resource root) as pack `name` into
    // <root>/packs/<name> and sets its line in <root>/packs/AssetBundleVersion.txt: the
    // version goes up by one when the pack's MD5 changed (a new pack starts at 1). A name
    // or a dependency that is no pack name, or a version in the file that is no number of
    // 0 to 4294967295 (or cannot go up), is refused before anything is written.
    static engine::Expected<PackLine> AddPack(const std::string& root, const std::string& name,
                                              const std::string& folder,
                                              const std::vector<std::string>& dependencies = {});
    // Puts `line` into the version file (replacing the pack's line, or appended); a line
    // whose id is no pack name is refused.
    static engine::Expected<void> SetVersionLine(const std::string& root, const PackLine& line);
    // The line of the pack's archive as it lies in <root>/packs (MD5 and size from the file).
    static engine::Expected<PackLine> LineOf(const std::string& root, const std::string& name,
                                             unsigned version);

    static std::string FormatLine(const PackLine& line);
};

}  // namespace tools
