// Animator: plays procedural clips (functions of time that pose the object) as named
// states. A trigger moves to the state registered for it; a clip that does not loop goes
// on to its `next` state when it ends. `speed` is the playback speed (0 freezes it).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace engine {

struct AnimationClip {
    float length = 1.0f;
    bool loop = true;
    // Poses the object at time t (seconds since the clip started, within its length).
    std::function<void(Transform&, float)> apply;
    // State to play after a non-looping clip ends; empty: stay on its last pose.
    std::string next;
};

class Animator : public Component {
public:
    float speed = 1.0f;

    void AddState(const std::string& name, AnimationClip clip);
    // SetTrigger(trigger) goes to `state` from whatever plays.
    void AddTrigger(const std::string& trigger, const std::string& state);
    // Takes effect on the next update; an unknown trigger is ignored.
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    // Starts a state now, from its beginning.
    void Play(const std::string& state);
    const std::string& currentState() const { return current_; }
    // Every state's clip by state name.
    const std::map<std::string, AnimationClip>& clips() const { return states_; }
    // Time in the current state, in clip lengths (1.5 = halfway through the second loop).
    float normalizedTime() const;
    // Advances by dt seconds before speed (Update calls it with the frame's delta).
    void Advance(float dt);

protected:
    void Update() override;

private:
    std::map<std::string, AnimationClip> states_;
    std::map<std::string, std::string> triggers_;
    std::string pendingTrigger_;
    std::string current_;
    // The current state's clip: map nodes stay put, so it is found once per Play rather
    // than by name every frame.
    AnimationClip* currentClip_ = nullptr;
    float time_ = 0.0f;
};

}  // namespace engine
