// The soldier: set-up, walking, meeting, arrival and the two registries.
#include "game/battle/ItemHuman.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Data.h"
#include "game/battle/FbxAttack.h"
#include "game/battle/FbxDefence.h"
#include "game/battle/FbxXiaoBing.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemPitchLink.h"
#include "game/battle/TeamMaterial.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/LayerControl.h"
#include "game/resources/config/ConfigSpeed.h"
#include "game/util/CommonFunction.h"

namespace {

void Enter(ItemHuman::HumanList& list, ItemHuman* human) {
    const engine::Ref<ItemHuman> ref(human);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

void Leave(ItemHuman::HumanList& list, ItemHuman* human) {
    auto it = std::find(list.begin(), list.end(), engine::Ref<ItemHuman>(human));
    if (it != list.end()) list.erase(it);
}

}  // namespace

void ItemHuman::ClearRegistries() {
    LinkHuman.clear();
    groupHuman.clear();
}

int ItemHuman::Key(const ItemBuilding& start, const ItemBuilding& end) {
    const int s = start.info() ? start.info()->id : 0;
    const int e = end.info() ? end.info()->id : 0;
    return s * 1000 + e;
}

int ItemHuman::CountOfTeam(int team) {
    auto it = groupHuman.find(team);
    return it == groupHuman.end() ? 0 : static_cast<int>(it->second.size());
}

ItemHuman* ItemHuman::Create() {
    return CommonFunction::InstanceTemplate<ItemHuman>("ItemHuman", LayerControl::Human.get());
}

void ItemHuman::SetInit(ItemBuilding* start, ItemBuilding* end, ItemPitchLink* link) {
    m_Start = start;
    m_End = end;
    m_Link = link;
    if (!start || !end || !start->info()) return;
    if (engine::MeshRenderer* body = m_MeshRenderer.get())
        if (auto material = TeamMaterial::Get(&ConfigMaterial::m_Buildings, start->info()->m_team()))
            body->SetMaterial(std::move(material));
    m_humanType = start->info()->m_HumanType();
    group = start->info()->m_team();
    transform().SetPosition(start->position());
    AddLinkHuman();
    AddGroupHuman();
    m_Model = CreateFbx(&transform(), group);
    DelayFunction::Static_RunFunctionForFixed(DelayFunction::VoidDelegate(this, &ItemHuman::StartRunning), &gameObject(), 1);
}

FbxXiaoBing* ItemHuman::CreateFbx(engine::Transform* node, int team) {
    FbxXiaoBing* figure = team == 1 ? FbxXiaoBing::Create3(node) : FbxXiaoBing::Create(node, group);
    if (!figure) return nullptr;
    if (m_humanType == HumanType::Attack)
        m_Attack = FbxAttack::Create(figure->m_Left.get(), GetData().MainAttack());
    else if (m_humanType == HumanType::Defense)
        m_Defence = FbxDefence::Create(figure->m_Right.get(), GetData().MainDefencs());
    return figure;
}

void ItemHuman::ChangeLink(ItemBuilding* start, ItemBuilding* end, ItemPitchLink* link) {
    RemoveLinkHuman();
    m_Start = start;
    m_End = end;
    m_Link = link;
    if (start) transform().SetPosition(start->position());
    AddLinkHuman();
}

bool ItemHuman::IsMeet() {
    const ItemBuilding* start = m_Start.get();
    const ItemBuilding* end = m_End.get();
    if (!start || !end) return false;
    auto it = LinkHuman.find(Key(*end, *start));
    if (it == LinkHuman.end()) return false;
    const glm::vec3 me = transform().position();
    // Walked in place: nothing is changed before the first meeting, which ends the walk.
    for (const engine::Ref<ItemHuman>& ref : it->second) {
        ItemHuman* other = ref.get();
        if (!other || other == this || other->group == group) continue;
        const glm::vec3 d = other->transform().position() - me;
        if (glm::dot(d, d) >= 1.0f) continue;
        BuckleBlood();
        other->BuckleBlood();
        BattleHooks::Call(BattleHooks::PlayAudioDic, "小人碰撞");
        return true;
    }
    return false;
}

void ItemHuman::BuckleBlood() {
    if (m_humanType == HumanType::Noirmal) {
        if (FbxXiaoBing* figure = m_Model.get()) {
            figure->transform().SetParent(transform().parent(), true);
            figure->ChangeAnimation(FBXAnimationClip::TIdle);
            figure->Death();
            engine::Destroy(&figure->gameObject(), 2.0f);
            figure->DeathMigration();
        }
        Reset();
        return;
    }
    FbxADBase* part = m_humanType == HumanType::Attack ? static_cast<FbxADBase*>(m_Attack.get())
                                                        : static_cast<FbxADBase*>(m_Defence.get());
    if (part) {
        part->transform().SetParent(transform().parent(), true);
        part->AddFroce();
    }
    m_humanType = HumanType::Noirmal;
    m_moveSpeed = glm::vec3(0.0f);
    if (FbxXiaoBing* figure = m_Model.get()) figure->ChangeAnimation(FBXAnimationClip::TIdle);
    DelayFunction::Static_RunFunctionForSeconds(DelayFunction::VoidDelegate(this, &ItemHuman::EndStun), &gameObject(), 1.0f);
}

void ItemHuman::EndStun() {
    m_moveSpeed = {0.0f, 0.0f, 1.0f};
    StartRunning();
}

void ItemHuman::StartRunning() {
    if (FbxXiaoBing* figure = m_Model.get()) figure->ChangeAnimation(FBXAnimationClip::TRunning);
}

void ItemHuman::Reset() {
    RemoveLinkHuman();
    engine::Destroy(&gameObject());
}

void ItemHuman::AddLinkHuman() {
    if (!m_Start || !m_End) return;
    m_key = Key(*m_Start, *m_End);
    Enter(LinkHuman[m_key], this);
}

void ItemHuman::RemoveLinkHuman() {
    if (m_key < 0) return;
    if (auto it = LinkHuman.find(m_key); it != LinkHuman.end()) Leave(it->second, this);
    m_key = -1;
}

void ItemHuman::AddGroupHuman() { Enter(groupHuman[group], this); }

void ItemHuman::RemoveGroupHuman() {
    if (auto it = groupHuman.find(group); it != groupHuman.end()) Leave(it->second, this);
}

void ItemHuman::Update() { Walk(engine::Time::deltaTime()); }

void ItemHuman::Walk(float dt) {
    ItemBuilding* end = m_End.get();
    if (!m_Start || !end || gameObject().IsDestroyQueued()) return;
    if (IsMeet()) return;
    engine::Transform& t = transform();
    const glm::vec3 target = end->position();
    const glm::vec3 toTarget = target - t.position();
    if (glm::dot(toTarget, toTarget) > 1e-12f) t.LookAt(target);
    const ConfigSpeed* speed = ConfigSpeed::i();
    t.Translate(m_moveSpeed * dt * (speed ? speed->m_Human : 2.0f));
    const glm::vec3 left = target - t.position();
    if (glm::dot(left, left) >= 0.3f * 0.3f) return;

    BuildingInfo* info = end->info();
    if (!info) {
        Reset();
        return;
    }
    if (!info->IsMax(group)) {
        info->AddScoreTeam(1, group, m_humanType, m_Start.get());
        Reset();
    } else if (info->m_UseLink() > 0) {
        const engine::Ref<ItemBuilding> next = CommonFunction::RandomItemByList(info->LinkItem);
        ChangeLink(end, next.get(), m_Link.get());
    } else {
        Reset();
    }
}
