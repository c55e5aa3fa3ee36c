// PackInfo: one pack line of a version file: the pack's id, its content hash (MD5 of the
// pack file, 32 lower-case hexadecimal digits), its size in bytes and its version number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/resources/TextMap.h"

class PackInfo {
  public:
    PackInfo() = default;
    // From a parsed line: a missing id or md5 gives "", a missing size or version 1; a
    // size that does not parse counts 0, a version that does not parse 0 with a log line.
    explicit PackInfo(const TextMap& line);
    // The same, with the conversion's log line appended to `notes` instead of written (for
    // a line read off the main thread).
    PackInfo(const TextMap& line, std::vector<std::string>& notes);

    std::string id;
    std::string md5;
    std::int64_t size = 1;
    std::uint32_t version = 1;

    // The line with its keys in the order id, md5, size, version.
    std::string lineInfo() const;
};
