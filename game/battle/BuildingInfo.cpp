// The score, team, floor and link rules of a building record.
#include "game/battle/BuildingInfo.h"

#include <algorithm>

#include "engine/platform/Device.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemPitchLink.h"
#include "game/battle/ItemProgress.h"
#include "game/battle/PooledEffect.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LayerControl.h"
#include "game/resources/config/ConfigBuilding.h"
#include "game/util/CommonFunction.h"
#include "game/battle/BattleEvents.h"

namespace {

// Sounds and effects belong to a city that has finished loading.
bool Loaded() { return Data::Instance().IsLoadingFishing; }

void Play(std::string_view key) {
    if (Loaded()) BattleHooks::Call(BattleHooks::PlayAudioDic, key);
}

// An effect of a per-team list at the building, from its pool (PooledEffect: placed
// there, then moved under the Bomb layer with its world placement). A team without an
// entry shows nothing (levels are checked for this when they load).
void PlayEffect(const std::vector<std::string>* names, int team, ItemBuilding* building) {
    // The team is the index into the list: three names cover teams 0 to 2, and team 3 shows
    // nothing.
    if (!names || !building || team < 0 || static_cast<std::size_t>(team) >= names->size()) return;
    PooledEffect::Play((*names)[static_cast<std::size_t>(team)], &building->transform());
}

template <class List, class T>
bool Contains(const List& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// Copies the level's settings only. The current score and team, the links and the owner keep their
// defaults, so the copy needs an owner and a call to Init before it is played.
std::shared_ptr<BuildingInfo> BuildingInfo::Clone(const BuildingInfo& info) {
    auto copy = std::make_shared<BuildingInfo>();
    copy->team = info.team;
    copy->type = info.type;
    copy->id = info.id;
    copy->startScore = info.startScore;
    copy->maxScore = info.maxScore;
    copy->isMystery = info.isMystery;
    copy->isFlying = info.isFlying;
    copy->m_Pos = info.m_Pos;
    return copy;
}

// Bounds both scores in place and returns a text naming each change, empty when there was none. It
// has to run before Init, which takes startScore over into the current score. The two are bounded
// separately and not compared with each other.
std::string BuildingInfo::BoundScores() {
    std::string changed;
    for (auto [name, value] : {std::pair<const char*, int*>{"startScore", &startScore}, {"maxScore", &maxScore}}) {
        const int bounded = std::clamp(*value, 0, kScoreLimit);
        if (bounded == *value) continue;
        if (!changed.empty()) changed += "; ";
        changed += std::string(name) + " " + std::to_string(*value) + " is outside 0 to " +
                   std::to_string(kScoreLimit) + "; played as " + std::to_string(bounded);
        *value = bounded;
    }
    return changed;
}

// Puts the record into its starting state through the setters, so that height, events and trees
// follow. The lists are simply emptied: no link object is destroyed, and the buildings at the
// other ends are not told.
void BuildingInfo::Init() {
    Set_m_Score(startScore);
    Set_m_team(team);
    LinkItem.clear();
    LinkItemPassivity.clear();
    LinkItemLink.clear();
}

// The name is built again only when the id has changed, which saves joining strings on each event.
// The returned reference shows the new name after such a change.
const std::string& BuildingInfo::EventUIUpdateName() const {
    if (eventNameId_ != id) {
        eventName_ = EventUIUpdate + std::to_string(id);
        eventNameId_ = id;
    }
    return eventName_;
}

void BuildingInfo::RaiseUIUpdate() const { DispathMethod::dispathEvent(EventUIUpdateName()); }

ItemBuilding* BuildingInfo::owner() const { return m_Owner.get(); }

// The number of links the score allows: one below 10, two from 10 to 29, three from 30.
int BuildingInfo::Link() const {
    if (Score >= 30) return 3;
    if (Score < 10) return 1;
    return 2;
}

std::string BuildingInfo::DesScore() const {
    return Score >= maxScore ? "Max" : std::to_string(Score);
}

void BuildingInfo::Set_m_Score(int v) {
    DispathMethod::dispathEvent(ItemProgress::EventUIUpdate);
    RaiseUIUpdate();
    // A value above the maximum is dropped, not cut down to it: at 49 of 50 a request for 52
    // leaves 49. Negative values pass, and AddScoreTeam relies on that to notice a capture.
    if (maxScore >= v) Score = v;
    UpdataHegiht();
}

// Changes the holder and decides who controls the building. Team 1 and teams below 2 run no trees,
// a team listed in m_RobotID is left to its script, and other teams get the main tree. Setting the
// current team again does nothing, not even an event.
void BuildingInfo::Set_m_team(int v) {
    if (v == _team) return;
    ItemBuilding* building = owner();
    if (v == 1) {
        Play("建筑被我方占领");
        DispathMethod::dispathEvent(BattleEvents::GuideControlEvenContinue);
        BattleHooks::Call(BattleHooks::DestroyGuideFinger);
        _team = 1;
        if (building) building->StopAllTrees();
    } else {
        Play("建筑被敌方占领");
        // This test and the next ask for the team that is losing the building, so both must stay
        // ahead of the assignment to _team.
        if (_team == 1 && Data::Instance().IsShake()) engine::Device::Vibrate();
        // The win panel's third star asks whether the player ever lost one.
        if (_team == 1 && Loaded()) ++Data::Instance().m_BuildingsLost;
        _team = v;
        if (building) {
            const auto& robots = Data::Instance().m_RobotID;
            if (v < 2) {
                building->StopAllTrees();
            } else if (!Contains(robots, v)) {
                // Stopped first, so that a building passing from one opponent to another starts
                // its main tree afresh.
                building->StopAllTrees();
                building->EnableMainTree();
            }
        }
    }
    RaiseUIUpdate();
    Data::Instance().UpdateTeamitemBuildings();
}

// Only a falling height shows the effect and plays the sound; a rising one is just stored.
// AddScoreTeam lowers the score before it changes the team, so the effect is that of the team
// losing the floor.
void BuildingInfo::UpdataHegiht() {
    const int h = CityFun::ScoreChangeHeight(Score);
    if (h == height) return;
    if (h < height && Loaded()) {
        const ConfigBuilding* config = ConfigBuilding::i();
        PlayEffect(config ? &config->m_EffectBox : nullptr, _team, owner());
        BattleHooks::Call(BattleHooks::PlayAudioDic, "建筑楼层降低");
    }
    height = h;
}

// Applies the arrivals one at a time, because each may change the team and so the meaning of the
// next. Three plain soldiers of team 1 against team 2 with a score of 1: the first brings it to 0
// and makes it neutral, the second takes it for team 1 at 0, and the third adds 1.
void BuildingInfo::AddScoreTeam(int count, int team, HumanType type, ItemBuilding* building) {
    for (int n = 0; n < count; ++n) {
        if (team == _team) {
            Set_m_Score(Score + 1);
            // A defender adds 2. Just below the maximum the second step is refused by Set_m_Score.
            if (type == HumanType::Defense) Set_m_Score(Score + 1);
        } else {
            Set_m_Score(Score - 1);
            // An attacker takes 2, but the extra point never goes below 0: from 1 the building
            // turns neutral, and a capture needs another hit.
            if (type == HumanType::Attack && Score > 0) Set_m_Score(Score - 1);
            // One link at most per step: the oldest goes when the capacity shrank.
            if (m_UseLink() > Link() && !LinkItem.empty()) RemoveLinkItem(LinkItem.front().get());
            if (Score == 0) {
                Set_m_team(0);
                while (!LinkItem.empty()) {
                    // RemoveLinkItem returns without a change when the front entry's building is
                    // gone. Without comparing the sizes, the loop would never end.
                    const std::size_t before = LinkItem.size();
                    RemoveLinkItem(LinkItem.front().get());
                    if (LinkItem.size() == before)
                        LinkItem.erase(LinkItem.begin());  // a dead entry
                }
            } else if (Score < 0) {
                // A neutral building starts at 0 for its new team. One still held, which is
                // possible when it began with a score of 0, starts at 1.
                Set_m_Score(_team != 0 ? 1 : 0);
                Set_m_team(team);
                if (Loaded()) {
                    const ConfigBuilding* config = ConfigBuilding::i();
                    // Comes after Set_m_team, so the effect is that of the new holder.
                    PlayEffect(config ? &config->m_EffectBall : nullptr, _team, owner());
                }
            }
            if (Loaded() && (_team == 1 || team == 1))
                BattleHooks::Call(BattleHooks::PlayAudioDic, "建筑数值减少");
            if (ItemBuilding* self = owner()) self->OnEnableDefenseTree(building);
        }
        RaiseUIUpdate();
    }
}

// --- links -------------------------------------------------------------------------------

bool BuildingInfo::IsLinkBuilding(const ItemBuilding* item) const {
    // A dead entry also yields null, so without this check a null argument would match it.
    if (!item) return false;
    for (const auto& ref : LinkItem)
        if (ref.get() == item) return true;
    return false;
}

ItemPitchLink* BuildingInfo::GetLink(const ItemBuilding* item) const {
    for (const auto& [target, link] : LinkItemLink)
        if (target.get() == item) return link.get();
    return nullptr;
}

// Records a link in three places: the target and its link object here, and this building in the
// target's passive list. RemoveLinkItem undoes all three, so they have to change together.
void BuildingInfo::AddLinkItem(ItemBuilding* onwer, ItemBuilding* other, ItemPitchLink* link) {
    if (!other || IsLinkBuilding(other)) return;
    BuildingInfo* otherInfo = other->info();
    // Two buildings of one team keep a single direction, so the new link replaces the opposite
    // one. Between different teams both may stand.
    if (otherInfo && onwer && otherInfo->IsLinkBuilding(onwer) && otherInfo->_team == _team)
        otherInfo->RemoveLinkItem(onwer);
    LinkItem.emplace_back(other);
    LinkItemLink.emplace_back(other, link);
    if (otherInfo) otherInfo->AddLinkItemPassivity(onwer);
    RaiseUIUpdate();
}

// Does nothing when the building is not a target, so callers need not ask first.
void BuildingInfo::RemoveLinkItem(ItemBuilding* item) {
    auto it = std::find(LinkItem.begin(), LinkItem.end(), engine::Ref<ItemBuilding>(item));
    if (!item || it == LinkItem.end()) return;
    LinkItem.erase(it);
    ItemBuilding* self = owner();
    BuildingInfo* itemInfo = item->info();
    auto entry = std::find_if(LinkItemLink.begin(), LinkItemLink.end(),
                              [item](const LinkEntry& e) { return e.first.get() == item; });
    if (entry != LinkItemLink.end()) {
        if (ItemPitchLink* link = entry->second.get()) {
            engine::Destroy(&link->gameObject());
            // If the other building still links back, its link is set to overall now that the one
            // facing it is gone.
            if (itemInfo && itemInfo->IsLinkBuilding(self)) itemInfo->SetBuildingLinkOverall(self);
        }
        LinkItemLink.erase(entry);
    }
    if (itemInfo) itemInfo->RemoveLinkItemPassivity(self);
    RaiseUIUpdate();
    Play("取消连接");
}

void BuildingInfo::AddLinkItemPassivity(ItemBuilding* item) {
    if (!item) return;
    if (!Contains(LinkItemPassivity, engine::Ref<ItemBuilding>(item)))
        LinkItemPassivity.emplace_back(item);
    RaiseUIUpdate();
}

// An absent building is no error: nothing is erased, but the update event is still raised.
void BuildingInfo::RemoveLinkItemPassivity(ItemBuilding* item) {
    auto it = std::find(LinkItemPassivity.begin(), LinkItemPassivity.end(),
                        engine::Ref<ItemBuilding>(item));
    if (it != LinkItemPassivity.end()) LinkItemPassivity.erase(it);
    RaiseUIUpdate();
}

void BuildingInfo::SetBuildingLinkHalf(ItemBuilding* building) {
    if (ItemPitchLink* link = GetLink(building)) link->SetHalf();
}

void BuildingInfo::SetBuildingLinkOverall(ItemBuilding* building) {
    if (ItemPitchLink* link = GetLink(building)) link->SetOverall();
}
