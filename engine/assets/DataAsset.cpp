// DataAsset owns its document through a pointer so its header needs only json_fwd.
#include "engine/assets/DataAsset.h"

#include <nlohmann/json.hpp>

namespace engine {

DataAsset::DataAsset(std::string loadPath, std::string file, nlohmann::json root, AssetKind kind)
    : Asset(kind, std::move(loadPath), std::move(file)), root_(std::make_unique<nlohmann::json>(std::move(root))) {}

DataAsset::~DataAsset() = default;

TreeGraphAsset::TreeGraphAsset(std::string loadPath, std::string file, nlohmann::json root)
    : DataAsset(std::move(loadPath), std::move(file), std::move(root), AssetKind::TreeGraph) {}

}  // namespace engine
