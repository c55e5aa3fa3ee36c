// Reading and checking level descriptions. The JSON header stays in this file.
#include "game/battle/CityInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/DataAsset.h"
#include "game/framework/MyDebug.h"
#include "game/resources/LoadManager.h"
#include "game/resources/config/ConfigBuilding.h"
#include "game/resources/config/ConfigColor.h"
#include "game/resources/config/ConfigMaterial.h"

using nlohmann::json;

namespace {

// Reads the fields of one JSON object, logging each problem once with the level's name
// and the entry it belongs to.
class Reader {
  public:
    // The object and the level name are held by reference and must outlive the reader; only the
    // entry label is its own copy.
    Reader(const json& object, const std::string& level, std::string entry)
        : object_(object), level_(level), entry_(std::move(entry)) {}

    // A whole number (10 or 10.0) from `lo` to `hi`; one outside is played as the nearer
    // end, with a line. Compared before any conversion: a cast of a number out of an
    // int's range is undefined.
    void Int(const char* name, int& out, int lo = std::numeric_limits<int>::min(),
             int hi = std::numeric_limits<int>::max()) const {
        const json* v = Get(name);
        // Get has already logged the missing field, and leaving `out` untouched is what keeps the
        // default.
        if (!v) return;
        int bounded = 0;
        bool inside = true;
        // Asked first because the library's is_number_integer is also true for unsigned values.
        // Reading a number above the signed 64-bit range as signed would give a wrong value.
        if (v->is_number_unsigned()) {
            const std::uint64_t n = v->get<std::uint64_t>();
            // A negative `lo` would turn into a huge unsigned number, so it is cast only when
            // positive; for zero or less every unsigned value passes the lower bound.
            inside = n <= static_cast<std::uint64_t>(hi) && (lo <= 0 || n >= static_cast<std::uint64_t>(lo));
            bounded = inside ? static_cast<int>(n) : n > static_cast<std::uint64_t>(hi) ? hi : lo;
        } else if (v->is_number_integer()) {
            const std::int64_t n = v->get<std::int64_t>();
            inside = n >= lo && n <= hi;
            bounded = static_cast<int>(std::clamp<std::int64_t>(n, lo, hi));
        } else if (v->is_number_float() && std::floor(v->get<double>()) == v->get<double>()) {
            // Only floats without a fraction arrive here: 10.0 gives 10, while 10.5 goes on to
            // Mistyped. With the default limits 1e10 is clamped to 2147483647 and reported.
            const double n = v->get<double>();
            inside = n >= lo && n <= hi;
            bounded = static_cast<int>(std::clamp<double>(n, lo, hi));
        } else {
            Mistyped(name, "a whole number");
            return;
        }
        if (!inside)
            Problem(std::string("field \"") + name + "\" " + Short(*v) + " is outside " + std::to_string(lo) + " to " +
                    std::to_string(hi) + "; played as " + std::to_string(bounded));
        // Reached for values out of range too: they replace the default with the nearer limit,
        // unlike a mistyped field, which leaves the default alone.
        out = bounded;
    }
    void Float(const char* name, float& out) const {
        const json* v = Get(name);
        if (!v) return;
        // Whole numbers are accepted as well. A number too large for a float is reported like a
        // wrong type and the default stays.
        if (v->is_number() && Fits(*v))
            out = v->get<float>();
        else
            Mistyped(name, "a number");
    }
    void Bool(const char* name, bool& out) const {
        const json* v = Get(name);
        if (!v) return;
        // Only the JSON literals count; 0, 1 or "true" in quotes is reported as mistyped.
        if (v->is_boolean())
            out = v->get<bool>();
        else
            Mistyped(name, "true or false");
    }
    void Vector3(const char* name, glm::vec3& out) const {
        const json* v = Get(name);
        if (!v) return;
        // All three components are checked before `out` is written, so a bad one cannot leave a
        // half-changed vector. A list of two or four numbers is refused whole.
        if (!v->is_array() || v->size() != 3 ||
            !std::all_of(v->begin(), v->end(), [](const json& n) { return n.is_number() && Fits(n); })) {
            Mistyped(name, "a list of three numbers");
            return;
        }
        out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
    }
    // The list under `name`, or null (logged) when it is missing or not a list. An
    // optional list may be left out quietly.
    const json* List(const char* name, bool optional) const {
        // Looks the name up directly because Get would log a missing field even when the list is
        // optional.
        auto it = object_.find(name);
        if (it == object_.end()) {
            if (!optional) Problem(std::string("field \"") + name + "\" is missing");
            return nullptr;
        }
        // A value of the wrong type is logged for optional lists too; only absence may be quiet.
        if (!it->is_array()) {
            Mistyped(name, "a list");
            return nullptr;
        }
        // Points into the document, so it is usable only while the document lives and is
        // unchanged.
        return &*it;
    }
    // With an empty entry label the line names the level alone; otherwise it reads like: level
    // "Level_7", building 3: and then the problem.
    void Problem(const std::string& what) const {
        MyDebug::LogError("level \"" + level_ + "\"" + (entry_.empty() ? "" : ", " + entry_) +
                           ": " + what);
    }

