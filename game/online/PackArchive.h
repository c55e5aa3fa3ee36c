// PackArchive: a resource pack as it travels, a zip archive (libzip) with "manifest.json"
// at its root. Extract unpacks one into a folder and refuses, before writing anything
// outside it, an archive whose entry names could leave the folder (an absolute path,
// "..", a backslash), that is encrypted, holds too many entries or unpacks to more than
// the limit, or is not a zip archive at all.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/core/Expected.h"

class PackArchive {
  public:
    static constexpr std::int64_t kMaxUnpackedBytes = std::int64_t(1) << 30;  // 1 GiB
    static constexpr std::int64_t kMaxEntries = 20000;

    // Unpacks `zipFile` into `folder` (created; it should be new and empty). Gives up between
    // two reads once `stop` (when given) is set.
    static engine::Expected<void> Extract(const std::string& zipFile, const std::string& folder,
                                          const std::atomic<bool>* stop = nullptr);
};
