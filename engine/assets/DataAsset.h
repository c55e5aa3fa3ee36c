// DataAsset: a JSON document loaded from content (configuration records, tables, level
// descriptions). Only the forward declaration of nlohmann::json is seen here; code that
// reads values includes <nlohmann/json.hpp> itself, so the heavy header stays in the few
// translation units that need it. Behaviour-tree graphs (TreeGraphAsset) are data assets
// of their own kind.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Asset.h"

namespace engine {

class DataAsset : public Asset {
public:
    DataAsset(std::string loadPath, std::string file, nlohmann::json root, AssetKind kind = AssetKind::Data);
    ~DataAsset() override;

    // The parsed document (never null; object, array or value as the file holds).
    const nlohmann::json& root() const { return *root_; }

private:
    std::unique_ptr<nlohmann::json> root_;
};

}  // namespace engine
