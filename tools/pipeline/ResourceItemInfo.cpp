// Building one catalogue entry from a file. The key order of the line is fixed: "type",
// "id", "path", "loadPath", "size", "version", "AssetBundleName", "atlas".
#include "tools/pipeline/ResourceItemInfo.h"

#include <algorithm>
#include <array>

#include "tools/pipeline/CatalogueLine.h"
#include "tools/pipeline/FileDigest.h"

namespace tools {

// Make turns a file's place below the root into a catalogue entry: folder checks first, then the
// digest, then the names, and last the line written from those fields. A misplaced file is
// therefore refused before its contents are read, and the first failure returns a reason instead
// of a partial entry.
bool ResourceItemInfo::IsKnownType(const std::string& type) {
    static const std::array<const char*, 11> kTypes = {"Font",      "Prefabs",   "Sprite",      "FBX",
                                                       "DataAsset", "TreeGraph", "TextAsset",   "SpriteAtlas",
                                                       "Materials", "UGUIAtlas", "Audio"};
    return std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}

engine::Expected<ResourceItemInfo> ResourceItemInfo::Make(const std::filesystem::path& root,
                                                          const std::filesystem::path& file) {
    const std::filesystem::path relative = file.lexically_relative(root);
    const std::string rel = relative.generic_string();
    // The comparison is purely textual: an absolute file against a relative root gives an empty
    // path, and a file outside the root one starting with "..".
    if (relative.empty() || rel.starts_with(".."))
        return engine::Fail(file.string() + ": not below the resource root " + root.string());
    ResourceItemInfo info;
    info.file = file;
    auto part = relative.begin();
    info.type = part->generic_string();
    if (std::next(part) == relative.end())
        return engine::Fail(file.string() + ": a resource must sit in a kind folder (Sprite/, DataAsset/ ...)");
    if (!IsKnownType(info.type))
        return engine::Fail(file.string() + ": unknown resource kind folder \"" + info.type + "\"");
    info.assetBundleName = relative.parent_path().filename().generic_string();
    if (info.type == "UGUIAtlas") {
        // For UGUIAtlas/a.png the parent is the kind folder itself, which would become the atlas
        // name; UGUIAtlas/Menu/a.png gives "Menu".
        if (relative.parent_path() == relative.begin()->generic_string())
            return engine::Fail(file.string() + ": an atlas sprite must sit in an atlas folder below UGUIAtlas/");
        info.atlas = info.assetBundleName;
    }
    const auto digest = FileDigest::Of(file);
    if (!digest) return engine::Fail(digest.error());
    info.version = digest->md5;
    info.size = std::to_string(digest->size);

    // Only the last extension goes, and only the id loses its hyphens: Sprite/ui/btn-ok.png gives
    // id "btn_ok" but loadPath "Sprite/ui/btn-ok". Folders are not part of the id, so equal file
    // names in different folders share one.
    info.id = relative.stem().generic_string();
    std::replace(info.id.begin(), info.id.end(), '-', '_');
    info.path = "/" + rel;
    const std::string withoutExtension = "/" + (relative.parent_path() / relative.stem()).generic_string();
    info.loadPath = withoutExtension.substr(1);

    // Copies the values as they stand, so a field changed later would no longer match its line.
    info.lineInfo = CatalogueLine()
                        .Add("type", info.type)
                        .Add("id", info.id)
                        .Add("path", info.path)
                        .Add("loadPath", info.loadPath)
                        .Add("size", info.size)
                        .Add("version", info.version)
                        .Add("AssetBundleName", info.assetBundleName)
                        .Add("atlas", info.atlas)
                        .ToString();
    return info;
}

}  // namespace tools
