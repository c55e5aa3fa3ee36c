// SplitText: text cut at every occurrence of a separator, the pieces between kept (empty
// ones too). The loader's record texts are cut with it, below the game's toolbox, which
// offers it as CommonFunction::SplitFromStringList.
#pragma once

#include <string>
#include <vector>

// No piece for the empty text; the whole text for the empty separator.
inline std::vector<std::string> SplitText(const std::string& text, const std::string& separator) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    if (separator.empty()) return {text};
    std::size_t pos = 0;
    for (std::size_t hit; (hit = text.find(separator, pos)) != std::string::npos; pos = hit + separator.size())
        out.push_back(text.substr(pos, hit - pos));
    out.push_back(text.substr(pos));
    return out;
}