  private:
    const json* Get(const char* name) const {
        auto it = object_.find(name);
        if (it == object_.end()) {
            Problem(std::string("field \"") + name + "\" is missing");
            return nullptr;
        }
        return &*it;
    }
    void Mistyped(const char* name, const char* expected) const {
        // at() throws on a missing name, so this may be called only once the field is known to
        // exist.
        Problem(std::string("field \"") + name + "\" should be " + expected + ", not " + Short(object_.at(name)));
    }
    // The value quoted short: a field may hold a whole document.
    static std::string Short(const json& v) {
        // By default dump throws on text that is not valid UTF-8. The replace handler substitutes
        // such bytes, so reporting a bad field cannot itself abort the reading.
        std::string value = v.dump(-1, ' ', false, json::error_handler_t::replace);
        // A dump of 100 bytes is logged as its first 60 and three dots; one of exactly 60 stays
        // whole.
        if (value.size() > 60) value = value.substr(0, 60) + "...";
        return value;
    }
    // A number a float holds (a conversion of one beyond it is undefined).
    static bool Fits(const json& n) {
        // Integers need no test: the largest 64-bit one is about 1.8e19, far below a float's limit
        // of about 3.4e38.
        return !n.is_number_float() || std::fabs(n.get<double>()) <= std::numeric_limits<float>::max();
    }

    const json& object_;
    const std::string& level_;
    std::string entry_;
};

// Log lines count from one: index 0 becomes "1".
std::string Ordinal(std::size_t index) { return std::to_string(index + 1); }

}  // namespace

