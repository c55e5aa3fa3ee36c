// The failure path of SR_ASSERT: one log line, then a trap that a debugger stops at and a
// death test recognises.
#include "engine/core/Assert.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

void AssertFailed(const char* condition, std::string_view message, const char* file, int line) {
    std::string text = "assertion failed: ";
    text += condition;
    text += " (";
    text += message;
    text += ") at ";
    text += file;
    text += ":";
    text += std::to_string(line);
    Log::Error(text);
    std::abort();
}

}  // namespace engine::detail
