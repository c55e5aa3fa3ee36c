// The harness's own data folders: made with mkdtemp, removed whole at the end.
#include "app/ScratchFolder.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace app {

// Finds a parent folder, sweeps it for leftovers, makes the new folder and then points the
// environment variable at it. Make reads the variable before overwriting it, so a child nests in
// its batch's folder and its own children nest in the child's. The returned object owns the
// folder, and its destructor deletes the whole tree, ignoring errors.
engine::Expected<std::unique_ptr<ScratchFolder>> ScratchFolder::Make() {
    std::error_code ec;
    std::filesystem::path base;
    if (const char* parent = std::getenv(kParentVariable); parent && *parent && std::filesystem::is_directory(parent, ec))
        base = parent;
    else
        base = std::filesystem::temp_directory_path(ec);
    if (base.empty()) return engine::Fail("simulate: there is no temporary folder for the games' data (" + ec.message() + ")");
    RemoveLeftovers(base);
    std::string pattern = (base / (std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    // mkdtemp writes the final name over the X's, so it needs a writable buffer ending in a null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        return engine::Fail("simulate: cannot make a data folder in " + base.string() + ": " + std::strerror(errno));
    std::string path = name.data();
    ::setenv(kParentVariable, path.c_str(), 1);
    return std::unique_ptr<ScratchFolder>(new ScratchFolder(std::move(path)));
}

void ScratchFolder::RemoveLeftovers(const std::filesystem::path& base) {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(base, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kPrefix, 0) != 0) continue;
        const std::string rest = name.substr(std::strlen(kPrefix));
        long pid = 0;
        const auto [end, parsed] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        // A name like stoneridge-simulate-4321-ab12cd yields 4321. Zero and negative ids are
        // skipped because kill would take them as process groups.
        if (parsed != std::errc() || end == rest.data() + rest.size() || *end != '-' || pid <= 0) continue;
        // The folder of a run still going is its own.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        // A separate error code keeps one failed removal from ending the loop, whose condition
        // tests ec.
        std::error_code removeError;
        std::filesystem::remove_all(it->path(), removeError);
    }
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace app
