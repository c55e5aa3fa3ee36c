// Zip archives unpacked through libzip, each entry checked before it is written. Entries
// are read into regular files only: nothing in an archive becomes a link.
#include "game/online/PackArchive.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "game/online/PackCache.h"

namespace fs = std::filesystem;

// Works in two passes over the same entry order. The first reads the metadata alone and refuses
// the archive on a bad name, encryption or too large a declared size, with the disk still
// untouched. The second makes the folders and streams each file through one 64 KiB buffer,
// counting the bytes really read and looking at `stop` before each read. A failure in the second
// pass leaves what was written so far in `folder`; PackCache::Install removes it.
engine::Expected<void> PackArchive::Extract(const std::string& zipFile, const std::string& folder,
                                            const std::atomic<bool>* stop) {
    int code = 0;
    std::unique_ptr<zip_t, void (*)(zip_t*)> archive(
        zip_open(zipFile.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code), [](zip_t* z) {
            // zip_discard closes the archive without writing anything back to the file.
            if (z) zip_discard(z);
        });
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        // Copied into a string before zip_error_fini, because the text belongs to the error
        // object.
        std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        return engine::Fail("not a readable zip archive: " + reason);
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || count > kMaxEntries)
        return engine::Fail("too many entries: " + std::to_string(count));

    // Every name is checked before anything is written.
    std::vector<std::string> names;
    // Sum over the whole archive: with two entries of 600 MiB the second brings it to 1200 MiB,
    // above the 1024 MiB limit, and the archive is refused before the folder is made.
    std::int64_t declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME))
            return engine::Fail("entry " + std::to_string(i) + " cannot be read");
        std::string name = st.name;
        // Zip marks a directory by a trailing slash. It is cut off for the check, since
        // IsSafeRelativePath refuses an empty last part: "art/" is checked as "art", while a bare
        // "/" becomes empty and is refused.
        const bool directory = !name.empty() && name.back() == '/';
        const std::string path = directory ? name.substr(0, name.size() - 1) : name;
        if (!PackCache::IsSafeRelativePath(path))
            return engine::Fail("entry \"" + name.substr(0, 80) +
                                "\" would leave the pack's folder");
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return engine::Fail("entry \"" + name.substr(0, 80) + "\" is encrypted");
        if (st.valid & ZIP_STAT_SIZE) declared += static_cast<std::int64_t>(st.size);
        if (declared > kMaxUnpackedBytes)
            return engine::Fail("unpacks to more than " + std::to_string(kMaxUnpackedBytes) +
                                " bytes");
        // Kept with its slash and at the entry's own index, which the second pass relies on. An
        // empty name was refused above, so name.back() there has a character to read.
        names.push_back(std::move(name));
    }

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return engine::Fail("cannot make " + folder + ": " + ec.message());
    // Counts across all entries, not per file, so many small files meet the same limit as one big
    // one.
    std::int64_t written = 0;
    std::vector<char> buffer(64 * 1024);
    for (zip_int64_t i = 0; i < count; ++i) {
        const std::string& name = names[static_cast<std::size_t>(i)];
        const fs::path target = fs::path(folder) / name;
        if (name.back() == '/') {
            fs::create_directories(target, ec);
            if (ec) return engine::Fail("cannot make " + target.string() + ": " + ec.message());
            continue;
        }
        // An archive may list "art/a.png" without an entry for "art/", so the parent is made here
        // as well.
        fs::create_directories(target.parent_path(), ec);
        if (ec)
            return engine::Fail("cannot make " + target.parent_path().string() + ": " +
                                ec.message());
        // Declared after `archive`, so on every return the entry is closed before the archive it
        // reads from is discarded.
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(
            zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0), &zip_fclose);
        if (!entry) return engine::Fail("entry \"" + name + "\": " + zip_strerror(archive.get()));
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out) return engine::Fail("cannot write " + target.string());
        while (true) {
            // Relaxed order is enough because the flag carries no other data; a stop is noticed
            // after at most one buffer of work.
            if (stop && stop->load(std::memory_order_relaxed))
                return engine::Fail("unpacking stopped: the game is closing");
            const zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
            if (n < 0) return engine::Fail("entry \"" + name + "\" is damaged");
            if (n == 0) break;
            // The sizes an archive declares are not trusted: what is written is counted.
            written += n;
            if (written > kMaxUnpackedBytes)
                return engine::Fail("unpacks to more than " + std::to_string(kMaxUnpackedBytes) +
                                    " bytes");
            out.write(buffer.data(), n);
        }
        // Flushed before the test so that an error in data still buffered, such as a full disk, is
        // reported instead of being lost when the stream closes.
        out.flush();
        if (!out) return engine::Fail("cannot write " + target.string());
    }
    return {};
}
