// FbxXiaoBing: the soldier figure: an animator with the clips TRunning, TIdle and TDeath
// (procedural ones are added when the template's animator has none), the two hands the
// weapon and shield parts hang from, and the fall and drift of a dying figure. Soldiers'
// figures come from a pool by template: one that is done goes back to it as it was made.
#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "game/battle/FBXAnimationClip.h"
#include "game/framework/MyBehaviour.h"

class FbxXiaoBing : public MyBehaviour {
  public:
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::Transform> m_Left;       // the weapon part hangs here
    engine::Ref<engine::Transform> m_Right;      // the shield part hangs here
    engine::Ref<engine::Transform> m_rigidbody;  // the node that would take a physics body
    glm::vec3 m_Rot{0.0f};  // tilt of the fall: x and y chosen at death, z from the template
    float m_progress = 0.02f;
    int m_poolKind = -1;  // its template's place in the figure pool; -1 outside the pool

    // The figure of team `team` (ConfigBuilding.m_XiaoBingName) under `node`.
    static FbxXiaoBing* Create(engine::Transform* node, int team);
    // The player's chosen figure (Data.MainFBX) under `node`.
    static FbxXiaoBing* Create3(engine::Transform* node);
    // Template `id` under the Model layer (the dress-up screen).
    static FbxXiaoBing* Create2(const std::string& id);

    void ChangeAnimation(FBXAnimationClip clip);
    // Freezes the animator and tips the figure over during the next 30 frames.
    void Death();
    // Turns the figure a little and drifts it backward during the next 50 frames.
    void DeathMigration();
    // Back to the pool, as the template made it: pose, tilt, animator, no fall or drift
    // running. A figure made outside the pool is destroyed.
    void Recycle();
    // Recycle after `seconds` of game time (a fallen figure lingers).
    void RecycleAfter(float seconds);

  protected:
    void OnCreated() override;

  private:
    glm::vec3 m_templateRot{0.0f};        // m_Rot as the template set it
    glm::vec3 m_templateRigPosition{0.0f};  // the animator's node as the template placed it
    void DeathStep();
    void MigrationStep();
};
