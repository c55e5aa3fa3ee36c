// ResourceItemInfo: what the catalogue knows of one content file below the resource root
// (content/Resources): its id, kind, paths, size, MD5, pack name and atlas, and the
// catalogue line that carries them.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Expected.h"

namespace tools {

class ResourceItemInfo {
public:
    // Describes `file`, which must lie below `root`; the reason, naming the file, when it
    // cannot be read or does not sit in a folder of a known kind.
    static engine::Expected<ResourceItemInfo> Make(const std::filesystem::path& root, const std::filesystem::path& file);

    // True for the kind names a first folder below the root may carry.
    static bool IsKnownType(const std::string& type);

    std::string id;               // file name without extension, "-" replaced by "_"
    std::string version;          // lower-case hexadecimal MD5 of the file
    std::string size;             // file length in bytes, decimal
    std::string path;             // "/" + path below the root, with extension
    std::string loadPath;         // path without extension and without its first character
    std::string assetBundleName;  // name of the file's folder
    std::string type;             // first folder below the root ("UGUIAtlas" for atlas sprites)
    std::string atlas;            // the atlas folder for UGUIAtlas files, else empty
    std::string lineInfo;         // the catalogue line, keys in the writer's order
    std::filesystem::path file;   // the file itself (for messages)
};

}  // namespace tools
