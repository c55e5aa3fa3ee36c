// OutputFile: how the catalogue tool writes the files the build depends on (the catalogue
// texts and the ResourceId header).
#pragma once

#include <filesystem>
#include <string>

namespace tools {

class OutputFile {
public:
    // Writes `text` to `file` (creating its folder) unless the file already holds exactly
    // that, so an unchanged catalogue rebuilds nothing. False, with a line on stderr, when
    // it cannot be written.
    static bool WriteIfChanged(const std::filesystem::path& file, const std::string& text);
};

}  // namespace tools
