// ButtonCall: a template's button calling a panel operation by name.
#include "game/framework/ButtonCall.h"

#include "game/framework/MyDebug.h"
#include "engine/ui/Button.h"

// The map is a function-local static, built on the first call, so a Bind that runs during static
// initialisation already finds it ready.
std::map<std::string, ButtonCall::Caller>& ButtonCall::Table() {
    static std::map<std::string, Caller> table;
    return table;
}

bool ButtonCall::IsBound(const std::string& type, const std::string& name) {
    return Table().count(Key(type, name)) != 0;
}

bool ButtonCall::Invoke(engine::GameObject& from, const std::string& type, const std::string& name) {
    const auto it = Table().find(Key(type, name));
    // A pair that was never bound is told apart from a bound type missing above the button, each
    // with its own log line.
    if (it == Table().end()) {
        MyDebug::LogError("button " + from.name() + ": no operation " + Key(type, name) + " is bound");
        return false;
    }
    // Copied: the operation may close the panel and, with it, this binding's object.
    const Caller call = it->second;
    // Starts at the button's own object and climbs parent by parent. A caller returns false where
    // its type is absent, so the nearest carrier takes the call and ends the climb.
    for (engine::Transform* t = &from.transform(); t; t = t->parent())
        if (call(t->gameObject())) return true;
    MyDebug::LogError("button " + from.name() + ": no " + type + " on it or above it");
    return false;
}

void ButtonCall::OnCreated() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener(engine::Delegate<>(this, &ButtonCall::OnClick));
    else
        MyDebug::LogError("ButtonCall on " + gameObject().name() + ": the object has no Button");
}

void ButtonCall::OnClick() { Invoke(gameObject(), m_Type, m_Method); }
