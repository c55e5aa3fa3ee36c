// TreeGraphAsset: a behaviour-tree graph as content holds it, a JSON document that the
// behaviour-tree runtime reads. The loader checks only that it is a JSON object.
#pragma once

#include "engine/assets/DataAsset.h"

namespace engine {

class TreeGraphAsset final : public DataAsset {
public:
    TreeGraphAsset(std::string loadPath, std::string file, nlohmann::json root);
};

}  // namespace engine
