// Registration, lookups, folder completion and groups of the resource loader.
#include "game/resources/LoadManager.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "engine/assets/AssetLoader.h"
#include "game/framework/MyDebug.h"
#include "game/resources/TextCase.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/ResourcesAutoReleaseMark.h"

// Keeps the table of registered resources and answers typed lookups from it. Add creates an entry
// from its catalogue line and, in Resources mode, loads it at once, then reports the id to the
// folder request it came from. When the last awaited id of a request is counted, the callbacks
// under that folder key run. Group and auto-release loads build on Add and Load, and Remove drops
// the entry again.
void CompleteCallBackInfo::Call(const std::string& item, const std::string& folder) {
    auto it = std::find(keyList.begin(), keyList.end(), item);
    if (it == keyList.end()) return;
    keyList.erase(it);
    if (!keyList.empty()) return;
    auto& completes = LoadManager::Instance().loadCompletes;
    auto list = completes.find(folder);
    if (list == completes.end()) return;
    // Taken out before the calls, so a callback may register the same folders again.
    const std::vector<CompleteCallBackInfo> done = std::move(list->second);
    completes.erase(list);
    for (const CompleteCallBackInfo& info : done)
        if (info.function) info.function();
}

void LoadManager::AddAllAsset() {
    for (const std::string& key : ConfigManager::Instance().GetAllResourcesFormName()) Add(key, {});
}

void LoadManager::Add(const std::string& item, const std::string& folder) {
    LoadManager& self = Instance();
    // An id that is already registered is not loaded again, but it still counts towards the folder
    // request.
    if (self.datas.count(item)) {
        CompleteCallBack(item, folder);
        return;
    }
    // The id is looked up as given while catalogue keys are lower case, so callers must pass it in
    // lower case.
    const TextMap entry = ConfigManager::Instance().GetResourcesTxtByName(item);
    if (!LoadVo::HasRequiredKeys(entry)) {
        MyDebug::LogError("resource \"" + item + "\" is not in the catalogue (or its line lacks a required key)");
        return;
    }
    LoadVo& vo = self.datas.emplace(item, LoadVo(item)).first->second;
    if (LoadVo::loadMode == LoadMode::Resources) {
        engine::AssetKind kind;
        if (!vo.loadPath.empty() && AssetKindOf(vo.resourceType, kind)) vo.SetTarget(engine::AssetLoader::Load(vo.loadPath, kind));
        // Reported after the target is set, so a callback finds the resource in place. A load that
        // returns null is counted too, and one missing file does not hold up the folder.
        CompleteCallBack(item, folder);
    } else {
        MyDebug::Log("协程热更新资源    =    " + item);
    }
}

// Lower-cases the name, so lookups accept any case, whereas IsRegistered and Remove need the exact
// key. The pointer refers into the table and must not be kept past a Remove of that entry.
LoadVo* LoadManager::Static_FindVo(const std::string& name) {
    auto& datas = Instance().datas;
    auto it = datas.find(ToLowerAscii(name));
    return it == datas.end() ? nullptr : &it->second;
}

bool LoadManager::IsRegistered(const std::string& exactKey) { return Instance().datas.count(exactKey) != 0; }

engine::GameObject* LoadManager::Load(const std::string& item, engine::Transform* parent) {
    LoadVo* vo = Static_FindVo(item);
    if (!vo || !vo->GetTemplate()) return nullptr;
    return vo->GetTemplate()->Instantiate(parent);
}

std::shared_ptr<const engine::SpriteAsset> LoadManager::LoadSprite(const std::string& item) {
    LoadVo* vo = Static_FindVo(item);
    if (!vo) return nullptr;
    // An atlas sprite has no asset of its own: its entry names the atlas, and the sprite is
    // fetched from that entry by the name the caller passed.
    if (vo->resourceType == ResourceType::UGUIAtlas) return LoadSpriteAtlas(vo->atlas, item);
    return vo->GetSprite();
}

std::shared_ptr<const engine::SpriteAsset> LoadManager::LoadSpriteAtlas(const std::string& atlas, const std::string& item) {
    LoadVo* vo = Static_FindVo(atlas);
    return vo ? vo->GetSpriteAtlas(item) : nullptr;
}

