// Writing the pipeline's outputs through a partial file and a rename: a rename within one
// folder replaces the file in one step, so no reader and no later build sees half of it.
#include "tools/pipeline/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tools {

engine::Expected<void> OutputFile::WriteIfChanged(const std::filesystem::path& file, const std::string& text) {
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream old;
        old << in.rdbuf();
        if (in && old.str() == text) return {};
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // A fixed name: a partial file left by a killed build is simply written over next time.
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            const std::string reason = std::strerror(errno);
            std::filesystem::remove(partial, ec);
            return engine::Fail("cannot write " + file.string() + " (" + reason + ")");
        }
    }
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return engine::Fail("cannot replace " + file.string() + " (" + ec.message() + ")");
    }
    return {};
}

}  // namespace tools
