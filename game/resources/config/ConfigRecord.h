// ConfigRecord<T>: the accessor of a configuration record. The first access of `i`
// marks the record ready and reads its data asset from the loader; the result of that
// first access holds for the rest of the run (a record read before its asset is
// registered stays none). Fields the asset leaves out keep the constructor's defaults.
#pragma once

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

template <class T>
std::shared_ptr<T> ConfigRecord<T>::Build() {
    const auto asset = FindConfigAsset(T::kAssetName);
    if (!asset) return nullptr;
    auto record = std::make_shared<T>();
    record->Read(asset->root());
    return record;
}
