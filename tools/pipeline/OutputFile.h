// OutputFile: how the catalogue tool writes the files the build depends on (the catalogue
// texts and the ResourceId header): beside the target first, then renamed over it, so a
// build killed mid-write leaves the previous file whole, older than its inputs, and the
// next build writes it again.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Expected.h"

namespace tools {

class OutputFile {
public:
    // Replaces `file` with `text` (creating its folder) unless it already holds exactly
    // that, so an unchanged catalogue rebuilds nothing. The text goes to "<file>.partial"
    // and is renamed over `file`; on failure the partial file is removed, `file` is left as
    // it was, and the reason names the file.
    static engine::Expected<void> WriteIfChanged(const std::filesystem::path& file, const std::string& text);
};

}  // namespace tools
