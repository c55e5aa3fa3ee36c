// Pack archives and version files for the development backend.
#include "tools/devserver/PackBuilder.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/pipeline/FileDigest.h"

namespace fs = std::filesystem;

namespace tools {
namespace {

constexpr time_t kFixedTime = 315532800;  // 1980-01-01, the first date a zip can hold

// A file that is missing or cannot be opened gives an empty vector, not an error. Blank lines stay
// in, so an index here is the line's position in the file, and callers count on index 0 being the
// header.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary, so a CRLF ending leaves its '\r' on the line; dropped
        // here, both kinds of line ending read the same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The value of `key` in a line {{id = x},{md5 = y},...}, or "".
std::string ValueOf(const std::string& line, const std::string& key) {
    // The opening brace is part of the search, so a key matches only as a whole. In "{{id =
    // a},{md5 = b}}" the key "id" is found at 1, its value starts at 7 and ends before the '}' at
    // 8, which gives "a".
    const std::string open = "{" + key + " = ";
    const std::size_t at = line.find(open);
    if (at == std::string::npos) return {};
    const std::size_t start = at + open.size();
    const std::size_t end = line.find('}', start);
    // Without a closing brace the rest of the line is the value.
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A pack line's version: absent counts as 1, as the game reads it; anything but a decimal
// number that fits the game's 32-bit version is refused, naming the file and the pack.
engine::Expected<unsigned> VersionOf(const std::string& line, const fs::path& file) {
    const std::string text = ValueOf(line, "version");
    if (text.empty()) return 1u;
    std::uint32_t version = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), version);
    // Both checks are needed: "4294967296" sets ec because it overflows, while "12a" parses as 12
    // without an error and is caught only because end stops before the 'a'.
    if (ec != std::errc() || end != text.data() + text.size())
        return engine::Fail(file.string() + ": the version of pack " + ValueOf(line, "id") + " is \"" +
                            text.substr(0, 40) + "\", not a number from 0 to 4294967295");
    return version;
}

}  // namespace

// No separator passes, and a leading dot is refused, so "..", hidden names and paths into other
// folders all fail. A name that passes can be appended to the packs folder and stays directly
// inside it; the server's /packs/ route tests names with this too.
bool PackBuilder::PlainName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// Returns an empty string when the name can be used, otherwise the reason. The version file's name
// is compared in lower case, since on a file system that ignores case a pack differing only in
// case would overwrite it.
std::string PackBuilder::NameError(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string version = kVersionFile;
    std::transform(version.begin(), version.end(), version.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == version) return std::string("pack name \"") + name + "\" is the version file's own name";
    if (!PlainName(name))
        return "pack name \"" + name.substr(0, 200) +
               "\" is not a plain file name (letters, digits, '_', '-' and '.', not first, at most 128)";
    return {};
}

// Entries are only queued by the loop; zip_close writes the archive. Of two files with the same
// path the later one stays, because of ZIP_FL_OVERWRITE.
engine::Expected<void> PackBuilder::WriteZip(const std::string& zipFile,
                                             const std::vector<PackFile>& files) {
    // This code is not looked at: a folder that could not be made shows up as a failure of
    // zip_open.
    std::error_code ec;
    fs::create_directories(fs::path(zipFile).parent_path(), ec);
    fs::remove(zipFile, ec);
    int code = 0;
    zip_t* archive = zip_open(zipFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) return engine::Fail("cannot create " + zipFile);
    for (const PackFile& f : files) {
        // libzip copies the bytes at close; the buffer must live until then, so it is
        // handed a copy it frees itself.
        void* copy = std::malloc(f.bytes.size() ? f.bytes.size() : 1);
        std::memcpy(copy, f.bytes.data(), f.bytes.size());
        zip_source_t* source = zip_source_buffer(archive, copy, f.bytes.size(), 1);
        const zip_int64_t index = source ? zip_file_add(archive, f.path.c_str(), source,
                                                        ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
                                         : -1;
        if (index < 0) {
            // A source belongs to the archive only once zip_file_add succeeds; until then it must
            // be freed here, which frees the copied bytes too.
            if (source) zip_source_free(source);
            // The message is owned by the archive, so it is copied before the discard.
            const std::string reason = zip_strerror(archive);
            zip_discard(archive);
            return engine::Fail("cannot add " + f.path + " to " + zipFile + ": " + reason);
        }
        // A fixed date: the same files make the same archive, so its MD5 changes only with them.
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kFixedTime, 0);
    }
    if (zip_close(archive) != 0) {
        const std::string reason = zip_strerror(archive);
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(archive);
        return engine::Fail("cannot write " + zipFile + ": " + reason);
    }
    return {};
}

