// LayerEventManager: a marker that lifts its interface object above the tutorial overlay
// while its group is raised with true: it gives the object a canvas of its own order
// (`OrderLayer`) and a raycaster, so it draws on top and takes clicks through the
// overlay; false returns the object to the settings the content gave it. The default
// group `EventDef` never registers.
#pragma once

#include <any>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/framework/MyBehaviour.h"

enum class LayerEvent {
    EventDef = 0,
    引导中 = 1,  // in tutorial
};

class LayerEventManager : public MyBehaviour {
public:
    LayerEvent m_Event = LayerEvent::EventDef;
    int OrderLayer = 2;
    bool isAddRay = true;
    bool isregisterEvent = false;
    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::GraphicRaycaster> m_ray;
    bool isBase = false;
    int BaseOrderLayer = 0;
    bool BaseOverrideSorting = false;
    bool isBaseRay = false;

    static std::string EventName(LayerEvent event);
    // Raises the group's event with the boolean as argument.
    static void Send(LayerEvent event, bool isHide);

    void OnCreated() override;
    void RegistEvent() override;
    void RemoveEvent() override;
    // Raise (true) or lower (false); any other argument is logged and ignored.
    void OnChange(const std::any& obj);
};
