// PackCache: the resource packs on the phone, by name and version, in the data folder:
// <data folder>/Packs/<name>/<version>/ holds the unpacked pack with its manifest and the
// MD5 of the archive it came from. A pack is installed whole or not at all (unpacked
// beside its place and renamed into it), older versions of it are removed, and only plain
// names reach the file system.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Expected.h"

class LocalPack;

class PackCache {
  public:
    static constexpr const char* kFolder = "Packs";
    static constexpr const char* kHashFile = ".md5";

    // <data folder>/Packs
    static std::string Root();
    static std::string Folder(const std::string& name, unsigned version);
    // Where a download of the pack's archive is written before it is installed.
    static std::string DownloadFile(const std::string& name, unsigned version);

    // True when the pack is cached at that version and, with an MD5 given, came from an
    // archive of that MD5.
    static bool Has(const std::string& name, unsigned version, const std::string& md5 = {});
    // Checks the archive against `md5` (when given), unpacks it, checks its manifest names
    // the pack, and puts it in place of every cached version of the pack. The archive is
    // removed either way.
    static engine::Expected<void> Install(const std::string& zipFile, const std::string& name,
                                          unsigned version, const std::string& md5);
    // The same below `root` (what Root() gives), for the background thread: it reads no
    // setting of the process, and gives up, removing what it unpacked, once `stop` is set.
    static engine::Expected<void> Install(const std::string& zipFile, const std::string& name,
                                          unsigned version, const std::string& md5,
                                          const std::string& root,
                                          const std::atomic<bool>* stop);
    // The cached pack, read from its manifest.
    static engine::Expected<std::shared_ptr<LocalPack>> Open(const std::string& name,
                                                             unsigned version);

    // A pack name that can be a folder name: letters, digits, "_", "-" and "." (not first),
    // at most 128 characters. Never a path separator, "..", or an absolute path.
    static bool IsSafeName(const std::string& name);
    // A relative path of such names joined by "/" (spaces allowed inside names).
    static bool IsSafeRelativePath(const std::string& path);
};
