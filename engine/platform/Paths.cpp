// Resolution of the user's data folder following the XDG base directory rules.
#include "engine/platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Picks the data folder and remembers it in one shared state. The first DataFolder call resolves,
// trims and creates the folder, and later calls return the cached path until SetDataFolder or
// Reset clears it.
struct PathState {
    std::string override;
    std::string cached;
};

PathState& State() {
    static PathState s;
    return s;
}

std::string Resolve() {
    if (!State().override.empty()) return State().override;
    // A variable that is set but empty counts as unset here and below.
    if (const char* env = std::getenv("STONERIDGE_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/StoneRidge";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/StoneRidge";
    return "StoneRidgeData";
}

}  // namespace

std::string Paths::DataFolder() {
    PathState& s = State();
    if (s.cached.empty()) {
        // Trailing slashes are trimmed, so "/tmp/sr//" becomes "/tmp/sr", while a lone "/" stays.
        std::string folder = Resolve();
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) Log::Error("cannot create the data folder " + folder + ": " + ec.message());
        // Cached even if creation failed, so the error is logged once rather than on every call.
        s.cached = folder;
    }
    return s.cached;
}

void Paths::SetDataFolder(std::string folder) {
    State().override = std::move(folder);
    State().cached.clear();
}

void Paths::Reset() {
    State().override.clear();
    State().cached.clear();
}

}  // namespace engine
