// Reading the sound table and looking keys up.
#include "game/frontend/AudioSpace.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/framework/MyDebug.h"
#include "game/resources/LoadManager.h"

// Turns a sound key into its clip, channel, volume, delay and loop flag. Lookups go through one
// shared table, which the first request builds from the loaded asset and later requests reuse.
// Building checks the entries one by one, skips those it cannot use, and then fills the map that
// lookups search. While the asset cannot be loaded the shared pointer stays empty, so each request
// tries the load again.
AudioSpace* AudioSpace::Instance() {
    if (!instance) {
        const auto asset = LoadManager::LoadScriptableObjec(kAssetName);
        if (!asset) {
            // Once per run: a game without its table plays nothing, which is not worth a
            // line per sound.
            static bool reported = false;
            if (!reported) MyDebug::LogWarning("the sound table AudioSpace is not loaded: the game plays no sound");
            reported = true;
            return nullptr;
        }
        instance = FromJson(asset->root(), asset->file());
    }
    return instance.get();
}

// The pointer leads into the shared table's map, so it must not be used after ResetForTests. The
// map's transparent comparator lets find take the string_view without building a std::string.
const MyAudioClip* AudioSpace::GetAudioByKey(std::string_view key) {
    AudioSpace* space = Instance();
    if (!space) return nullptr;
    auto it = space->m_dicEliminateClips.find(key);
    return it == space->m_dicEliminateClips.end() ? nullptr : &it->second;
}

std::shared_ptr<AudioSpace> AudioSpace::FromJson(const nlohmann::json& json, const std::string& file) {
    auto space = std::make_shared<AudioSpace>();
    const auto list = json.is_object() ? json.find("m_eliminateClips") : json.end();
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        MyDebug::LogError("sound table " + file + ": no list m_eliminateClips");
        // An empty table is still a table: Instance keeps it, so every lookup then returns null
        // without another load.
        return space;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& e = (*list)[i];
        const std::string where = "sound table " + file + " entry " + std::to_string(i);
        // The order of these tests matters: operator[] on a const object needs the key to exist,
        // and get<std::string> throws on a value that is not text.
        if (!e.is_object() || !e.contains("m_key") || !e["m_key"].is_string() || !e.contains("m_clip") ||
            !e["m_clip"].is_string()) {
            MyDebug::LogError(where + ": needs the texts m_key and m_clip");
            continue;
        }
        MyAudioClip clip;
        clip.m_key = e["m_key"].get<std::string>();
        // A value of the wrong JSON type keeps the field's default, as in every record; a
        // text that names no channel leaves the entry out, since its sound's kind is unknown.
        if (auto type = e.find("AudioType"); type != e.end()) {
            if (!type->is_string()) {
                MyDebug::LogError(where + " (" + clip.m_key + "): AudioType is not the text Sound or BGM; played as Sound");
            } else if (*type == "BGM") {
                clip.AudioType = ::AudioType::BGM;
            } else if (*type != "Sound") {
                MyDebug::LogError(where + " (" + clip.m_key + "): AudioType \"" + type->get<std::string>().substr(0, 40) +
                                   "\" is neither Sound nor BGM");
                continue;
            }
        }
        // A missing number takes the default silently; a negative or non-numeric one takes it with
        // a log line, and the entry stays.
        const auto number = [&](const char* name, float def) {
            auto it = e.find(name);
            if (it == e.end()) return def;
            // Beyond a float's range the conversion itself would be undefined.
            if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > std::numeric_limits<float>::max()) {
                MyDebug::LogError(where + " (" + clip.m_key + "): " + name + " is not a number of 0 or more");
                return def;
            }
            return it->get<float>();
        };
        // Only the volume has an upper limit: 2.5 becomes 1.0 without a log line, while -0.5 is
        // logged and becomes the default 1.0.
        clip.m_Volume = std::min(number("m_Volume", 1.0f), 1.0f);
        clip.m_delay = number("m_delay", 0.0f);
        if (auto loop = e.find("m_loop"); loop != e.end()) {
            if (loop->is_boolean()) clip.m_loop = loop->get<bool>();
            else MyDebug::LogError(where + " (" + clip.m_key + "): m_loop is not true or false");
        }
        const std::string id = e["m_clip"].get<std::string>();
        // An entry whose clip is not found is logged but kept, so GetAudioByKey can return an
        // entry with an empty m_clip.
        clip.m_clip = LoadManager::LoadAudioClip(id);
        if (!clip.m_clip) MyDebug::LogError(where + " (" + clip.m_key + "): no audio clip \"" + id + "\"");
        space->m_eliminateClips.push_back(std::move(clip));
    }
    // The map holds copies, so a later change to m_eliminateClips does not reach GetAudioByKey.
    for (const MyAudioClip& clip : space->m_eliminateClips) space->m_dicEliminateClips[clip.m_key] = clip;
    return space;
}
