// LayerControl: the sixteen parent nodes of the start scene under which templates are
// placed (map, buildings, links, soldiers, panels, tutorial, tips, loading...). The
// content sets the `m_` nodes; when the component is created it publishes them as the
// class-wide nodes of the same names without the prefix, which all code uses.
#pragma once

#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/framework/MyBehaviour.h"

class LayerControl : public MyBehaviour {
public:
    using Node = engine::Ref<engine::Transform>;

    Node m_Map, m_Buildings, m_Obstacles, m_Link, m_Effect, m_Human, m_Model, m_Bomb, m_BackGround,
        m_LayerWindowUI, m_LayerGuide, m_BuildDes, m_Tips, m_Shield, m_Loading, m_UIEffect;

    // Valid once the start scene's layer object has been created; none before that and
    // once the node is destroyed.
    static inline Node BackGround, LayerWindowUI, LayerGuide, Tips, Shield, Buildings, Obstacles, BuildDes, Link,
        Effect, Human, Model, Loading, UIEffect, Bomb, Map;

    struct LayerSlot {
        const char* name;  // the layer object's name and the class-wide node's name
        Node LayerControl::*node;
        Node* shared;
    };
    // The layers in the order the start scene builds them (drawing order of siblings).
    static const std::array<LayerSlot, 16>& Layers();

    // Builds the start scene's layers: an object "LayerControl" under `parent` with one
    // child per layer, named after it, and the component with every `m_` node set. The
    // component is added while the object is inactive, so the nodes are published with
    // the fields already in place.
    static LayerControl* Static_CreateLayers(engine::Transform* parent = nullptr);
    // Forgets the class-wide nodes (tests, a restarted start scene).
    static void ResetLayers();

protected:
    void OnCreated() override;
};
