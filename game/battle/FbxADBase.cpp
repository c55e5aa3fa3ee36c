// Weapon and shield parts: creation under a hand and the throw when the soldier is hit.
#include "game/battle/FbxADBase.h"

#include "engine/input/Rigidbody.h"
#include "engine/render/MeshMerge.h"
#include "game/battle/FbxAttack.h"
#include "game/battle/FbxDefence.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/DestoryManager.h"
#include "game/util/KindPool.h"
#include "game/framework/LayerControl.h"
#include "game/util/CommonFunction.h"

template <class T>
T* FbxADBase::CreatePart(engine::Transform* parent, const std::string& id) {
    if (id.empty()) return nullptr;
    T* part = KindPool<T>::Take(id, parent);
    if (!part) return nullptr;
    part->Unpark();  // a new part has joined already; joining is once
    // A thrown part flies as one body, so its pieces draw from one renderer when that body is
    // the part's own object; a part back from its pool was merged when it was made.
    if (!part->m_merged && (!part->m_rigidbody || part->m_rigidbody.get() == &part->transform())) {
        engine::MeshMerge::Merge(part->transform());
        part->m_merged = true;
    }
    if (!part->m_roomForBody) {
        // Room for the body a throw adds and removes, so a throw never grows the list
        // (after the merge, which may add the merged renderer there).
        engine::GameObject& body = (part->m_rigidbody ? part->m_rigidbody.get() : &part->transform())->gameObject();
        body.ReserveComponents(body.componentCount() + 1);
        part->m_roomForBody = true;
    }
    return part;
}

FbxAttack* FbxAttack::Create(engine::Transform* parent, const std::string& id) {
    return CreatePart<FbxAttack>(parent, id);
}
FbxDefence* FbxDefence::Create(engine::Transform* parent, const std::string& id) {
    return CreatePart<FbxDefence>(parent, id);
}

void FbxADBase::AddFroce() {
    engine::Transform* node = m_rigidbody ? m_rigidbody.get() : &transform();
    auto* body = node->gameObject().GetComponent<engine::Rigidbody>();
    if (!body) body = node->gameObject().AddComponent<engine::Rigidbody>();
    body->AddForce({0.0f, 10.0f, 0.0f}, engine::ForceMode::Impulse);
    m_body = body;
    DelayFunction::Static_RunFunctionForSeconds(
        DelayFunction::VoidDelegate(this, &FbxADBase::RemoveBody), &gameObject(), 4.0f);
    DelayFunction::Static_RunFunctionForSeconds(DelayFunction::VoidDelegate(this, &FbxADBase::Recycle),
                                                &gameObject(), 8.0f);
}

void FbxAttack::Recycle() {
    Park();
    KindPool<FbxAttack>::Give(this, LayerControl::Human.get());
}
void FbxDefence::Recycle() {
    Park();
    KindPool<FbxDefence>::Give(this, LayerControl::Human.get());
}

void FbxADBase::Park() {
    if (engine::Rigidbody* body = m_body.get()) engine::DestroyImmediate(body);
    m_body = nullptr;
    if (auto* marker = GetComponent<DestoryManager>()) marker->RemoveEvent();
}

void FbxADBase::Unpark() {
    if (auto* marker = GetComponent<DestoryManager>()) marker->RegistEvent();
}

void FbxADBase::RemoveBody() {
    if (engine::Rigidbody* body = m_body.get()) engine::Destroy(body);
}
