// ConfigRecord<T>: the accessor of a configuration record. The first access of `i`
// marks the record ready and reads its data asset from the loader; the result of that
// first access holds for the rest of the run (a record read before its asset is
// registered stays none). Fields the asset leaves out, or gives with a value that does not
// fit, keep the constructor's defaults (with one log line each).
#pragma once

#include <functional>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/DataAsset.h"

template <class T>
class ConfigRecord {
public:
    virtual ~ConfigRecord() = default;

    static T* i() {
        if (!isReady) {
            isReady = true;
            Instance = Build();
        }
        return Instance.get();
    }
    // Forgets the record so the next access reads the asset again (tests).
    static void ResetForTests() {
        isReady = false;
        Instance.reset();
    }

    static inline bool isReady = false;
    static inline std::shared_ptr<T> Instance;

private:
    static std::shared_ptr<T> Build();
};

// The record's data asset by its name; null (and a log line) when it is missing.
std::shared_ptr<const engine::DataAsset> FindConfigAsset(const char* assetName);
// Runs `read` over the asset's document; a JSON error it throws is logged with the record's
// name and file, and the record keeps what was read before it.
void ReadConfigRecord(const char* assetName, const engine::DataAsset& asset,
                      const std::function<void(const nlohmann::json&)>& read);

template <class T>
std::shared_ptr<T> ConfigRecord<T>::Build() {
    const auto asset = FindConfigAsset(T::kAssetName);
    if (!asset) return nullptr;
    auto record = std::make_shared<T>();
    ReadConfigRecord(T::kAssetName, *asset, [&record](const nlohmann::json& json) { record->Read(json); });
    return record;
}
