// The follow registry.
#include "game/util/PositionFollowControl.h"

#include <algorithm>

#include "game/util/PositionFollow.h"

// Both calls act on whichever control m_control names at that moment, so entries made under an
// earlier control stay in that one's list.
void PositionFollowControl::AddiItem(PositionFollow* follow) {
    PositionFollowControl* control = m_control.get();
    if (!control || !follow) return;
    const engine::Ref<PositionFollow> ref(follow);
    // Adding the same component twice keeps one entry.
    if (std::find(control->list.begin(), control->list.end(), ref) == control->list.end())
        control->list.push_back(ref);
}

void PositionFollowControl::RemoveItem(PositionFollow* follow) {
    PositionFollowControl* control = m_control.get();
    if (!control || !follow) return;
    std::erase(control->list, engine::Ref<PositionFollow>(follow));
}
