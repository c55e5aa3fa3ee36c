// UICanvas: the component on the interface canvas of the start scene. It publishes
// itself as the class-wide instance and finds its two content areas, the descendants
// named "TopCentent" and "BottomCentent", on first use.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/framework/MyBehaviour.h"

class UICanvas : public MyBehaviour {
public:
    // The live canvas component, or none.
    static UICanvas* instance() { return _instance.get(); }

    // The canvas node, or none once the canvas is gone.
    static engine::Transform* transf();
    // The canvas's descendant "TopCentent" (depth first, inactive ones too), or none;
    // found again when the cached node is gone or belongs to an earlier canvas.
    static engine::Transform* topCentent();
    // Its descendant "BottomCentent", or none.
    static engine::Transform* buttomCentent();

    static constexpr const char* kTopName = "TopCentent";
    static constexpr const char* kBottomName = "BottomCentent";

protected:
    void OnCreated() override { _instance = this; }

private:
    static engine::Transform* FindDescendant(engine::Ref<engine::Transform>& cache, const char* name);

    static inline engine::Ref<engine::Transform> _topCentent;
    static inline engine::Ref<engine::Transform> _buttomCentent;
    static inline engine::Ref<UICanvas> _instance;
};
