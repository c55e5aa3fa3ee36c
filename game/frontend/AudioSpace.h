// AudioSpace: the sound table, the data asset "AudioSpace": every key the game plays
// with its clip, channel kind, volume and loop flag (docs/content.md gives the format).
// Loaded through the resource loader on first use; entries with bad data are left out
// with one log line naming the file and the entry.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/frontend/MyAudioClip.h"

class AudioSpace {
  public:
    static constexpr const char* kAssetName = "AudioSpace";

    std::vector<MyAudioClip> m_eliminateClips;
    // Built from m_eliminateClips in list order: a later entry of a key replaces an earlier one.
    std::map<std::string, MyAudioClip, std::less<>> m_dicEliminateClips;

    // The loaded table; loads it when none is loaded yet. Null while the asset is missing.
    static AudioSpace* Instance();
    // The entry of a key, or null (no table, or a key it lacks).
    static const MyAudioClip* GetAudioByKey(std::string_view key);

    // A table read from the asset's document; `file` names it in log lines. Clips are
    // resolved by resource id through the loader.
    static std::shared_ptr<AudioSpace> FromJson(const nlohmann::json& json, const std::string& file);
    // Forgets the loaded table (tests).
    static void ResetForTests() { instance.reset(); }

    static inline std::shared_ptr<AudioSpace> instance;
};
