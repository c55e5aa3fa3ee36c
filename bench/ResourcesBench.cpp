// Start-up cost of registering a whole catalogue with the loader, and of reading a version
// file of 40,000 packs (the pack check reads it on the background thread).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetLoader.h"
#include "engine/loop/Application.h"
#include "game/online/PackVersionFile.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/LoadManager.h"

namespace fs = std::filesystem;

namespace {

// 500 entries of the kinds a city start-up loads: small data assets and texts.
void BM_AddAllAsset500(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / "stoneridge-bench-catalogue";
    // A run that was cut short may have left files here, so the folder starts empty.
    fs::remove_all(root);
    fs::create_directories(root / "DataAsset");
    fs::create_directories(root / "TextAsset");
    std::string catalogue = "{{LoadMode = Resources}}";
    for (int i = 0; i < 500; ++i) {
        // Even numbers become data assets and odd ones texts, 250 of each: 0 gives Data0 in
        // DataAsset/Data0.json, 1 gives Text1 in TextAsset/Text1.txt.
        const bool data = i % 2 == 0;
        const std::string id = (data ? "Data" : "Text") + std::to_string(i);
        const std::string loadPath = (data ? "DataAsset/" : "TextAsset/") + id;
        // The stream is a temporary, so the file is written out and closed by the end of this
        // statement.
        std::ofstream(root / (loadPath + (data ? ".json" : ".txt")))
            << (data ? R"({"m_Gold": 50, "m_Side": 2.0, "Score": [10, 25, 45, 70, 100]})" : "a line of text");
        catalogue += "\n{{type = " + std::string(data ? "DataAsset" : "TextAsset") + "},{id = " + id + "},{path = /" +
                     loadPath + "},{loadPath = " + loadPath + "},{size = 60},{version = 0},{AssetBundleName = x},{atlas = }}";
    }
    engine::AssetLoader::SetRoots({root.string()});
    engine::Application app("Game");
    for (auto _ : state) {
        // Both singletons are dropped in every pass, so each registers all 500 entries anew; the
        // time measured includes this disposal.
        ConfigManager::Dispose();
        LoadManager::Dispose();
        ConfigManager::Instance().ParseResources(catalogue);
        LoadManager::AddAllAsset();
        benchmark::DoNotOptimize(LoadManager::Instance().datas.size());
    }
    // The last pass leaves its entries registered; they go while the application, a local of this
    // function, still exists.
    ConfigManager::Dispose();
    LoadManager::Dispose();
    fs::remove_all(root);
}
BENCHMARK(BM_AddAllAsset500)->Unit(benchmark::kMillisecond);

void BM_ReadVersionFile40000(benchmark::State& state) {
    std::vector<std::string> lines{"{{version = 40000}}"};
    for (int i = 0; i < 40000; ++i) {
        // 32 hex digits and the terminating zero; padding keeps the width fixed, so 255 becomes
        // thirty zeros and ff, and no two packs share a value.
        char md5[33];
        std::snprintf(md5, sizeof md5, "%032x", i);
        lines.push_back("{{id = pack" + std::to_string(i) + "},{md5 = " + md5 +
                        "},{size = 1048576},{version = 3}}");
    }
    // The lines are built beforehand, so the time covers parsing them and destroying the result.
    for (auto _ : state) {
        PackVersionFile file = PackVersionFile::Parse(lines, "bench");
        benchmark::DoNotOptimize(file.packs.data());
    }
}
BENCHMARK(BM_ReadVersionFile40000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
