// Component accessors and routine helpers; the life cycle itself is driven by Scene.
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineHost.h"
#include "engine/core/Scene.h"

namespace engine {

// Enable changes go to the scene and routine calls to its RoutineHost, which a scene may lack.
// Before the component joins an object, SetEnabled only stores the flag and no routine can start,
// while transform() and name() already need the object.
Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) gameObject_->scene().RefreshComponents(gameObject_);
}

std::uint64_t Component::StartRoutine(Routine&& routine) {
    // The null test must come first, as the next one reads the object. enabled_ is not asked, so a
    // disabled component on an active object can still start a routine.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) {
        Log::Warning("a routine cannot start on an inactive object: " +
                     (gameObject_ ? gameObject_->name() : std::string("?")));
        return 0;
    }
    RoutineHost* routines = gameObject_->scene().routines();
    if (!routines) {
        Log::Warning("a routine cannot start in a scene without a routine runner: " + gameObject_->name());
        return 0;
    }
    return routines->Start(*this, std::move(routine));
}

void RoutineHost::MarkOwner(Component& owner) {
    // StopAllRoutines returns early while this flag is false, so an owner left unmarked would keep
    // its routines running.
    owner.ranRoutine_ = true;
    if (owner.gameObject_) owner.gameObject_->ranRoutine_ = true;
}

void Component::StopRoutine(std::uint64_t id) {
    if (RoutineHost* routines = gameObject_ ? gameObject_->scene().routines() : nullptr) routines->Stop(id);
}

void Component::StopAllRoutines() {
    if (!ranRoutine_) return;
    // StopAll takes the component itself, so no ids need to be kept here.
    if (RoutineHost* routines = gameObject_ ? gameObject_->scene().routines() : nullptr) routines->StopAll(*this);
}

}  // namespace engine
