// FileDigest: size and lower-case hexadecimal MD5 of a file's bytes (engine::Md5), as the
// catalogue records them in "size" and "version".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Expected.h"

namespace tools {

struct FileDigest {
    std::uintmax_t size = 0;
    std::string md5;  // 32 lower-case hexadecimal digits

    // The digest of a file, or the reason (naming the file) when it cannot be read.
    static engine::Expected<FileDigest> Of(const std::filesystem::path& file);
    // The MD5 of a text's bytes, in the same form.
    static std::string Md5(std::string_view bytes);
};

}  // namespace tools
