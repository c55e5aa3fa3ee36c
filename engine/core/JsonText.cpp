// Depth check and parse of JSON text. nlohmann's parser keeps its own stack, but whatever
// walks the result afterwards recurses, so the depth is refused on the text itself.
#include "engine/core/JsonText.h"

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
namespace {

// The parser's message without its "[json.exception.parse_error.101] " tag.
std::string Reason(const nlohmann::json::exception& e) {
    std::string what = e.what();
    if (const auto close = what.find("] "); what.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
        what.erase(0, close + 2);
    return "invalid JSON: " + what;
}

template <typename Document>
Expected<Document> ParseAs(std::string_view text, bool comments) {
    if (JsonText::DeeperThan(text))
        return Fail("arrays and objects nested deeper than " + std::to_string(JsonText::kMaxDepth) + " levels");
    // The parser's exception is its only way to say where the text goes wrong; it stays
    // inside this function.
    try {
        return Document::parse(text.begin(), text.end(), nullptr, true, comments);
    } catch (const nlohmann::json::exception& e) {
        return Fail(Reason(e));
    }
}

}  // namespace

bool JsonText::DeeperThan(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < n && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            const auto end = text.find("*/", i + 2);
            if (end == std::string_view::npos) return false;  // the parser refuses the open comment
            i = end + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

Expected<nlohmann::json> JsonText::Parse(std::string_view text, bool comments) {
    return ParseAs<nlohmann::json>(text, comments);
}

Expected<nlohmann::ordered_json> JsonText::ParseOrdered(std::string_view text, bool comments) {
    return ParseAs<nlohmann::ordered_json>(text, comments);
}

}  // namespace engine
