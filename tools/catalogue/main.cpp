// stoneridge_catalogue: the content pipeline step that writes the catalogue texts and the
// ResourceId header. Run by the build; any error fails it with one line per problem.
// Usage: stoneridge_catalogue <resource root> <catalogue folder> <header file>
//        [--load-mode <mode>] [--server-url <address>]
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "tools/pipeline/CatalogueBuilder.h"
#include "tools/pipeline/OutputFile.h"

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
    const std::pair<std::filesystem::path, std::string> outputs[] = {
        {out / "Resources.txt", builder.ResourcesText(settings)},
        {out / "ResourcesFolder.txt", builder.ResourcesFolderText()},
        {argv[3], builder.ResourceIdHeader()}};
    for (const auto& [file, text] : outputs) {
        if (auto written = tools::OutputFile::WriteIfChanged(file, text); !written) {
            std::fprintf(stderr, "stoneridge_catalogue: error: %s\n", written.error().c_str());
            return 1;
        }
    }
    std::printf("stoneridge_catalogue: %zu resources\n", builder.items().size());
    return 0;
}
