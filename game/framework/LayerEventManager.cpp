// Lifting interface objects above the tutorial overlay and back.
#include "game/framework/LayerEventManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/GroupRegistration.h"
#include "game/framework/MyDebug.h"

// Turns a group's boolean event into a canvas and raycaster raised over the rest of the interface,
// and undoes it. Creation records what the object already carries; registration then ties OnChange
// to the name EventName gives, the same name Send dispatches. Lowering uses the record to decide
// between restoring a component and destroying an added one.
std::string LayerEventManager::EventName(LayerEvent event) {
    switch (event) {
        case LayerEvent::EventDef: return "EventDef";
        case LayerEvent::引导中: return "引导中";
    }
    // A value outside the enumerators still gets a distinct name, its decimal number: 7 gives "7".
    return std::to_string(static_cast<int>(event));
}

void LayerEventManager::Send(LayerEvent event, bool isHide) { DispathMethod::dispathEvent(EventName(event), std::any(isHide)); }

void LayerEventManager::OnCreated() {
    // The settings must be recorded before the first raise overwrites them; isBase later means
    // restore, not destroy.
    if (engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>()) {
        m_canvas = canvas;
        isBase = true;
        BaseOrderLayer = canvas->sortingOrder;
        BaseOverrideSorting = canvas->overrideSorting;
    }
    if (isAddRay) {
        if (engine::GraphicRaycaster* ray = gameObject().GetComponent<engine::GraphicRaycaster>()) {
            m_ray = ray;
            isBaseRay = true;
        }
    }
}

void LayerEventManager::RegistEvent() {
    GroupRegistration::Regist(m_Event, EventName(m_Event), isregisterEvent, MethodDelgate(this, &LayerEventManager::OnChange));
}

void LayerEventManager::RemoveEvent() {
    // Takes the same event, name, flag and receiver as RegistEvent, so m_Event should not change
    // in between.
    GroupRegistration::Remove(m_Event, EventName(m_Event), isregisterEvent, MethodDelgate(this, &LayerEventManager::OnChange));
}

void LayerEventManager::OnChange(const std::any& obj) {
    // The pointer form of any_cast yields null on a type mismatch instead of throwing.
    const bool* raise = std::any_cast<bool>(&obj);
    if (!raise) {
        MyDebug::LogWarning("LayerEventManager.OnChange: the argument of \"" + EventName(m_Event) + "\" is not a bool (" +
                          gameObject().Path() + ")");
        return;
    }
    if (*raise) {
        if (!m_canvas) m_canvas = gameObject().AddComponent<engine::Canvas>();
        m_canvas->overrideSorting = true;
        m_canvas->sortingOrder = OrderLayer;
        if (isAddRay && !m_ray) m_ray = gameObject().AddComponent<engine::GraphicRaycaster>();
        return;
    }
    // What this marker added goes at once, so a raise in the same frame starts clean.
    if (isAddRay && m_ray && !isBaseRay) {
        engine::DestroyImmediate(m_ray.get());
        m_ray = nullptr;
    }
    // Lowering an object that was never raised and has no canvas ends here.
    if (!m_canvas) return;
    if (isBase) {
        m_canvas->sortingOrder = BaseOrderLayer;
        m_canvas->overrideSorting = BaseOverrideSorting;
    } else {
        engine::DestroyImmediate(m_canvas.get());
        m_canvas = nullptr;
    }
}
