// A file's size and MD5, read in blocks so big pictures need no big buffer.
#include "tools/pipeline/FileDigest.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/Md5.h"

namespace tools {

engine::Expected<FileDigest> FileDigest::Of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return engine::Fail("cannot read " + file.string() + ": " + std::strerror(errno));
    FileDigest out;
    auto md5 = engine::Md5::OfStream(in, &out.size);
    if (!md5) return engine::Fail("cannot read " + file.string() + ": " + md5.error());
    out.md5 = std::move(*md5);
    return out;
}

std::string FileDigest::Md5(std::string_view bytes) { return engine::Md5::Of(bytes); }

}  // namespace tools