// Paths are relative with forward slashes. "Texture/ui/main-menu.png" gives id "main_menu", type
// "Texture" and loadPath "Texture/ui/main-menu"; only the id has its dashes replaced. A path
// without a slash is its own type, extension included. Keys keep their insertion order, so equal
// input gives equal text.
std::string PackBuilder::ManifestFor(const std::string& name,
                                     const std::vector<std::string>& resourcePaths,
                                     const std::vector<std::string>& dependencies) {
    nlohmann::ordered_json m;
    m["name"] = name;
    m["items"] = nlohmann::ordered_json::array();
    for (const std::string& path : resourcePaths) {
        const fs::path p(path);
        std::string id = p.stem().string();
        std::replace(id.begin(), id.end(), '-', '_');
        const std::string type = path.substr(0, path.find('/'));
        const std::string loadPath = (p.parent_path() / p.stem()).generic_string();
        m["items"].push_back({{"id", id}, {"type", type}, {"loadPath", loadPath}});
    }
    m["dependencies"] = dependencies;
    return m.dump(2);
}

// ValueOf reads these fields back by the exact "{key = " spelling, so the spacing must change in
// both places or in neither.
std::string PackBuilder::FormatLine(const PackLine& l) {
    return "{{id = " + l.id + "},{md5 = " + l.md5 + "},{size = " + std::to_string(l.size) +
           "},{version = " + std::to_string(l.version) + "}}";
}

// Size and MD5 come from the file on disk, so the archive must be complete before this is called.
engine::Expected<PackLine> PackBuilder::LineOf(const std::string& root, const std::string& name,
                                               unsigned version) {
    if (const std::string error = NameError(name); !error.empty()) return engine::Fail(error);
    auto digest = FileDigest::Of(fs::path(root) / "packs" / name);
    if (!digest) return engine::Fail(digest.error());
    return PackLine{name, digest->md5, static_cast<std::int64_t>(digest->size), version};
}

// Rewrites the whole version file with one pack's line replaced or appended, leaving the other
// lines and their order as they were.
engine::Expected<void> PackBuilder::SetVersionLine(const std::string& root, const PackLine& line) {
    if (const std::string error = NameError(line.id); !error.empty()) return engine::Fail(error);
    const fs::path file = fs::path(root) / "packs" / kVersionFile;
    std::vector<std::string> lines = ReadLines(file);
    if (lines.empty()) lines.push_back("{{version = 1}}");
    bool replaced = false;
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (ValueOf(lines[i], "id") == line.id) {
            lines[i] = FormatLine(line);
            replaced = true;
        }
    if (!replaced) lines.push_back(FormatLine(line));
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (std::size_t i = 0; i < lines.size(); ++i) out << (i ? "\n" : "") << lines[i];
    // Flushed before the test, so that a write error still held back by the buffer is seen.
    out.flush();
    if (!out) return engine::Fail("cannot write " + file.string());
    return {};
}

// The old version and MD5 are read first, then the archive is replaced, its digest compared, and
// the version file updated last. A failure before that last step leaves the version file
// untouched.
engine::Expected<PackLine> PackBuilder::AddPack(const std::string& root, const std::string& name,
                                                const std::string& folder,
                                                const std::vector<std::string>& dependencies) {
    if (const std::string error = NameError(name); !error.empty()) return engine::Fail(error);
    for (const std::string& d : dependencies)
        if (const std::string error = NameError(d); !error.empty()) return engine::Fail("dependency: " + error);
    std::vector<PackFile> files;
    std::vector<std::string> resources;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return engine::Fail("no folder " + folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (!entry.is_regular_file()) continue;
        // Forward slashes on every platform: ManifestFor splits off the type at the first '/'.
        const std::string rel = fs::relative(entry.path(), folder).generic_string();
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files.push_back({rel, bytes.str()});
        resources.push_back(rel);
    }
    // Directory iteration has no specified order; sorting keeps the manifest's items in the same
    // order on each run.
    std::sort(resources.begin(), resources.end());
    files.push_back({"manifest.json", ManifestFor(name, resources, dependencies)});
    const std::string zip = (fs::path(root) / "packs" / name).string();
    // The version goes up only when the content changed.
    unsigned version = 1;
    std::string oldMd5;
    const fs::path versionFile = fs::path(root) / "packs" / kVersionFile;
    const std::vector<std::string> lines = ReadLines(versionFile);
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (ValueOf(lines[i], "id") == name) {
            auto read = VersionOf(lines[i], versionFile);
            if (!read) return engine::Fail(read.error());
            version = *read;
            oldMd5 = ValueOf(lines[i], "md5");
        }
    // Checked before WriteZip, while the old archive is still in place; whether the content
    // changed is not known until the new one has been digested.
    if (!oldMd5.empty() && version == std::numeric_limits<std::uint32_t>::max())
        return engine::Fail(versionFile.string() + ": the version of pack " + name +
                            " is 4294967295 and cannot go up");
    if (auto written = WriteZip(zip, files); !written) return engine::Fail(written.error());
    auto line = LineOf(root, name, version);
    if (!line) return line;
    // With version 3 on file, a different MD5 gives 4 and an equal one keeps 3. A pack with no
    // line yet has no old MD5 and starts at 1.
    if (!oldMd5.empty() && oldMd5 != line->md5) ++line->version;
    if (auto set = SetVersionLine(root, *line); !set) return engine::Fail(set.error());
    return line;
}

}  // namespace tools
