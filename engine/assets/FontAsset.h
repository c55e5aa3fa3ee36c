// FontAsset: a font descriptor. Fonts are not shipped with the content: the descriptor
// names a font installed from a Debian package, by fontconfig pattern (family) and, when
// the face must be exact, by file name, with the face index for .ttc collections.
#pragma once

#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class FontAsset final : public Asset {
public:
    FontAsset(std::string loadPath, std::string file) : Asset(AssetKind::Font, std::move(loadPath), std::move(file)) {}

    std::string family;  // fontconfig pattern, "WenQuanYi Micro Hei" or "sans-serif:lang=zh-cn"
    std::string fontFile;  // file name to prefer among the matches, may be empty
    int faceIndex = 0;
    int pixelSize = 32;  // size the glyph atlas is rendered at
};

}  // namespace engine
