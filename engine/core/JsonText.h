// JsonText: the one way JSON text becomes a document, for every reader of the engine, the
// game and its tools (data assets, level files, graphs, pack manifests, automation lines,
// backend bodies). It bounds how deeply arrays and objects nest before the parser builds
// anything, since copies, comparisons, dumps and readers walk a document recursively.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/core/Expected.h"

namespace engine {

class JsonText {
public:
    // Deepest nesting of arrays and objects a document may have (the document is level 1).
    static constexpr std::size_t kMaxDepth = 256;

    // True when arrays and objects in `text` nest deeper than `limit`. Brackets inside
    // strings and `//` or `/* */` comments do not count; one linear pass, no recursion.
    static bool DeeperThan(std::string_view text, std::size_t limit = kMaxDepth);

    // The document of `text`, or a one-line reason: not JSON (with the parser's place and
    // problem), or nested deeper than kMaxDepth. `comments` allows `//` and `/* */`.
    static Expected<nlohmann::json> Parse(std::string_view text, bool comments = false);
    // The same, keeping the objects' keys in the order written.
    static Expected<nlohmann::ordered_json> ParseOrdered(std::string_view text, bool comments = false);
};

}  // namespace engine
