// The soldier figure: creation by team or by the player's choice, animation triggers,
// and the fall and drift of a dying figure.
#include "game/battle/FbxXiaoBing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/MeshMerge.h"
#include "game/battle/Data.h"
#include "game/battle/TeamMaterial.h"
#include "game/framework/DelayFunction.h"
#include "game/util/KindPool.h"
#include "game/framework/LayerControl.h"
#include "game/resources/config/ConfigBuilding.h"
#include "game/util/CommonFunction.h"

FbxXiaoBing* FbxXiaoBing::Create(engine::Transform* node, int team) {
    const ConfigBuilding* config = ConfigBuilding::i();
    const std::string* name = config ? TeamMaterial::Entry(config->m_XiaoBingName, team) : nullptr;
    return name ? KindPool<FbxXiaoBing>::Take(*name, node) : nullptr;
}

FbxXiaoBing* FbxXiaoBing::Create3(engine::Transform* node) {
    return KindPool<FbxXiaoBing>::Take(GetData().MainFBX(), node);
}

FbxXiaoBing* FbxXiaoBing::Create2(const std::string& id) {
    return CommonFunction::InstanceTemplate<FbxXiaoBing>(id, LayerControl::Model.get());
}

void FbxXiaoBing::OnCreated() {
    m_templateRot = m_Rot;
    // The hands take a weapon or a shield from the part pool each time the figure is sent.
    for (engine::Transform* hand : {m_Left.get(), m_Right.get()})
        if (hand) hand->ReserveChildren(hand->childCount() + 1);
    if (!m_animator) m_animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    engine::Animator* animator = m_animator.get();
    // The body's parts never move against the animator's object (its clips pose that
    // object alone), so they draw from one renderer; the weapon and shield hung from the hands
    // later stay parts of their own, as a hit throws them off.
    engine::MeshMerge::Merge(animator ? animator->transform() : transform());
    if (!animator) return;
    m_templateRigPosition = animator->transform().localPosition();
    // Clips are code: a bob while running, still while idle or dead. They pose only the
    // animator's own object, so the fall of Death (on the figure) is left alone.
    engine::AnimationClip running;
    running.length = 0.4f;
    running.apply = [](engine::Transform& t, float time) {
        const glm::vec3 p = t.localPosition();
        t.SetLocalPosition({p.x, 0.06f * std::abs(std::sin(time / 0.4f * 3.14159265f)), p.z});
    };
    engine::AnimationClip still;
    still.apply = [](engine::Transform& t, float) {
        const glm::vec3 p = t.localPosition();
        t.SetLocalPosition({p.x, 0.0f, p.z});
    };
    animator->AddState("Running", running);
    animator->AddState("Idle", still);
    animator->AddState("Death", still);
    animator->AddTrigger(FBXAnimationClipName(FBXAnimationClip::TRunning), "Running");
    animator->AddTrigger(FBXAnimationClipName(FBXAnimationClip::TIdle), "Idle");
    animator->AddTrigger(FBXAnimationClipName(FBXAnimationClip::TDeath), "Death");
    animator->Play("Idle");
}

void FbxXiaoBing::ChangeAnimation(FBXAnimationClip clip) {
    if (engine::Animator* animator = m_animator.get())
        animator->SetTrigger(FBXAnimationClipName(clip));
}

void FbxXiaoBing::Death() {
    if (engine::Animator* animator = m_animator.get()) animator->speed = 0.0f;
    m_Rot.x = CommonFunction::RandomSucceed(50.0f) ? 90.0f : -90.0f;
    m_Rot.y = engine::Random::Range(-40.0f, 40.0f);
    // Frames, not seconds: the fall takes 30 frames at any game speed.
    DelayFunction::Static_RunFunctionLoopUpdate(
        DelayFunction::VoidDelegate(this, &FbxXiaoBing::DeathStep), &gameObject(), 30);
}

void FbxXiaoBing::DeathStep() {
    // Starting from 0.02, 29 steps reach 0.9857 and the 30th reaches 1.019, which the clamp cuts
    // to 1, so the fall ends at exactly m_Rot. From 0 it would stop at 0.999.
    m_progress += 0.0333f;
    const float k = std::min(m_progress, 1.0f);
    // The angles are absolute, so each step replaces the local rotation, including a turn made by
    // DeathMigration.
    transform().SetLocalEulerAngles(m_Rot * k);
}

void FbxXiaoBing::DeathMigration() {
    glm::vec3 euler = transform().localEulerAngles();
    euler.y += engine::Random::Range(-45.0f, 45.0f);
    transform().SetLocalEulerAngles(euler);
    DelayFunction::Static_RunFunctionLoopUpdate(
        DelayFunction::VoidDelegate(this, &FbxXiaoBing::MigrationStep), &gameObject(), 50);
}

void FbxXiaoBing::MigrationStep() {
    engine::Transform& t = transform();
    // The speed is 1.1 units per second but the count is in frames, so the distance depends on the
    // frame rate: at 60 frames per second, 50 steps cover about 0.92 units.
    t.SetPosition(t.position() - t.forward() * (1.1f * engine::Time::deltaTime()));
}

void FbxXiaoBing::Recycle() {
    DelayFunction::Static_RemoveRunFunctionLoopUpdate(DelayFunction::VoidDelegate(this, &FbxXiaoBing::DeathStep));
    DelayFunction::Static_RemoveRunFunctionLoopUpdate(DelayFunction::VoidDelegate(this, &FbxXiaoBing::MigrationStep));
    m_Rot = m_templateRot;
    m_progress = 0.02f;
    if (engine::Animator* animator = m_animator.get()) {
        animator->speed = 1.0f;
        for (FBXAnimationClip clip : {FBXAnimationClip::TRunning, FBXAnimationClip::TIdle, FBXAnimationClip::TDeath})
            animator->ResetTrigger(FBXAnimationClipName(clip));
        animator->Play("Idle");
        animator->transform().SetLocalPosition(m_templateRigPosition);
    }
    KindPool<FbxXiaoBing>::Give(this, LayerControl::Human.get());
}

void FbxXiaoBing::RecycleAfter(float seconds) {
    DelayFunction::Static_RunFunctionForSeconds(DelayFunction::VoidDelegate(this, &FbxXiaoBing::Recycle),
                                                &gameObject(), seconds);
}
