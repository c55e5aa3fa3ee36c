// The shared start of the fuzz targets.
#include "FuzzGame.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/HeadlessGame.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/platform/Paths.h"
#include "game/devtools/DevTools.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

struct ScratchHolder {
    std::string path;
    ScratchHolder() {
        const fs::path base = fs::temp_directory_path() / ("stoneridge-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "data");
        path = base.string();
    }
    ~ScratchHolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

}  // namespace

const std::string& FuzzGame::Scratch() {
    static ScratchHolder holder;
    return holder.path;
}

std::string FuzzGame::Content() { return Scratch() + "/content"; }

engine::Application& FuzzGame::Boot() {
    // Never torn down: the executable ends its application inside main, before the
    // process-wide registries it uses; at exit they are gone first.
    static engine::Application* app = [] {
        const std::string content = Content();
        for (const char* folder : {"DataAsset/Level", "DataAsset/Excel"}) {
            fs::create_directories(fs::path(content) / folder);
            fs::copy(fs::path(STONERIDGE_RESOURCE_ROOT) / folder, fs::path(content) / folder,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        engine::Paths::SetDataFolder(Scratch() + "/data");
        ::setenv("STONERIDGE_DATA_DIR", (Scratch() + "/data").c_str(), 1);
        // Headless: no sound device is opened.
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!DevTools::TakeOptions({"--content", content})) std::abort();
        // Above every level: nothing on stderr.
        auto booted = app::HeadlessGame::Boot(static_cast<engine::LogLevel>(4));
        if (!DevTools::Open(0)) std::abort();
        booted->StepFrames(2);
        // Refused inputs log by design; a file of them would only cost time.
        engine::Log::CloseFile();
        return booted.release();
    }();
    return *app;
}

std::string FuzzGame::WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = Scratch() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace fuzz

// Boots before the first input, so what the start allocates for good is never taken for
// a leak of an input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzGame::Boot();
    return 0;
}
