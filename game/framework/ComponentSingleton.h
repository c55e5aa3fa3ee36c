// ComponentSingleton<T>: a component that is the single instance of its class while it
// lives. A second one logs an error and leaves the first in place. Instance never
// creates one; it reads as none once the instance is destroyed.
#pragma once

#include "engine/core/Component.h"
#include "game/framework/MyDebug.h"
#include "engine/core/Ref.h"

template <class T>
class ComponentSingleton : public engine::Component {
public:
    static T* Instance() { return instance.get(); }

protected:
    void Awake() override {
        if (instance) {
            MyDebug::LogError("Get a second instance of this class" + engine::TypeName(typeid(*this)));
            return;
        }
        instance = static_cast<T*>(this);
    }

    static inline engine::Ref<T> instance;
};
