// LoadManager: the resource loader. Every catalogued resource is registered by id (the
// catalogue key, lower case) and, in built-in mode, loaded at once; lookups compare ids
// without regard to case and yield none for an id that is not registered. Templates give
// a new instance on every Load.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "game/framework/Singleton.h"
#include "game/resources/CompleteCallBackInfo.h"
#include "game/resources/LoadVo.h"

class LoadManager : public Singleton<LoadManager> {
public:
    using AllLoadComplete = CompleteCallBackInfo::AllLoadComplete;

    // Registers every catalogue key in the catalogue's order.
    static void AddAllAsset();
    // Registers (and in built-in mode loads) one catalogued id.
    static void Add(const std::string& item, const std::string& folder = {});
    // A new instance of the template of that id, or nullptr.
    static engine::GameObject* Load(const std::string& item, engine::Transform* parent = nullptr);
    static std::shared_ptr<const engine::SpriteAsset> LoadSprite(const std::string& item);
    static std::shared_ptr<const engine::SpriteAsset> LoadSpriteAtlas(const std::string& atlas, const std::string& item);
    static std::shared_ptr<const engine::MaterialAsset> LoadMaterial(const std::string& item);
    static std::shared_ptr<const engine::FontAsset> LoadFont(const std::string& item);
    static std::shared_ptr<const engine::TreeGraphAsset> LoadTreeGraph(const std::string& item);
    static std::shared_ptr<const engine::DataAsset> LoadScriptableObjec(const std::string& item);
    static std::string LoadString(const std::string& item);
    // The sound clip of that id, shared by every caller; nullptr for an id that is not a
    // registered clip or whose file cannot be read (logged once).
    static std::shared_ptr<engine::AudioClip> LoadAudioClip(const std::string& item);

    // Registers every id of the folders and calls back once all of them are loaded.
    static void AddFolderCallBack(AllLoadComplete onLoadComplete, const std::vector<std::string>& folders);
    static void CompleteCallBack(const std::string& item, const std::string& folder);
    static void RemoveCompleteCallBack(const std::string& folder);

    static engine::GameObject* LoadGroup(const std::string& item, LoadGroupType group);
    static void RemoveGroup(LoadGroupType group);
    // Registers and instantiates; the instance is counted, and the id is released when
    // the last counted instance is destroyed.
    static engine::GameObject* LoadAutoRelease(const std::string& item);
    // Drops the entry of exactly that key (no lower-casing) and its loaded resource.
    static void Remove(const std::string& item);

    // The registered entry, or a new unregistered one built from the catalogue.
    static LoadVo Static_GetVoByName(const std::string& name);
    // The registered entry of that id (any letter case), or nullptr.
    static LoadVo* Static_FindVo(const std::string& name);
    static bool IsRegistered(const std::string& exactKey);

    std::unordered_map<std::string, LoadVo> datas;
    std::map<LoadGroupType, std::vector<std::string>> removeModule;
    std::map<std::string, std::vector<CompleteCallBackInfo>> loadCompletes;
};
