// The harness's own data folders: made with mkdtemp, removed whole at the end.
#include "app/ScratchFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace app {

engine::Expected<std::unique_ptr<ScratchFolder>> ScratchFolder::Make() {
    std::error_code ec;
    std::filesystem::path base;
    if (const char* parent = std::getenv(kParentVariable); parent && *parent && std::filesystem::is_directory(parent, ec))
        base = parent;
    else
        base = std::filesystem::temp_directory_path(ec);
    if (base.empty()) return engine::Fail("simulate: there is no temporary folder for the games' data (" + ec.message() + ")");
    std::string pattern = (base / "stoneridge-simulate-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        return engine::Fail("simulate: cannot make a data folder in " + base.string() + ": " + std::strerror(errno));
    std::string path = name.data();
    ::setenv(kParentVariable, path.c_str(), 1);
    return std::unique_ptr<ScratchFolder>(new ScratchFolder(std::move(path)));
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace app
