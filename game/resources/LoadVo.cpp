// Registered resources: typed views and the pack routine.
#include "game/resources/LoadVo.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/framework/MyDebug.h"
#include "game/resources/TextCase.h"
#include "game/resources/AutoPackUnload.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/LoadManager.h"

namespace {

ResourcePackSource*& Source() {
    static ResourcePackSource* source = nullptr;
    return source;
}

const char* const kRequiredKeys[] = {"id", "type", "path", "loadPath", "size", "AssetBundleName", "atlas"};

}  // namespace

std::function<int(const std::string&)> LoadVo::packVersion;

void LoadVo::SetPackSource(ResourcePackSource* source) { Source() = source; }
ResourcePackSource* LoadVo::PackSource() { return Source(); }

bool LoadVo::HasRequiredKeys(const TextMap& entry) {
    return std::all_of(std::begin(kRequiredKeys), std::end(kRequiredKeys),
                       [&](const char* key) { return entry.Contains(key); });
}

LoadVo::LoadVo(const std::string& key) {
    const TextMap entry = ConfigManager::Instance().GetResourcesTxtByName(key);
    id = entry.Get("id");
    type = entry.Get("type");
    path = entry.Get("path");
    loadPath = entry.Get("loadPath");
    size = entry.Get("size");
    packName = entry.Get("AssetBundleName");
    atlas = entry.Get("atlas");
    resourceType = ParseResourceType(type);
}

void LoadVo::SetTarget(std::shared_ptr<const engine::Asset> target) {
    dispose();
    _target = std::move(target);
    if (!_target) return;
    switch (resourceType) {
        case ResourceType::Font: _font = std::dynamic_pointer_cast<const engine::FontAsset>(_target); break;
        case ResourceType::Prefabs:
        case ResourceType::FBX: _template = std::dynamic_pointer_cast<const engine::Template>(_target); break;
        case ResourceType::Sprite:
            _sprite = std::dynamic_pointer_cast<const engine::SpriteAsset>(_target);
            if (_sprite) _texture2D = _sprite->picture();
            else MyDebug::LogWarning("resource " + id + " is not a picture: no sprite");
            break;
        case ResourceType::DataAsset: _dataAsset = std::dynamic_pointer_cast<const engine::DataAsset>(_target); break;
        case ResourceType::TreeGraph: _treeGraph = std::dynamic_pointer_cast<const engine::TreeGraphAsset>(_target); break;
        case ResourceType::TextAsset:
            if (auto text = std::dynamic_pointer_cast<const engine::TextAsset>(_target)) _txt = text->text();
            break;
        case ResourceType::SpriteAtlas: _SpriteAtlas = std::dynamic_pointer_cast<const engine::SpriteAtlas>(_target); break;
        case ResourceType::Materials: _material = std::dynamic_pointer_cast<const engine::MaterialAsset>(_target); break;
        default: break;  // kind 9 is looked up in its atlas each time
    }
}

std::shared_ptr<const engine::SpriteAsset> LoadVo::GetSpriteAtlas(const std::string& name) const {
    return _SpriteAtlas ? _SpriteAtlas->GetSprite(name) : nullptr;
}

void LoadVo::dispose() {
    _target.reset();
    _font.reset();
    _texture2D.reset();
    _template.reset();
    _sprite.reset();
    _dataAsset.reset();
    _txt.clear();
    _SpriteAtlas.reset();
    _material.reset();
    _treeGraph.reset();
    _audioClip.reset();
}

void LoadVo::ResetForTests() {
    ++s_packGeneration;
    AutoPackUnload::ResetForTests();
    TmpPack.clear();
    TmpmainPack.clear();
    WaitPackComplete.clear();
    loadMode = LoadMode::Resources;
    ServerURL.clear();
    ServerURLOverride.clear();
    packVersion = nullptr;
    Source() = nullptr;
}

// --- pack mode ---------------------------------------------------------------------------

// A pack request belongs to the loader from its start to its end: each fetch's callback
// moves it on, so it finishes, and its packs are released, whatever becomes of the routine
// that asked (a panel closed mid-download ends that routine, not the request).
struct LoadVo::PackRequest {
    std::string itemName, folder, packName;
    std::vector<std::string> dependencies;
    std::size_t next = 0;  // the first dependency not yet looked at
    bool done = false;
};

void LoadVo::FetchPack(const std::string& name, std::function<void(std::shared_ptr<ResourcePack>)> arrived) {
    ResourcePackSource* source = PackSource();
    if (!source) {
        MyDebug::LogWarning("no resource pack source for " + name);
        arrived(nullptr);
        return;
    }
    // A callback from before a reset of the loader (tests) finds another generation and stops.
    source->Fetch(ServerURL + name, Static_GetPackVersion(name),
                  [generation = s_packGeneration, arrived = std::move(arrived)](std::shared_ptr<ResourcePack> pack) {
                      if (generation == s_packGeneration) arrived(std::move(pack));
                  });
}