engine::Expected<std::shared_ptr<CityInfo>> CityInfo::FromJson(const json& document,
                                                               const std::string& name) {
    // Comes before the list test, since looking up a member with at() throws on a document that is
    // not an object.
    if (!document.is_object())
        return engine::Fail("level \"" + name + "\": the description is not a JSON object");
    if (!document.contains("m_Buildings") || !document.at("m_Buildings").is_array())
        return engine::Fail("level \"" + name +
                            "\": the description has no building list \"m_Buildings\"");

    auto city = std::make_shared<CityInfo>();
    city->m_Name = name;
    // Has no entry label, so it serves problems of the document as a whole and of entries that are
    // not objects.
    const Reader top(document, name, "");

    std::size_t index = 0;
    for (const json& entry : document.at("m_Buildings")) {
        // The index advances before the entry is judged, so skipped entries are counted and the
        // number in the log matches the position in the document.
        const std::string where = "building entry " + Ordinal(index++);
        if (!entry.is_object()) {
            top.Problem(where + " is not an object; skipped");
            continue;
        }
        auto info = std::make_shared<BuildingInfo>();
        // The id is not known yet, so a problem with the id field is reported by position. The
        // second reader then names the building by its id, or by the default id if that field was
        // unusable.
        const Reader r(entry, name, where);
        r.Int("id", info->id);
        const Reader b(entry, name, "building " + std::to_string(info->id));
        b.Int("team", info->team);
        b.Int("type", info->type);
        // Scores outside the limits are pulled to the nearer end, so a startScore of -5 becomes 0.
        // The team has no such bounds here; Check compares it with the configuration lists.
        b.Int("startScore", info->startScore, 0, BuildingInfo::kScoreLimit);
        b.Int("maxScore", info->maxScore, 0, BuildingInfo::kScoreLimit);
        b.Bool("isMystery", info->isMystery);
        b.Bool("isFlying", info->isFlying);
        b.Vector3("m_Pos", info->m_Pos);
        // Types 0 to 2 are known. The test follows the reading of the fields so that the log line
        // can name the building.
        if (info->type < 0 || info->type > 2) {
            b.Problem("unknown building type " + std::to_string(info->type) +
                      "; loaded as a normal building");
            info->type = static_cast<int>(HumanType::Noirmal);
        }
        city->m_Buildings.push_back(std::move(info));
    }

    // Built once all buildings are read, because robot actions may name any of them. A skipped
    // building entry has no id here, so an action that names it is reported.
    std::set<int> ids;
    for (const auto& b : city->m_Buildings) ids.insert(b->id);

    if (const json* robots = top.List("m_Robots", true)) {
        index = 0;
        for (const json& entry : *robots) {
            const std::string where = "robot entry " + Ordinal(index++);
            if (!entry.is_object()) {
                top.Problem(where + " is not an object; skipped");
                continue;
            }
            auto robot = std::make_shared<RobotInfo>();
            const Reader r(entry, name, where);
            r.Int("team", robot->team);
            r.Float("minDecisionMakingTime", robot->minDecisionMakingTime);
            r.Float("maxDecisionMakingTime", robot->maxDecisionMakingTime);
            r.Bool("allowTakeover", robot->allowTakeover);
            // Unlike the robot list itself, this one is required: its absence is logged, and the
            // robot is still added, without actions.
            if (const json* actions = r.List("botActions", false)) {
                std::size_t k = 0;
                for (const json& a : *actions) {
                    const std::string actionWhere = where + ", action " + Ordinal(k++);
                    if (!a.is_object()) {
                        top.Problem(actionWhere + " is not an object; skipped");
                        continue;
                    }
                    // A fresh action for each entry, so a field missing from one keeps its default
                    // and not the value of the action before.
                    BotActionsInfo action;
                    const Reader ar(a, name, actionWhere);
                    ar.Int("actionType", action.actionType);
                    ar.Float("waitTime", action.waitTime);
                    ar.Int("fromBuildingID", action.fromBuildingID);
                    ar.Int("toBuildingID", action.toBuildingID);
                    // Kept: the robot skips an action whose building is not found, as it
                    // does for a building gone at run time.
                    for (int id : {action.fromBuildingID, action.toBuildingID})
                        if (!ids.count(id))
                            ar.Problem("names building " + std::to_string(id) +
                                       ", which the city does not have");
                    robot->botActions.push_back(action);
                }
            }
            city->m_Robots.push_back(std::move(robot));
        }
    }

    // Like the robots, a level without this list is accepted silently and simply has no obstacles.
    if (const json* obstacles = top.List("m_Obstacles", true)) {
        index = 0;
        for (const json& entry : *obstacles) {
            const std::string where = "obstacle entry " + Ordinal(index++);
            if (!entry.is_object()) {
                top.Problem(where + " is not an object; skipped");
                continue;
            }
            auto obstacle = std::make_shared<ObstaclesInfo>();
            const Reader r(entry, name, where);
            r.Vector3("obstacles_pos", obstacle->obstacles_pos);
            r.Vector3("obstacles_rot", obstacle->obstacles_rot);
            r.Vector3("obstacles_scale", obstacle->obstacles_scale);
            city->m_Obstacles.push_back(std::move(obstacle));
        }
    }
    return city;
}

// Joins the asset lookup to FromJson, with the id serving as the level's name in later log lines.
// Both failures end in a logged null. Check is not called here, so a returned city has been read
// but not yet judged playable.
std::shared_ptr<CityInfo> CityInfo::Load(const std::string& id) {
    const auto asset = LoadManager::LoadScriptableObjec(id);
    if (!asset) {
        MyDebug::LogError("level \"" + id + "\": no such description is registered");
        return nullptr;
    }
    auto city = FromJson(asset->root(), id);
    if (!city) {
        MyDebug::LogError(city.error());
        return nullptr;
    }
    return *city;
}

