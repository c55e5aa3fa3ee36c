// State switching and clip playback.
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// Keeps named clips and poses the object from the current one. Advance first takes a pending
// trigger, then moves the clock, then either poses the clip or passes to its next state. The first
// state added starts playing at once.
void Animator::AddState(const std::string& name, AnimationClip clip) {
    states_[name] = std::move(clip);
    if (current_.empty()) Play(name);
}

void Animator::AddTrigger(const std::string& trigger, const std::string& state) { triggers_[trigger] = state; }

void Animator::SetTrigger(const std::string& trigger) {
    // Only one trigger waits at a time, so a later known one replaces it.
    if (triggers_.count(trigger)) pendingTrigger_ = trigger;
}

void Animator::ResetTrigger(const std::string& trigger) {
    if (pendingTrigger_ == trigger) pendingTrigger_.clear();
}

void Animator::Play(const std::string& state) {
    auto it = states_.find(state);
    if (it == states_.end()) return;
    current_ = state;
    currentClip_ = &it->second;
    time_ = 0.0f;
    if (it->second.apply) it->second.apply(transform(), 0.0f);
}

float Animator::normalizedTime() const {
    auto it = states_.find(current_);
    if (it == states_.end() || it->second.length <= 0.0f) return 0.0f;
    return time_ / it->second.length;
}

void Animator::Advance(float dt) {
    if (!pendingTrigger_.empty()) {
        const std::string target = triggers_[pendingTrigger_];
        pendingTrigger_.clear();
        Play(target);
    }
    if (!currentClip_) return;
    time_ += dt * std::max(0.0f, speed);
    AnimationClip& clip = *currentClip_;
    // The floor keeps fmod from dividing by zero for a clip of no length.
    const float length = std::max(1e-4f, clip.length);
    if (time_ >= length && !clip.loop) {
        if (clip.apply) clip.apply(transform(), length);
        if (!clip.next.empty() && states_.count(clip.next)) {
            // Time past the end carries over: a 1 s clip reaching 1.2 s starts the next one 0.2 s
            // in. Play resets the clock, so the remainder is restored after it.
            const float over = time_ - length;
            Play(clip.next);
            time_ = over;
            const AnimationClip& next = *currentClip_;
            if (next.apply) next.apply(transform(), next.loop ? std::fmod(over, std::max(1e-4f, next.length)) : over);
        } else {
            time_ = length;
        }
        return;
    }
    // The clock of a looping clip is never wrapped, only the time passed to the pose: 2.5 s into a
    // 1 s loop poses at 0.5, while normalizedTime gives 2.5.
    if (clip.apply) clip.apply(transform(), clip.loop ? std::fmod(time_, length) : time_);
}

void Animator::Update() { Advance(Time::deltaTime()); }

}  // namespace engine
