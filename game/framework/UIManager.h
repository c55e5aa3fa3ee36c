// UIManager: finds the interface roots of the scene by name ("UI Root" and "Canvas").
// Each lookup is cached and repeated whenever the cached object has been destroyed, so
// a lookup that finds nothing yields none and is simply tried again on the next access.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/Singleton.h"

class UIManager : public Singleton<UIManager> {
public:
    // The node of the active object named "UI Root", or none.
    engine::Transform* UIRoot();
    // The node of the active object named "Canvas", or none.
    engine::Transform* Canvas();
    // The active object named "Canvas", or none.
    engine::GameObject* FindRootObject();

    static constexpr const char* kUIRootName = "UI Root";
    static constexpr const char* kCanvasName = "Canvas";

private:
    engine::Ref<engine::Transform> mUIRoot;
    engine::Ref<engine::Transform> mCanvas;
    engine::Ref<engine::GameObject> m_rootObject;
};
