// CatalogueBuilder: walks the resource root and produces the catalogue texts "Resources"
// and "ResourcesFolder" and the ResourceId constants header. Problems that would break the
// game at run time (unreadable files, duplicate ids, ids that cannot be constants) are
// collected as errors, each naming its file, so the build can fail on them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pipeline/ResourceItemInfo.h"

namespace tools {

struct CatalogueSettings {
    std::string loadMode = "Resources";  // "Resources": built-in resources; any other: packs
    std::string serverUrl;               // written only when not empty
};

class CatalogueBuilder {
public:
    // Reads every file below `root` (hidden files skipped), in path order. False when any
    // error was found; the entries that were fine are kept either way.
    bool Scan(const std::filesystem::path& root);

    const std::vector<ResourceItemInfo>& items() const { return items_; }
    const std::vector<std::string>& errors() const { return errors_; }

    // Line 0 the settings line, then one line per entry; lines joined by "\n".
    std::string ResourcesText(const CatalogueSettings& settings) const;
    // One line per folder that holds entries: id "Abinside_" + folder path with "_" for "/",
    // "ItemName" the folder's ids joined by ",".
    std::string ResourcesFolderText() const;
    // The struct ResourceId with one constant per entry, named and valued by its id.
    std::string ResourceIdHeader() const;

    // Folder id of an entry's folder ("Abinside_DataAsset_Config").
    static std::string FolderId(const ResourceItemInfo& item);
    // A name the generated header can declare: letters, digits, "_" and UTF-8 letters, not
    // starting with a digit, not a keyword, not a reserved "_X" or "__" name.
    static bool IsValidConstantName(std::string_view id);

private:
    std::vector<ResourceItemInfo> items_;
    std::vector<std::string> errors_;
};

}  // namespace tools
