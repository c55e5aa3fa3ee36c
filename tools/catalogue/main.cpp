// stoneridge_catalogue: the content pipeline step that writes the catalogue texts and the
// ResourceId header. Run by the build; any error fails it with one line per problem.
// Usage: stoneridge_catalogue <resource root> <catalogue folder> <header file>
//        [--load-mode <mode>] [--server-url <address>]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/pipeline/CatalogueBuilder.h"

namespace {

// Writes only when the text changed, so an unchanged catalogue rebuilds nothing.
bool WriteIfChanged(const std::filesystem::path& file, const std::string& text) {
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream old;
        old << in.rdbuf();
        if (in && old.str() == text) return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "stoneridge_catalogue: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: %s <resource root> <catalogue folder> <header file> [--load-mode M] [--server-url U]\n",
                     argv[0]);
        return 2;
    }
    tools::CatalogueSettings settings;
    for (int i = 4; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--load-mode") settings.loadMode = argv[i + 1];
        else if (flag == "--server-url") settings.serverUrl = argv[i + 1];
        else {
            std::fprintf(stderr, "stoneridge_catalogue: unknown option %s\n", flag.c_str());
            return 2;
        }
    }
    tools::CatalogueBuilder builder;
    if (!builder.Scan(argv[1])) {
        for (const auto& e : builder.errors()) std::fprintf(stderr, "stoneridge_catalogue: error: %s\n", e.c_str());
        return 1;
    }
    const std::filesystem::path out = argv[2];
    const bool ok = WriteIfChanged(out / "Resources.txt", builder.ResourcesText(settings)) &&
                    WriteIfChanged(out / "ResourcesFolder.txt", builder.ResourcesFolderText()) &&
                    WriteIfChanged(argv[3], builder.ResourceIdHeader());
    if (ok) std::printf("stoneridge_catalogue: %zu resources\n", builder.items().size());
    return ok ? 0 : 1;
}
