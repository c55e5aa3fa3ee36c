// The layer table, its publication and the start scene's layer builder.
#include "game/framework/LayerControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// Ties each layer's name to its instance field and its class-wide node in one table, which
// building, publishing and resetting all walk. The builder fills the instance fields through the
// table, then activates the holder; creation of the component copies those fields to the
// class-wide nodes. The array's order is also the order in which the children are created.
const std::array<LayerControl::LayerSlot, 16>& LayerControl::Layers() {
    static const std::array<LayerSlot, 16> layers{{
        {"Map", &LayerControl::m_Map, &Map},
        {"Buildings", &LayerControl::m_Buildings, &Buildings},
        {"Obstacles", &LayerControl::m_Obstacles, &Obstacles},
        {"Link", &LayerControl::m_Link, &Link},
        {"Effect", &LayerControl::m_Effect, &Effect},
        {"Human", &LayerControl::m_Human, &Human},
        {"Model", &LayerControl::m_Model, &Model},
        {"Bomb", &LayerControl::m_Bomb, &Bomb},
        {"BackGround", &LayerControl::m_BackGround, &BackGround},
        {"LayerWindowUI", &LayerControl::m_LayerWindowUI, &LayerWindowUI},
        {"LayerGuide", &LayerControl::m_LayerGuide, &LayerGuide},
        {"BuildDes", &LayerControl::m_BuildDes, &BuildDes},
        {"Tips", &LayerControl::m_Tips, &Tips},
        {"Shield", &LayerControl::m_Shield, &Shield},
        {"Loading", &LayerControl::m_Loading, &Loading},
        {"UIEffect", &LayerControl::m_UIEffect, &UIEffect},
    }};
    return layers;
}

void LayerControl::OnCreated() {
    // A later LayerControl overwrites the nodes of an earlier one, as the class-wide set is
    // single.
    for (const LayerSlot& slot : Layers()) *slot.shared = this->*slot.node;
}

LayerControl* LayerControl::Static_CreateLayers(engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Active();
    // Checked before anything is created, so a null result leaves no partial layer tree.
    if (!scene) return nullptr;
    engine::GameObject* holder = scene->CreateObject("LayerControl", parent);
    holder->SetActive(false);
    auto* control = holder->AddComponent<LayerControl>();
    for (const LayerSlot& slot : Layers())
        control->*slot.node = &scene->CreateObject(slot.name, &holder->transform())->transform();
    // Must follow the loop: activation publishes whatever the fields hold at that moment.
    holder->SetActive(true);
    return control;
}

void LayerControl::ResetLayers() {
    for (const LayerSlot& slot : Layers()) *slot.shared = nullptr;
}
