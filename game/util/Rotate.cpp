// The spin.
#include "game/util/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

// Advances a stored copy of the angles instead of reading them back, so x and z stay as first
// recorded.
void Rotate::OnStart() { angle = transform().eulerAngles(); }

void Rotate::Update() {
    angle.y += 100.0f * engine::Time::deltaTime();
    transform().SetEulerAngles(angle);
}
