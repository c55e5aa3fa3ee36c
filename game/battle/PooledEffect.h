// PooledEffect: a building's floor-drop (BOX) and capture (BALL) effects, played from
// pools by template instead of instanced per use. The first play of a template instances
// it and trades its DelayDestory for this component; when the effect has played its time
// it is parked (inactive, out of the restart group, every particle cleared, new handles
// for it and its components) and the next play of that template takes it back, joining
// the frame passes and starting again as a new instance would, so it draws its particles
// at the same moment and looks the same.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"

class PooledEffect : public MyBehaviour {
public:
    // Plays template `kind` at `at` (placed there, then moved under the Bomb layer with
    // its world placement). A template without DelayDestory lives on as made, unpooled.
    static engine::GameObject* Play(const std::string& kind, engine::Transform* at);
    // Effects parked for `kind` (tests).
    static std::size_t ParkedCount(const std::string& kind);

    float m_delay = 1.0f;  // seconds of game time it plays before it is parked
    int m_poolKind = -1;

protected:
    void OnStart() override;

private:
    void Park();
    // Back in use: every component rejoins the frame passes in the order activation wakes
    // them, then the object is activated and the marker joins its group again.
    void Renew();

    struct Kind {
        std::string name;
        std::vector<engine::Ref<PooledEffect>> parked;
    };
    static int KindIndex(const std::string& kind);
    static inline std::vector<Kind> kinds_;
};