namespace {

// One row of the table in Check: the name is what the failure line quotes, the size is how many
// teams the list covers.
struct TeamList {
    const char* name;
    std::size_t size;
};

}  // namespace

// Runs in two stages: ids first, with all offenders gathered into one message, then teams, where
// the first failure ends the check. It dereferences each building untested, so the list must hold
// no null pointers; FromJson adds none.
engine::Expected<void> CityInfo::Check() const {
    const std::string level = "level \"" + m_Name + "\": ";

    // Ids: each once, within 0 to 999.
    std::map<int, int> seen;
    // A new key starts at zero, so this counts uses of each id, and the ordered map lists the bad
    // ones in ascending order.
    for (const auto& b : m_Buildings) ++seen[b->id];
    std::string bad;
    for (const auto& [id, count] : seen) {
        // Ids 5, 5 and 1200 produce "5 (2 times), 1200 (outside 0 to 999)". An id can carry both
        // remarks.
        if (id >= 0 && id <= 999 && count == 1) continue;
        if (!bad.empty()) bad += ", ";
        bad += std::to_string(id);
        if (count > 1) bad += " (" + std::to_string(count) + " times)";
        if (id < 0 || id > 999) bad += " (outside 0 to 999)";
    }
    if (!bad.empty())
        return engine::Fail(level + "building ids must be unique and within 0 to 999: " + bad);

    // Per-team lists. A missing record counts as empty lists: every team fails.
    const ConfigMaterial* material = ConfigMaterial::i();
    const ConfigColor* colour = ConfigColor::i();
    const ConfigBuilding* building = ConfigBuilding::i();
    // Takes the list as a pointer to member, so the same lambda serves all three record types and
    // tests for a missing record before touching it.
    auto size = [](const auto* record, auto member) -> std::size_t {
        return record ? (record->*member).size() : 0;
    };
    // When several lists are too short, the earliest row is the one named in the failure. A new
    // per-team list has to be added here to be checked.
    const TeamList lists[] = {
        {"ConfigMaterial.m_Buildings", size(material, &ConfigMaterial::m_Buildings)},
        {"ConfigMaterial.m_FinishLink", size(material, &ConfigMaterial::m_FinishLink)},
        {"ConfigMaterial.m_NormalTop", size(material, &ConfigMaterial::m_NormalTop)},
        {"ConfigMaterial.m_NormalTower", size(material, &ConfigMaterial::m_NormalTower)},
        {"ConfigMaterial.m_AttackTop", size(material, &ConfigMaterial::m_AttackTop)},
        {"ConfigMaterial.m_AttackTower", size(material, &ConfigMaterial::m_AttackTower)},
        {"ConfigMaterial.m_DefenseTop", size(material, &ConfigMaterial::m_DefenseTop)},
        {"ConfigMaterial.m_DefenseTower", size(material, &ConfigMaterial::m_DefenseTower)},
        {"ConfigColor.m_Buildings", size(colour, &ConfigColor::m_Buildings)},
        {"ConfigBuilding.m_XiaoBingName", size(building, &ConfigBuilding::m_XiaoBingName)},
        {"ConfigBuilding.m_EffectBox", size(building, &ConfigBuilding::m_EffectBox)},
        {"ConfigBuilding.m_EffectBall", size(building, &ConfigBuilding::m_EffectBall)},
    };
    // Every building can fall to the neutral team, so team 0 is checked first.
    auto check = [&](int team, const std::string& who) -> engine::Expected<void> {
        // Teams index the lists from zero, so a list of 5 entries serves teams 0 to 4, and a
        // building of team 5 fails with "(5 entries)" in the message.
        for (const TeamList& list : lists)
            if (team < 0 || static_cast<std::size_t>(team) >= list.size)
                return engine::Fail(level + who + " team " + std::to_string(team) + ", which " +
                                    list.name + " has no entry for (" + std::to_string(list.size) +
                                    " entries)");
        return {};
    };
    if (auto r = check(0, "the neutral team is"); !r) return r;
    for (const auto& b : m_Buildings)
        if (auto r = check(b->team, "building " + std::to_string(b->id) + " has"); !r) return r;
    return {};
}
