// Registered resources: typed views and the pack routine.
#include "game/resources/LoadVo.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/framework/MyDebug.h"
#include "game/util/TextCase.h"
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
}

void LoadVo::ResetForTests() {
    TmpPack.clear();
    TmpmainPack.clear();
    WaitPackComplete.clear();
    loadMode = LoadMode::Resources;
    ServerURL.clear();
    packVersion = nullptr;
    Source() = nullptr;
}

// --- pack mode ---------------------------------------------------------------------------

engine::Routine LoadVo::FetchInto(std::string name, std::shared_ptr<Fetching> fetch) {
    if (ResourcePackSource* source = PackSource()) {
        source->Fetch(ServerURL + name, Static_GetPackVersion(name), [fetch](std::shared_ptr<ResourcePack> p) {
            fetch->pack = std::move(p);
            fetch->arrived = true;
        });
    } else {
        MyDebug::LogWarning("no resource pack source for " + name);
        fetch->arrived = true;
    }
    // A named awaiter: g++ 12 destroys non-trivial temporaries of a co_await twice.
    engine::Until arrived{[fetch] { return fetch->arrived; }};
    co_await arrived;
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
    packName = ToLowerAscii(packName);
    itemName = ToLowerAscii(itemName);
    // The entry this routine works for, looked up afresh after every wait: it may be removed.
    const std::string key = itemName;
    auto self = [key]() { return LoadManager::Static_FindVo(key); };

    for (const std::string& dependency : ConfigManager::Instance().GetDependenciesByItem(packName)) {
        auto found = TmpPack.find(dependency);
        if (found != TmpPack.end()) {
            found->second.AddKey(packName);
            continue;
        }
        // The dependency's entry lists the packs that need it, starting with this one.
        TmpPack.emplace(dependency, PackUnloadKey(nullptr, packName));
        auto fetch = std::make_shared<Fetching>();
        co_await FetchInto(dependency, fetch);
        // Filled in place, so packs that asked for it while it was in transit stay listed.
        auto arrivedEntry = TmpPack.find(dependency);
        if (arrivedEntry == TmpPack.end())
            arrivedEntry = TmpPack.emplace(dependency, PackUnloadKey(nullptr, packName)).first;
        arrivedEntry->second.pack = fetch->pack;
        auto main = std::find(TmpmainPack.begin(), TmpmainPack.end(), itemName);
        if (main != TmpmainPack.end()) {
            TmpmainPack.erase(main);
            if (LoadVo* vo = self()) vo->PackLoadAsset(fetch->pack, itemName, folder);
        }
    }

    auto own = TmpPack.find(packName);
    if (own == TmpPack.end()) {
        TmpPack.emplace(packName, PackUnloadKey(nullptr, packName));
        auto fetch = std::make_shared<Fetching>();
        co_await FetchInto(packName, fetch);
        auto entry = TmpPack.find(packName);
        if (entry == TmpPack.end()) entry = TmpPack.emplace(packName, PackUnloadKey(nullptr, packName)).first;
        entry->second.pack = fetch->pack;
        if (LoadVo* vo = self()) vo->PackLoadAsset(fetch->pack, itemName, folder);
        const std::vector<std::string> waiting = WaitPackComplete[packName];
        WaitPackComplete.erase(packName);
        for (const std::string& waiter : waiting)
            if (LoadVo* vo = LoadManager::Static_FindVo(waiter)) vo->PackCompleteLoading();
        co_await engine::Seconds{5.0f};
        PackUnload(packName);
    } else if (own->second.pack) {
        if (LoadVo* vo = self()) vo->PackLoadAsset(own->second.pack, itemName, folder);
    } else if (LoadVo* vo = self()) {
        vo->Element3 = Pack3Element(itemName, folder, packName);
        WaitPackComplete[packName].push_back(key);
    }
    if (std::find(TmpmainPack.begin(), TmpmainPack.end(), packName) == TmpmainPack.end())
        TmpmainPack.push_back(packName);
}

void LoadVo::PackUnload(const std::string& name) {
    std::vector<std::string> released;
    for (auto& [packKey, entry] : TmpPack)
        if (entry.CheckUnload(name)) released.push_back(packKey);
    for (const std::string& r : released) TmpPack.erase(r);
}
