// ChangeModel: the displayed soldier, its parts and the map.
#include "game/frontend/ChangeModel.h"

#include "game/framework/MyDebug.h"
#include "game/battle/Data.h"
#include "game/framework/DestoryManager.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LayerControl.h"
#include "game/frontend/ItemHead.h"
#include "game/resources/LoadManager.h"
#include "game/util/CommonFunction.h"

namespace {

// A choice is a template name; an event without one, or naming no template, is bad data:
// one line, and the display and the stored choice stay as they were.
std::string NameOf(const std::any& value, const char* event) {
    const std::string* name = std::any_cast<std::string>(&value);
    if (!name || !LoadManager::Static_GetVoByName(*name).GetTemplate()) {
        MyDebug::LogWarning(std::string(event) + ": no template " + (name ? "\"" + *name + "\"" : "given") +
                             "; the choice stays");
        return {};
    }
    return *name;
}

// A battle's part leaves with the city (its restart-destroy marker); the displayed one
// stays through every city load, so it gives its marker up at once.
template <class T>
T* KeepThroughCities(T* part) {
    if (!part) return nullptr;
    if (auto* marker = part->gameObject().template GetComponent<DestoryManager>()) {
        marker->RemoveEvent();
        engine::Destroy(marker);
    }
    return part;
}

}  // namespace

ChangeModel* ChangeModel::Create() {
    return CommonFunction::InstanceTemplate<ChangeModel>(kTemplate, LayerControl::Model.get());
}

void ChangeModel::AnnounceChoices(bool withMap) {
    const Data& data = Data::Instance();
    DispathMethod::dispathEvent(EventModel, data.MainFBX());
    DispathMethod::dispathEvent(EventAttack, data.MainAttack());
    DispathMethod::dispathEvent(EventDefense, data.MainDefencs());
    if (withMap) DispathMethod::dispathEvent(EventMap, data.MainMap());
}

void ChangeModel::RegistEvent() {
    live = this;
    DispathMethod::registerEvent2(EventGroup, EventModel, MethodDelgate(this, &ChangeModel::OnEventModel));
    DispathMethod::registerEvent2(EventGroup, EventAttack, MethodDelgate(this, &ChangeModel::OnEventAttack));
    DispathMethod::registerEvent2(EventGroup, EventDefense, MethodDelgate(this, &ChangeModel::OnEventDefence));
    DispathMethod::registerEvent2(EventGroup, EventMap, MethodDelgate(this, &ChangeModel::OnEventMap));
}

void ChangeModel::RemoveEvent() { DispathMethod::removeEvent2(EventGroup); }

void ChangeModel::Hold(engine::Component* part, engine::Transform* hand) {
    if (!part || !hand) return;
    engine::Transform& t = part->transform();
    t.SetParent(hand, false);
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalEulerAngles(glm::vec3(0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
}

void ChangeModel::OnEventModel(const std::any& value) {
    const std::string name = NameOf(value, EventModel);
    if (name.empty()) return;
    FbxXiaoBing* soldier = FbxXiaoBing::Create2(name);
    if (!soldier) return;  // logged by the instancing; the old soldier stays
    if (FbxXiaoBing* old = m_Model.get()) {
        // The parts outlive the soldier they leave: parked beside the display area.
        engine::Transform* park = transform().parent();
        if (m_Attack) m_Attack->transform().SetParent(park, false);
        if (m_Defence) m_Defence->transform().SetParent(park, false);
        engine::Destroy(&old->gameObject());
    }
    GetData().SetMainFBX(name);
    DispathMethod::dispathNullParamEvent(ItemHead::EventUpdate);  // the tick moves
    m_Model = soldier;
    soldier->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    soldier->ChangeAnimation(FBXAnimationClip::TIdle);
    Hold(m_Attack.get(), soldier->m_Left.get());
    Hold(m_Defence.get(), soldier->m_Right.get());
    // A part chosen while no soldier stood here was only stored: it comes with this one.
    const Data& data = GetData();
    if (!m_Attack) m_Attack = KeepThroughCities(FbxAttack::Create(soldier->m_Left.get(), data.MainAttack()));
    if (!m_Defence) m_Defence = KeepThroughCities(FbxDefence::Create(soldier->m_Right.get(), data.MainDefencs()));
}

void ChangeModel::OnEventAttack(const std::any& value) {
    const std::string name = NameOf(value, EventAttack);
    if (name.empty()) return;
    if (FbxAttack* old = m_Attack.get()) engine::Destroy(&old->gameObject());
    m_Attack = nullptr;
    GetData().SetMainAttack(name);
    DispathMethod::dispathNullParamEvent(ItemHead::EventUpdate);
    if (FbxXiaoBing* soldier = m_Model.get()) m_Attack = KeepThroughCities(FbxAttack::Create(soldier->m_Left.get(), name));
}

void ChangeModel::OnEventDefence(const std::any& value) {
    const std::string name = NameOf(value, EventDefense);
    if (name.empty()) return;
    if (FbxDefence* old = m_Defence.get()) engine::Destroy(&old->gameObject());
    m_Defence = nullptr;
    GetData().SetMainDefencs(name);
    DispathMethod::dispathNullParamEvent(ItemHead::EventUpdate);
    if (FbxXiaoBing* soldier = m_Model.get()) m_Defence = KeepThroughCities(FbxDefence::Create(soldier->m_Right.get(), name));
}

void ChangeModel::OnEventMap(const std::any& value) {
    const std::string name = NameOf(value, EventMap);
    if (name.empty()) return;
    if (engine::GameObject* old = m_Map.get()) engine::Destroy(old);
    GetData().SetMainMap(name);
    DispathMethod::dispathNullParamEvent(ItemHead::EventUpdate);
    m_Map = CommonFunction::InstanceTemplate(name, LayerControl::Map.get());
}
