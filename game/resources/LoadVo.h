// LoadVo: one registered resource of the loader: its catalogue entry, the loaded target
// and the typed view derived from it. In pack mode it also carries the pack routine.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/assets/FontAsset.h"
#include "engine/assets/MaterialAsset.h"
#include "engine/assets/Picture.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/TreeGraphAsset.h"
#include "engine/loop/Routine.h"
#include "game/resources/Pack3Element.h"
#include "game/resources/PackUnloadKey.h"
#include "game/resources/ResourcePack.h"
#include "game/resources/ResourceType.h"
#include "game/resources/TextMap.h"

class LoadVo {
public:
    // A fetch in flight: shared with its callback, which may outlive the waiting routine.
    struct Fetching {
        std::shared_ptr<ResourcePack> pack;
        bool arrived = false;
    };

    LoadVo() = default;
    // A new entry built from the catalogue entry of that table key.
    explicit LoadVo(const std::string& key);

    std::shared_ptr<const engine::Asset> getTarget() const { return _target; }
    // Sets the target and derives the typed view of this entry's kind.
    void SetTarget(std::shared_ptr<const engine::Asset> target);
    std::shared_ptr<const engine::Template> GetTemplate() const { return _template; }
    std::shared_ptr<const engine::MaterialAsset> GetMaterial() const { return _material; }
    std::string GetString() const { return _txt; }
    std::shared_ptr<const engine::SpriteAsset> GetSprite() const { return _sprite; }
    std::shared_ptr<const engine::FontAsset> GetFont() const { return _font; }
    std::shared_ptr<const engine::DataAsset> GetScriptableObjec() const { return _dataAsset; }
    std::shared_ptr<const engine::TreeGraphAsset> GetBehaviorTree() const { return _treeGraph; }
    std::shared_ptr<const engine::SpriteAtlas> GetSpriteAtlas() const { return _SpriteAtlas; }
    std::shared_ptr<const engine::SpriteAsset> GetSpriteAtlas(const std::string& name) const;
    // Forgets the target and every view.
    void dispose();

    // --- pack mode -----------------------------------------------------------------------
    // Fetches the pack (and its dependencies) and loads `itemName` from it; waits across
    // frames until the request is done. The request itself belongs to the loader: ending
    // this routine early (its host destroyed) does not stop it, and the pack is released
    // five seconds after it arrives by AutoPackUnload.
    engine::Routine RequestPack(std::string itemName, std::string folder, std::string packName);
    // Loads the waiting item once its pack has arrived.
    void PackCompleteLoading();
    void PackLoadAsset(const std::shared_ptr<ResourcePack>& pack, const std::string& itemName, const std::string& folder);
    // Lets go of the pack and of dependencies no other loaded pack still needs.
    static void PackUnload(const std::string& name);

    // Where packs are fetched from (set by the online services; tests set their own).
    static void SetPackSource(ResourcePackSource* source);
    static ResourcePackSource* PackSource();
    // The version a pack is requested at; the version check installs its own reader.
    static std::function<int(const std::string&)> packVersion;
    static int Static_GetPackVersion(const std::string& name) { return packVersion ? packVersion(name) : 0; }
    // Back to built-in mode with no packs (tests).
    static void ResetForTests();

    std::shared_ptr<const engine::Asset> _target;

    static inline std::map<std::string, PackUnloadKey> TmpPack;
    static inline std::vector<std::string> TmpmainPack;
    // Ids (not entries) wait, so an entry removed meanwhile is simply skipped.
    static inline std::map<std::string, std::vector<std::string>> WaitPackComplete;
    static inline LoadMode loadMode = LoadMode::Resources;
    static inline std::string ServerURL;
    // A pack server for the whole run that the catalogue's settings line does not replace
    // (a tester's backend); empty for none.
    static inline std::string ServerURLOverride;

    ResourceType resourceType = ResourceType::None;
    std::string id, type, path, loadPath, size, version, packName, atlas;
    std::shared_ptr<ResourcePack> pack;
    std::shared_ptr<const engine::Asset> packObject;
    std::optional<Pack3Element> Element3;

    std::shared_ptr<const engine::FontAsset> _font;
    std::shared_ptr<const engine::Picture> _texture2D;
    std::shared_ptr<const engine::Template> _template;
    std::shared_ptr<const engine::SpriteAsset> _sprite;
    std::shared_ptr<const engine::DataAsset> _dataAsset;
    std::string _txt;
    std::shared_ptr<const engine::SpriteAtlas> _SpriteAtlas;
    std::shared_ptr<const engine::MaterialAsset> _material;
    std::shared_ptr<const engine::TreeGraphAsset> _treeGraph;
    std::shared_ptr<engine::AudioClip> _audioClip;

    // The catalogue keys an entry needs to be registered.
    static bool HasRequiredKeys(const TextMap& entry);

private:
    struct PackRequest;
    // Fetches a pack through the source; `arrived` runs on the main thread with the pack,
    // or with null when it could not be had (at once without a source).
    static void FetchPack(const std::string& name, std::function<void(std::shared_ptr<ResourcePack>)> arrived);
    // Puts an arrived pack into its entry (made for `firstUser` if it is gone); a null pack
    // removes the placeholder and its waiters instead, with one warning naming them and
    // `forItem`. True when the pack is there.
    static bool StorePack(const std::string& name, std::shared_ptr<ResourcePack> pack, const std::string& firstUser,
                          const std::string& forItem = {});
    // Goes on with a request from where it stands, up to the next fetch or its end.
    static void Advance(const std::shared_ptr<PackRequest>& request);
    static void Finish(const std::shared_ptr<PackRequest>& request);

    static inline unsigned s_packGeneration = 0;
};
