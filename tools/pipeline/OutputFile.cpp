// Writing the pipeline's outputs.
#include "tools/pipeline/OutputFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tools {

bool OutputFile::WriteIfChanged(const std::filesystem::path& file, const std::string& text) {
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

}  // namespace tools
