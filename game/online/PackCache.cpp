// The pack cache on disk.
#include "game/online/PackCache.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/platform/Paths.h"
#include "game/online/LocalPack.h"
#include "game/online/PackArchive.h"
#include "game/online/PackManifest.h"
#include "game/util/CommonFunction.h"
#include "game/resources/TextCase.h"

namespace fs = std::filesystem;

namespace {

// Turns a downloaded archive into a folder per pack and version, and answers from those folders
// afterwards. Install checks the hash, unpacks beside the final place, checks the manifest,
// records the hash and renames the result into place, so a folder under its final name has passed
// every check. Has relies on that and looks for the manifest and, when asked, the recorded hash.
// Open parses the manifest again and builds a LocalPack on the folder.
bool ReadText(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return !in.bad();
}

// Returns "" for a file that cannot be opened or hashed, which Install reports as an unreadable
// download.
std::string Md5Of(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    try {
        return CommonFunction::FileMD5(in);
    } catch (const std::exception&) {
        return {};
    }
}

// Accepts one path part of 1 to 128 characters from a short list. Slash, backslash and colon are
// not on it, so a part cannot hold a separator or a drive letter.
bool NamePart(const std::string& part, bool spaces) {
    if (part.empty() || part.size() > 128 || part == "." || part == "..") return false;
    // unsigned char, because isalnum is undefined for negative values.
    for (unsigned char c : part) {
        const bool plain =
            std::isalnum(c) || c == '_' || c == '-' || c == '.' || (spaces && c == ' ');
        if (!plain) return false;
    }
    return true;
}

}  // namespace

// The leading dot is refused as well, which keeps ".downloads" from being a pack's name. NamePart
// runs first and rejects an empty name, so front() has a character.
bool PackCache::IsSafeName(const std::string& name) {
    return NamePart(name, false) && name.front() != '.';
}

bool PackCache::IsSafeRelativePath(const std::string& path) {
    if (path.empty() || path.size() > 512) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        // On the last part `slash` is npos and substr stops at the end of the string.
        // "art/ui/a.png" is checked as "art", "ui" and "a.png"; "/art", "art//a" and "art/" each
        // yield an empty part and are refused.
        if (!NamePart(path.substr(start, slash - start), true)) return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

std::string PackCache::Root() { return engine::Paths::DataFolder() + "/" + kFolder; }

std::string PackCache::Folder(const std::string& name, unsigned version) {
    return Root() + "/" + name + "/" + std::to_string(version);
}

std::string PackCache::DownloadFile(const std::string& name, unsigned version) {
    // Beside the packs, under a name no pack can have.
    return Root() + "/.downloads/" + name + "-" + std::to_string(version) + ".zip";
}

// An empty `md5` accepts whatever archive the folder came from; otherwise the recorded hash must
// match exactly, and a missing hash file counts as not cached.
bool PackCache::Has(const std::string& name, unsigned version, const std::string& md5) {
    if (!IsSafeName(name)) return false;
    std::error_code ec;
    const fs::path folder = Folder(name, version);
    if (!fs::is_regular_file(folder / PackManifest::kFileName, ec)) return false;
    if (md5.empty()) return true;
    std::string installedFrom;
    return ReadText(folder / kHashFile, installedFrom) && installedFrom == md5;
}

engine::Expected<void> PackCache::Install(const std::string& zipFile, const std::string& name,
                                          unsigned version, const std::string& md5) {
    return Install(zipFile, name, version, md5, Root(), nullptr);
}

// Takes the root as an argument, so this overload does not ask engine::Paths for the data folder.
engine::Expected<void> PackCache::Install(const std::string& zipFile, const std::string& name,
                                          unsigned version, const std::string& md5,
                                          const std::string& root,
                                          const std::atomic<bool>* stop) {
    std::error_code ec;
    // Deletes the archive on every way out, success or failure, so a refused download is not found
    // again. It holds a reference, which is sound because `zipFile` outlives this call.
    struct RemoveArchive {
        const std::string& file;
        ~RemoveArchive() {
            std::error_code ignored;
            fs::remove(file, ignored);
        }
    } removeArchive{zipFile};
    if (!IsSafeName(name))
        return engine::Fail("\"" + name.substr(0, 60) + "\" is not a plain pack name");
    const std::string actual = Md5Of(zipFile);
    if (actual.empty()) return engine::Fail("the downloaded pack cannot be read");
    // With no expected hash the comparison is skipped, but the actual one is still recorded below.
    if (!md5.empty() && actual != md5)
        return engine::Fail("the pack's MD5 " + actual + " differs from the version file's " + md5);

    const fs::path folder = fs::path(root) / name / std::to_string(version);
    // For version 3 this is "3.partial" beside "3", in the same parent folder, so the move at the
    // end is a plain rename.
    const fs::path partial = folder.string() + ".partial";
    // Clears what an interrupted install may have left, so that old files do not mix with the new
    // ones.
    fs::remove_all(partial, ec);
    auto unpacked = PackArchive::Extract(zipFile, partial.string(), stop);
    // From here on each failure goes through this, so no half-made folder stays behind.
    auto fail = [&](const std::string& why) -> engine::Expected<void> {
        std::error_code ignored;
        fs::remove_all(partial, ignored);
        return engine::Fail(why);
    };
    if (!unpacked) return fail(unpacked.error());
    std::string text;
    if (!ReadText(partial / PackManifest::kFileName, text))
        return fail("no manifest.json in the pack");
    auto manifest = PackManifest::Parse(text);
    if (!manifest) return fail("manifest.json: " + manifest.error());
    // Compared with the lower-case form of the requested name: a request for "UI" needs a manifest
    // that says "ui".
    if (manifest->name != ToLowerAscii(name))
        return fail("manifest.json names the pack \"" + manifest->name + "\"");
    {
        // Written inside the partial folder so that the hash and the files it vouches for move
        // into place together.
        std::ofstream hash(partial / kHashFile, std::ios::binary | std::ios::trunc);
        hash << actual;
        if (!hash.flush()) return fail("cannot write the pack's hash");
    }
    // A rename does not replace a folder that has files in it, so the old one goes first. The
    // error code is overwritten by the rename, whose result is the one that decides.
    fs::remove_all(folder, ec);
    fs::rename(partial, folder, ec);
    if (ec) return fail("cannot move the pack into " + folder.string() + ": " + ec.message());
    // Only the installed version stays.
    std::vector<fs::path> older;
    for (const auto& other : fs::directory_iterator(fs::path(root) / name, ec))
        if (other.path() != folder) older.push_back(other.path());
    // Removed after the listing is finished, since changing a folder while iterating over it has
    // unspecified results. A version that cannot be deleted does not fail the install.
    for (const fs::path& p : older) fs::remove_all(p, ec);
    return {};
}

// Reads the manifest from disk on each call and does not compare the hash; a caller who cares
// about it asks Has first.
engine::Expected<std::shared_ptr<LocalPack>> PackCache::Open(const std::string& name,
                                                             unsigned version) {
    if (!IsSafeName(name))
        return engine::Fail("\"" + name.substr(0, 60) + "\" is not a plain pack name");
    const std::string folder = Folder(name, version);
    std::string text;
    if (!ReadText(fs::path(folder) / PackManifest::kFileName, text))
        return engine::Fail("pack " + name + " version " + std::to_string(version) +
                            " is not cached");
    auto manifest = PackManifest::Parse(text);
    if (!manifest) return engine::Fail(folder + "/manifest.json: " + manifest.error());
    return std::make_shared<LocalPack>(folder, std::move(manifest).value());
}