bool LoadVo::StorePack(const std::string& name, std::shared_ptr<ResourcePack> pack, const std::string& firstUser,
                       const std::string& forItem) {
    if (!pack) {
        // No placeholder may outlive its fetch: a later request fetches the pack again, and
        // the items that waited for this one stop waiting.
        TmpPack.erase(name);
        std::string items = forItem.empty() ? std::string() : " " + forItem;
        if (const auto waiting = WaitPackComplete.find(name); waiting != WaitPackComplete.end()) {
            for (const std::string& id : waiting->second) {
                items += " " + id;
                if (LoadVo* vo = LoadManager::Static_FindVo(id)) vo->Element3.reset();
            }
            WaitPackComplete.erase(waiting);
        }
        MyDebug::LogWarning("resource pack " + name + " could not be fetched" +
                            (items.empty() ? std::string() : "; not loaded:" + items));
        return false;
    }
    // Filled in place, so packs that asked for it while it was in transit stay listed.
    auto entry = TmpPack.find(name);
    if (entry == TmpPack.end()) entry = TmpPack.emplace(name, PackUnloadKey(nullptr, firstUser)).first;
    entry->second.pack = std::move(pack);
    return true;
}

void LoadVo::Advance(const std::shared_ptr<PackRequest>& request) {
    while (request->next < request->dependencies.size()) {
        const std::string dependency = request->dependencies[request->next++];
        if (auto found = TmpPack.find(dependency); found != TmpPack.end()) {
            found->second.AddKey(request->packName);
            continue;
        }
        // The dependency's entry lists the packs that need it, starting with this one.
        TmpPack.emplace(dependency, PackUnloadKey(nullptr, request->packName));
        FetchPack(dependency, [request, dependency](std::shared_ptr<ResourcePack> pack) {
            if (StorePack(dependency, pack, request->packName)) {
                auto main = std::find(TmpmainPack.begin(), TmpmainPack.end(), request->itemName);
                if (main != TmpmainPack.end()) {
                    TmpmainPack.erase(main);
                    if (LoadVo* vo = LoadManager::Static_FindVo(request->itemName))
                        vo->PackLoadAsset(pack, request->itemName, request->folder);
                }
            }
            Advance(request);
        });
        return;  // the fetch's arrival goes on from the next dependency
    }

    const std::string& packName = request->packName;
    // The entry this request works for, looked up afresh each time: it may be removed.
    LoadVo* self = LoadManager::Static_FindVo(request->itemName);
    auto own = TmpPack.find(packName);
    if (own == TmpPack.end()) {
        TmpPack.emplace(packName, PackUnloadKey(nullptr, packName));
        FetchPack(packName, [request](std::shared_ptr<ResourcePack> pack) {
            const std::string& name = request->packName;
            if (StorePack(name, pack, name, request->itemName)) {
                if (LoadVo* vo = LoadManager::Static_FindVo(request->itemName))
                    vo->PackLoadAsset(pack, request->itemName, request->folder);
                const std::vector<std::string> waiting = WaitPackComplete[name];
                WaitPackComplete.erase(name);
                for (const std::string& waiter : waiting)
                    if (LoadVo* vo = LoadManager::Static_FindVo(waiter)) vo->PackCompleteLoading();
                AutoPackUnload::UnloadLater(name, pack, 5.0f);
            }
            Finish(request);
        });
        return;
    }
    if (own->second.pack) {
        if (self) self->PackLoadAsset(own->second.pack, request->itemName, request->folder);
    } else if (self) {
        self->Element3 = Pack3Element(request->itemName, request->folder, packName);
        WaitPackComplete[packName].push_back(request->itemName);
    }
    Finish(request);
}

void LoadVo::Finish(const std::shared_ptr<PackRequest>& request) {
    if (std::find(TmpmainPack.begin(), TmpmainPack.end(), request->packName) == TmpmainPack.end())
        TmpmainPack.push_back(request->packName);
    request->done = true;
}

void LoadVo::PackLoadAsset(const std::shared_ptr<ResourcePack>& from, const std::string& itemName,
                           const std::string& folder) {
    if (!from) return;
    pack = from;
    packObject = from->LoadAsset(itemName);
    SetTarget(packObject);
    LoadManager::CompleteCallBack(itemName, folder);
}

void LoadVo::PackCompleteLoading() {
    if (!Element3) return;
    auto entry = TmpPack.find(Element3->packName);
    if (entry == TmpPack.end() || !entry->second.pack) return;
    const Pack3Element waiting = *Element3;
    Element3.reset();
    PackLoadAsset(entry->second.pack, waiting.name, waiting.folder);
}

engine::Routine LoadVo::RequestPack(std::string itemName, std::string folder, std::string packName) {
    auto request = std::make_shared<PackRequest>();
    request->packName = ToLowerAscii(std::move(packName));
    request->itemName = ToLowerAscii(std::move(itemName));
    request->folder = std::move(folder);
    request->dependencies = ConfigManager::Instance().GetDependenciesByItem(request->packName);
    Advance(request);
    // This routine only waits for the request; ending it early leaves the request running.
    // A named awaiter: g++ 12 destroys non-trivial temporaries of a co_await twice.
    engine::Until finished{[request] { return request->done; }};
    co_await finished;
}

void LoadVo::PackUnload(const std::string& name) {
    std::vector<std::string> released;
    for (auto& [packKey, entry] : TmpPack)
        if (entry.CheckUnload(name)) released.push_back(packKey);
    for (const std::string& r : released) TmpPack.erase(r);
}
