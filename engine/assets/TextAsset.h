// TextAsset: the whole text of a file, as bytes (UTF-8 by convention, not checked).
#pragma once

#include "engine/assets/Asset.h"

namespace engine {

class TextAsset final : public Asset {
public:
    TextAsset(std::string loadPath, std::string file, std::string text)
        : Asset(AssetKind::Text, std::move(loadPath), std::move(file)), text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace engine
