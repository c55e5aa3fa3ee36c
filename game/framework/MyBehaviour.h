// MyBehaviour: base of the game's scene components. It maps the engine's life cycle onto
// the game's hooks:
//   created   (engine Awake, not overridable): OnCreated, then RegistEvent
//   started   (engine Start, before the first update; overridable): OnStart, then OnInit
//   destroyed (engine OnDestroy; overridable): RemoveEvent, then Destroy
// A subclass that overrides the started or destroyed entry point without calling the
// base skips the hooks behind it. Deactivating a pooled object runs none of them.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

class Data;

class MyBehaviour : public engine::Component {
public:
    // The global game state (the Data singleton).
    static Data& GetData();

    // Closes this component's panel: its object gets the closing transition, played from 1
    // to 0.7 of its scale over 0.2 seconds, and goes when it is done. The transition lives
    // in util, above this base, which installs it in PanelCloseTransition at start-up;
    // without it the object is destroyed at once.
    void PanelClose() {
        if (PanelCloseTransition) PanelCloseTransition(gameObject());
        else engine::Destroy(&gameObject());
    }
    static inline std::function<void(engine::GameObject&)> PanelCloseTransition;

protected:
    void Awake() final {
        OnCreated();
        RegistEvent();
    }
    void Start() override {
        OnStart();
        OnInit();
    }
    void OnDestroy() override {
        RemoveEvent();
        Destroy();
    }

    virtual void OnCreated() {}
    virtual void OnStart() {}
    virtual void OnInit() {}
    // Event-bus callbacks are registered here, when the component is created...
    virtual void RegistEvent() {}
    // ...and removed here, when it is destroyed.
    virtual void RemoveEvent() {}
    virtual void Destroy() {}
};