std::shared_ptr<const engine::MaterialAsset> LoadManager::LoadMaterial(const std::string& item) {
    LoadVo* vo = Static_FindVo(item);
    return vo ? vo->GetMaterial() : nullptr;
}
std::shared_ptr<const engine::FontAsset> LoadManager::LoadFont(const std::string& item) {
    LoadVo* vo = Static_FindVo(item);
    return vo ? vo->GetFont() : nullptr;
}
std::shared_ptr<const engine::TreeGraphAsset> LoadManager::LoadTreeGraph(const std::string& item) {
    LoadVo* vo = Static_FindVo(item);
    return vo ? vo->GetBehaviorTree() : nullptr;
}
std::shared_ptr<const engine::DataAsset> LoadManager::LoadScriptableObjec(const std::string& item) {
    LoadVo* vo = Static_FindVo(item);
    return vo ? vo->GetScriptableObjec() : nullptr;
}
std::string LoadManager::LoadString(const std::string& item) {
    LoadVo* vo = Static_FindVo(item);
    return vo ? vo->GetString() : std::string();
}

std::shared_ptr<engine::AudioClip> LoadManager::LoadAudioClip(const std::string& item) {
    LoadVo* vo = Static_FindVo(item);
    if (!vo || vo->resourceType != ResourceType::Audio) return nullptr;
    // Clips are not assets of the built-in loader: the audio engine reads the file itself,
    // so the entry keeps the clip it made and every sound of that id shares it.
    if (!vo->_audioClip) {
        // Roots are tried in order and the first one holding the file wins. Root and path are
        // joined without a separator.
        for (const std::string& root : engine::AssetLoader::Roots()) {
            const std::string file = root + vo->path;
            if (std::ifstream(file, std::ios::binary)) {
                vo->_audioClip = engine::AudioClip::Load(file);
                break;
            }
        }
        static std::set<std::string> reported;  // one line per clip, not one per sound
        // insert reports true only the first time a path is added. The search itself is repeated
        // on later calls while no clip is found.
        if (!vo->_audioClip && reported.insert(vo->path).second)
            MyDebug::LogWarning("audio clip \"" + item + "\" (" + vo->path + ") is in no resource root");
    }
    return vo->_audioClip;
}

void LoadManager::AddFolderCallBack(AllLoadComplete onLoadComplete, const std::vector<std::string>& folders) {
    std::vector<std::string> ids;
    std::string key;
    for (const std::string& folder : folders) {
        // The key joins the folder names in the order given: "a" and "b" make "ab", while "b" and
        // "a" make "ba", a separate request.
        key += folder;
        for (const std::string& id : ConfigManager::Instance().GetResourcesFolderByName(folder)) ids.push_back(id);
    }
    // Registered before the Adds because in Resources mode each Add can complete at once, and the
    // callback may run inside the loop below. The ids are copied, since counting erases them from
    // the request while the loop still walks its own list.
    Instance().loadCompletes[key].emplace_back(ids, std::move(onLoadComplete));
    for (const std::string& id : ids) Add(id, key);
}

void LoadManager::CompleteCallBack(const std::string& item, const std::string& folder) {
    if (folder.empty()) return;
    auto& completes = Instance().loadCompletes;
    auto list = completes.find(folder);
    if (list == completes.end() || list->second.empty()) return;
    // Only the front request counts ids; its completion runs the callbacks of all requests under
    // the key. Call may erase the list, so nothing here may use it afterwards.
    list->second.front().Call(item, folder);
}

void LoadManager::RemoveCompleteCallBack(const std::string& folder) { Instance().loadCompletes.erase(folder); }

engine::GameObject* LoadManager::LoadGroup(const std::string& item, LoadGroupType group) {
    Add(item);
    engine::GameObject* instance = Load(item);
    // Recorded even when no instance was made, so the group's removal also drops an entry that has
    // no template.
    Instance().removeModule[group].push_back(item);
    return instance;
}

void LoadManager::RemoveGroup(LoadGroupType group) {
    auto& groups = Instance().removeModule;
    auto it = groups.find(group);
    if (it == groups.end()) return;
    // An id loaded twice is listed twice; the second Remove then finds nothing to erase.
    const std::vector<std::string> ids = std::move(it->second);
    groups.erase(it);
    for (const std::string& id : ids) Remove(id);
}

engine::GameObject* LoadManager::LoadAutoRelease(const std::string& item) {
    Add(item);
    engine::GameObject* instance = Load(item);
    // The mark goes on the instance, so without one the entry stays until it is removed by other
    // means.
    if (instance) instance->AddComponent<ResourcesAutoReleaseMark>()->SetMark(item);
    return instance;
}

void LoadManager::Remove(const std::string& item) { Instance().datas.erase(item); }

// Returns a copy, so changes to it do not reach the table. An unregistered name gets a fresh
// LoadVo that is not stored.
LoadVo LoadManager::Static_GetVoByName(const std::string& name) {
    if (LoadVo* vo = Static_FindVo(name)) return *vo;
    return LoadVo(name);
}
