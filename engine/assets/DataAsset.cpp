// DataAsset owns its document through a pointer so its header needs only json_fwd.
// TreeGraphAsset's constructor is here too, to keep the JSON header out of one more file.
#include "engine/assets/DataAsset.h"
#include "engine/assets/TreeGraphAsset.h"

#include <nlohmann/json.hpp>

namespace engine {

DataAsset::DataAsset(std::string loadPath, std::string file, nlohmann::json root, AssetKind kind)
    : Asset(kind, std::move(loadPath), std::move(file)), root_(std::make_unique<nlohmann::json>(std::move(root))) {}

DataAsset::~DataAsset() = default;

TreeGraphAsset::TreeGraphAsset(std::string loadPath, std::string file, nlohmann::json root)
    : DataAsset(std::move(loadPath), std::move(file), std::move(root), AssetKind::TreeGraph) {}

}  // namespace engine
