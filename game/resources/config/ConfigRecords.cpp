// The JSON readers of the configuration records. Each field is read only when the asset
// has it with a fitting type; anything else keeps the constructor default and logs.
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/assets/DataAsset.h"
#include "game/framework/MyDebug.h"
#include "game/resources/LoadManager.h"
#include "game/resources/config/ConfigAward.h"
#include "game/resources/config/ConfigBuilding.h"
#include "game/resources/config/ConfigColor.h"
#include "game/resources/config/ConfigCurve.h"
#include "game/resources/config/ConfigDev.h"
#include "game/resources/config/ConfigField.h"
#include "game/resources/config/ConfigMaterial.h"
#include "game/resources/config/ConfigOther.h"
#include "game/resources/config/ConfigSpeed.h"
#include "game/resources/config/ConfigTime.h"
#include "game/resources/config/CurveRandomMove.h"

using nlohmann::json;

std::shared_ptr<const engine::DataAsset> FindConfigAsset(const char* assetName) {
    auto asset = LoadManager::LoadScriptableObjec(assetName);
    if (!asset) MyDebug::LogError(std::string("configuration record \"") + assetName + "\" is not registered");
    return asset;
}

void ReadConfigRecord(const char* assetName, const engine::DataAsset& asset,
                      const std::function<void(const nlohmann::json&)>& read) {
    // The readers check every value they take; this is the backstop for one that meets a
    // shape it did not expect, so bad data never leaves the record none for the run.
    try {
        read(asset.root());
    } catch (const json::exception& e) {
        MyDebug::LogError(std::string("configuration record \"") + assetName + "\" (" + asset.file() +
                           "): " + e.what() + "; the remaining fields keep their defaults");
    }
}

namespace {

using config::Field;

void Colours(const json& j, const char* name, std::vector<glm::vec4>& out) {
    std::vector<std::vector<float>> raw;
    Field(j, name, raw);
    out.clear();
    for (const auto& c : raw) {
        glm::vec4 v(1.0f);
        for (std::size_t k = 0; k < c.size() && k < 4; ++k) v[static_cast<int>(k)] = c[k];
        out.push_back(v);
    }
}

void ReadMaterials(const json& j, const char* name, ConfigMaterial::Materials& out) {
    std::vector<std::string> ids;
    Field(j, name, ids);
    out.clear();
    for (const std::string& id : ids) {
        auto material = LoadManager::LoadMaterial(id);
        if (!material) MyDebug::LogError("ConfigMaterial." + std::string(name) + ": no material \"" + id + "\"");
        out.push_back(std::move(material));
    }
}

// A curve is a list of keys {"time", "value", "inTangent", "outTangent"} (numbers;
// tangents default to 0). Anything else logs one line naming the field and gives nullopt,
// so the caller keeps its default.
std::optional<engine::AnimationCurve> ReadCurve(const json& j, const char* name) {
    auto bad = [name](const std::string& problem) {
        MyDebug::LogError(std::string("configuration curve ") + name + ": " + problem);
        return std::nullopt;
    };
    if (!j.is_array()) return bad("not a list of keys");
    std::vector<engine::Keyframe> keys;
    for (const json& k : j) {
        if (!k.is_object() || !k.contains("time") || !k.contains("value")) return bad("a key needs time and value");
        engine::Keyframe key;
        for (auto [field, out] : {std::pair{"time", &key.time}, std::pair{"value", &key.value},
                                  std::pair{"inTangent", &key.inTangent}, std::pair{"outTangent", &key.outTangent}}) {
            auto it = k.find(field);
            if (it == k.end()) continue;
            if (!it->is_number() || !FieldReader::FitsNumber<float>(*it))
                return bad(std::string("\"") + field + "\" of a key must be a number");
            *out = it->get<float>();
        }
        keys.push_back(key);
    }
    return engine::AnimationCurve(std::move(keys));
}

}  // namespace

void ConfigCurve::Read(const json& j) {
    if (auto it = j.find("m_normal"); it != j.end())
        if (auto curve = ReadCurve(*it, "m_normal")) m_normal = std::move(*curve);
}

void CurveRandomMove::Read(const json& j) {
    auto it = j.find("m_RandomMove");
    if (it == j.end()) return;
    if (!it->is_array()) {
        MyDebug::LogError("configuration curve m_RandomMove: not a list of curves");
        return;
    }
    // A bad curve keeps its place as a curve without keys, so the others keep their indices.
    for (const json& c : *it) m_RandomMove.push_back(ReadCurve(c, "m_RandomMove").value_or(engine::AnimationCurve()));
}

void ConfigAward::Read(const json& j) { Field(j, "m_Gold", m_Gold); }

void ConfigBuilding::Read(const json& j) {
    Field(j, "m_Side", m_Side);
    Field(j, "m_humanMax", m_humanMax);
    Field(j, "m_XiaoBingName", m_XiaoBingName);
    Field(j, "floor", floor);
    Field(j, "Score", Score);
    Field(j, "m_EffectBox", m_EffectBox);
    Field(j, "m_EffectBall", m_EffectBall);
}

void ConfigColor::Read(const json& j) { Colours(j, "m_Buildings", m_Buildings); }

void ConfigDev::Read(const json& j) {
    Field(j, "isEntryLevel", isEntryLevel);
    Field(j, "EntryLevelId", EntryLevelId);
    Field(j, "IsClear", IsClear);
    Field(j, "IsShowFPS", IsShowFPS);
    Field(j, "isLog", isLog);
    Field(j, "isAdButton", isAdButton);
    Field(j, "IsShowTest", IsShowTest);
}

void ConfigMaterial::Read(const json& j) {
    ReadMaterials(j, "m_Buildings", m_Buildings);
    ReadMaterials(j, "m_Link", m_Link);
    ReadMaterials(j, "m_FinishLink", m_FinishLink);
    ReadMaterials(j, "m_NormalTop", m_NormalTop);
    ReadMaterials(j, "m_NormalTower", m_NormalTower);
    ReadMaterials(j, "m_AttackTop", m_AttackTop);
    ReadMaterials(j, "m_AttackTower", m_AttackTower);
    ReadMaterials(j, "m_DefenseTop", m_DefenseTop);
    ReadMaterials(j, "m_DefenseTower", m_DefenseTower);
}

void ConfigOther::Read(const json& j) {
    Field(j, "m_Modle", m_Modle);
    Field(j, "m_Attack", m_Attack);
    Field(j, "m_Defence", m_Defence);
    Field(j, "m_Map", m_Map);
    Field(j, "m_Camera2", m_Camera2);
}

void ConfigSpeed::Read(const json& j) { Field(j, "m_Human", m_Human); }

void ConfigTime::Read(const json& j) {
    Field(j, "m_ScoreDur", m_ScoreDur);
    Field(j, "m_BattleDur", m_BattleDur);
}

bool ConfigDev::InstallAsLogSwitch() {
    // Asked before the catalogue registered the record, i() would fix it as none for the
    // whole run; so it is read only once it is there, and the build's default holds till then.
    if (!isReady && !LoadManager::Static_FindVo(kAssetName)) {
        MyDebug::LogWarning("log switch: ConfigDev is not registered yet; the build's default holds");
        return false;
    }
    i();
    const std::shared_ptr<const ConfigDev> dev = Instance;
    if (!dev) return false;  // a missing or broken record: its load already said why
    // The record itself is held, so a change of its isLog (developer aids) counts at once.
    MyDebug::SetSwitch([dev] { return dev->isLog; });
    return true;
}
