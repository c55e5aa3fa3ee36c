// LevelFile: level descriptions as files of the content folder, for the level editor.
// Writes a CityInfo in the layout of the shipped levels (one entry a line, ", " and ": "
// between items) and, given the file it was read from, keeps the spelling of every entry
// and number the edit did not touch ("4.0" stays "4.0"), so a diff shows only the edit.
// Saving is atomic: a hidden temporary file beside the target, then a rename. The level-path
// table (DataAsset/Excel/LevelPath.json) is read and extended here too.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Expected.h"
#include "game/battle/CityInfo.h"

class LevelFile {
  public:
    // A level-path row as the editor lists it.
    struct Row {
        int id = 0;
        std::string path;  // "Level_3.asset"
    };

    // The description's text; `original` (the document it was read from, or null) lends
    // its spelling to unchanged entries and numbers.
    static std::string Write(const CityInfo& city, const nlohmann::ordered_json* original);
    // Reads a description file: its record and its document (the spelling for Write).
    static engine::Expected<std::shared_ptr<CityInfo>> Read(const std::string& file, const std::string& name,
                                                            nlohmann::ordered_json* document = nullptr);
    // Writes `text` to `file` through a temporary file and a rename: a failure leaves
    // the previous file whole. The folder must exist. The temporary file is hidden
    // (TemporaryFor), and what an earlier save left there is removed first.
    static engine::Expected<void> WriteAtomically(const std::string& file, const std::string& text);
    // The temporary file of a save of `file` by process `pid`: ".<name>.saving-<pid>"
    // beside it, a name every content scan skips.
    static std::string TemporaryFor(const std::string& file, long pid);
    // Removes the temporary files in `folder` that saves of processes no longer running
    // left (a kill during the write); the number removed.
    static int RemoveLeftovers(const std::string& folder);
    static constexpr const char* kTemporaryMark = ".saving-";

    // The folder of level descriptions and the level-path table below a content folder.
    static std::string LevelFolder(const std::string& content);
    static std::string LevelPathFile(const std::string& content);
    // The rows of the level-path table's first sheet, in its order (a later row with an
    // id already seen replaces the earlier in its place, as the game's table does).
    static engine::Expected<std::vector<Row>> ReadLevelPath(const std::string& content);
    // Appends a row to the table file (its layout kept); fails when the id is taken.
    static engine::Expected<void> AddLevelPathRow(const std::string& content, const Row& row);
};
