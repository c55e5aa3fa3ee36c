// CommonFunction: the file helpers beyond the text store: comparing files, listing the
// files and pictures of a folder, printing maps and lines, reading pairs of lines, and
// the guard every helper puts in front of a path that comes from outside.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/framework/MyDebug.h"
#include "engine/platform/Paths.h"
#include "game/util/CommonFunction.h"

namespace fs = std::filesystem;

namespace {

// Compares, lists, reads and writes files for callers that hand in a path. Such a path first goes
// through PlainPath, or through StorePath when it is a name under the data folder, and both rely
// on Climbs to find a ".." segment. The listing helpers then check IsFolder and give Walk a
// callback that fills the caller's map, while reading and writing go through ReadAll and
// WriteText. A refused path is logged and the helper stops before it touches the disk.
bool Climbs(const std::string& path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        // After the last separator the search gives npos, which min turns into the end of the
        // string, so the last segment is tested too: in "a/.." it runs from 2 to 4.
        const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
        // Only a whole segment counts: "x/..y" passes, as its second segment is three characters
        // long.
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

bool ReadAll(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    // An empty file sets the fail bit on buffer, not on in, so it still counts as read and gives
    // an empty string.
    return !in.bad();
}

bool EndsWith(const std::string& s, const std::string& end) {
    // The size test must come first; with a shorter s the subtraction would wrap round. An empty
    // ending matches every string.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Sub-folders first (each one's subtree in turn), then the folder's own files; both in
// name order, so a listing does not depend on the file system's order. Symbolic links are
// left out: they could lead out of the folder, or round in a loop.
void Walk(const fs::path& folder, const std::function<void(const fs::path&)>& visit) {
    std::vector<fs::path> folders, files;
    std::error_code ec;
    // An error ends the listing of this folder quietly, and what was gathered so far is still
    // visited. Each call has its own ec, so an unreadable sub-folder does not stop its siblings.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Does not follow links, so a link is neither a directory nor a regular file in the tests
        // below and drops out.
        const fs::file_status status = it->symlink_status(ec);
        if (ec) break;
        if (fs::is_directory(status)) folders.push_back(it->path());
        else if (fs::is_regular_file(status)) files.push_back(it->path());
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    for (const fs::path& sub : folders) Walk(sub, visit);
    for (const fs::path& file : files) visit(file);
}

bool IsFolder(const char* caller, const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    MyDebug::LogError(std::string("CommonFunction.") + caller + ": no folder \"" + path + "\"");
    return false;
}

bool WriteText(const char* caller, const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // Buffered output may fail only when it reaches the disk, so the stream is flushed before its
    // state is tested. A failed open shows up in the same test.
    out.flush();
    if (out) return true;
    MyDebug::LogError(std::string("CommonFunction.") + caller + ": cannot write \"" + path + "\"");
    return false;
}

}  // namespace

// Refuses every ".." segment, even in a path such as "a/../b" that would resolve to a place beside
// its start.
bool CommonFunction::PlainPath(const char* caller, const std::string& path) {
    if (path.find('\0') == std::string::npos && !Climbs(path)) return true;
    MyDebug::LogError(std::string("CommonFunction.") + caller + ": refused the path \"" + path +
                       "\": it leaves its folder");
    return false;
}

bool CommonFunction::StorePath(const char* caller, const std::string& name, std::string& path) {
    // Filled in even when the name is refused, so callers must go by the return value.
    path = engine::Paths::DataFolder() + name;
    const std::string folder = fs::path(engine::Paths::DataFolder()).lexically_normal().string();
    // The name is joined to the folder directly (callers give the separator), so a name
    // without one, or one that climbs, would name a file beside or above the folder.
    const bool plain = name.find('\0') == std::string::npos && !Climbs(name);
    const std::string normal = fs::path(path).lexically_normal().string();
    // With the folder "/d/data", the name "/x.txt" gives "/d/data/x.txt", whose character 7 is the
    // separator. The name "x.txt" gives "/d/datax.txt", with an "x" there, and is refused; "/"
    // alone fails the size test. The data folder must come without a trailing separator.
    const bool inside = normal.size() > folder.size() + 1 && normal.compare(0, folder.size(), folder) == 0 &&
                        normal[folder.size()] == '/';
    if (plain && inside) return true;
    MyDebug::LogError(std::string("CommonFunction.") + caller + ": refused the store name \"" + name +
                       "\": it leaves the data folder");
    return false;
}

// The name is taken by value because the routine outlives the call that starts it. A refused or
// unreadable file still reaches the callback, with an empty list, so the caller is not left
// waiting.
engine::Routine CommonFunction::RoutineLoadTxtFromStore(std::string name, ListDelegate callback) {
    std::string path;
    const bool allowed = StorePath("RoutineLoadTxtFromStore", name, path);
    co_await engine::NextFrame();
    std::vector<std::string> lines;
    std::string content;
    if (allowed && ReadAll(path, content)) lines = SplitFromStringList(content, "\r\n");
    if (callback) callback(lines);
}

bool CommonFunction::Static_CompareFile(const std::string& a, const std::string& b) {
    if (!PlainPath("Static_CompareFile", a) || !PlainPath("Static_CompareFile", b)) return false;
    std::string left, right;
    if (!ReadAll(a, left) || !ReadAll(b, right)) {
        // Reads the first file again to find out which one to name: if it can be read, the second
        // was at fault.
        MyDebug::LogError("CommonFunction.Static_CompareFile: cannot read \"" + (ReadAll(a, left) ? b : a) + "\"");
        return false;
    }
    // Equal hashes do not prove equal contents, so the full comparison has the last word.
    return std::hash<std::string>()(left) == std::hash<std::string>()(right) && left == right;
}

void CommonFunction::Static_LoadAllFile(const std::string& path, TextMap& m_dic) {
    if (!PlainPath("Static_LoadAllFile", path) || !IsFolder("Static_LoadAllFile", path)) return;
    Walk(path, [&](const fs::path& file) { m_dic.Set(file.string(), file.filename().string()); });
}

void CommonFunction::Static_LoadFile(const std::string& path, const std::vector<std::string>& suffix, TextMap& m_dic) {
    if (!PlainPath("Static_LoadFile", path) || !IsFolder("Static_LoadFile", path)) return;
    Walk(path, [&](const fs::path& file) {
        const std::string name = file.filename().string();
        // Case counts, and an empty suffix list selects no file.
        if (std::any_of(suffix.begin(), suffix.end(), [&](const std::string& s) { return EndsWith(name, s); }))
            m_dic.Set(file.string(), name);
    });
}

void CommonFunction::Static_LoadPic(const std::string& path, TextMap& map, bool key) {
    if (!PlainPath("Static_LoadPic", path) || !IsFolder("Static_LoadPic", path)) return;
    Walk(path, [&](const fs::path& file) {
        const std::string full = file.string();
        const bool picture = full.find(".png") != std::string::npos || full.find(".jpg") != std::string::npos;
        // "icon.png.meta" also contains ".png", so it has to be turned away separately.
        if (!picture || full.find(".meta") != std::string::npos) return;
        const std::string name = file.stem().string();
        // Keyed by name, pictures called "icon.png" in two folders share the key "icon"; keyed by
        // path, they stay apart.
        if (key) map.Set(name, full);
        else map.Set(full, name);
    });
}

void CommonFunction::Static_PrintTxt(const std::string& path, const TextMap& m_dic, bool PrintKey, bool PrintValue) {
    if (!PlainPath("Static_PrintTxt", path)) return;
    std::string content = "数据长度__[" + std::to_string(m_dic.size()) + "]__\n";
    for (const auto& [k, v] : m_dic) {
        if (PrintKey) content += k + "\n";
        if (PrintValue) content += v + "\n";
    }
    // Adds ".txt" to the path given, whereas the overload for lines uses its path unchanged.
    WriteText("Static_PrintTxt", path + ".txt", content);
}

void CommonFunction::Static_PrintTxt(const std::string& path, const std::vector<std::string>& lines) {
    if (!PlainPath("Static_PrintTxt", path)) return;
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    // A bare file name has an empty parent and needs no folder; otherwise missing parents are made
    // too, since opening the file would not create them.
    if (!folder.empty() && !fs::exists(folder, ec)) fs::create_directories(folder, ec);
    if (ec) {
        MyDebug::LogError("CommonFunction.Static_PrintTxt: cannot make the folder \"" + folder.string() + "\"");
        return;
    }
    std::string content;
    for (const std::string& line : lines) content += line + "\n";
    WriteText("Static_PrintTxt", path, content);
}

void CommonFunction::Static_LoadTxtFromDic(const std::string& path, TextMap& map) {
    // Emptied before the path is checked, so a refused path leaves no old entries behind.
    map = TextMap();
    if (!PlainPath("Static_LoadTxtFromDic", path)) return;
    const std::vector<std::string> lines = Static_LoadTxtFromList(path);
    // Lines pair up as key and value, and the first of two equal keys wins. With five lines the
    // loop takes 0-1 and 2-3 and drops the last; writing i + 1 on the left avoids a wrap when
    // there are no lines.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
        if (!map.Contains(lines[i])) map.Set(lines[i], lines[i + 1]);
}
