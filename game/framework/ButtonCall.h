// ButtonCall: the binding of an interface button to a panel's public `Btn_...` operation,
// written in the template ("ButtonCall" with m_Type "PanelMain" and m_Method "Btn_Start").
// Panels list their operations once at start-up with Bind; a click calls the operation on
// the nearest component of that type on the button's object or above it. Events are code
// in the engine's templates, so this is the one place where data names a method.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "game/framework/MyBehaviour.h"

class ButtonCall : public MyBehaviour {
  public:
    std::string m_Type;    // the registered name of the panel's class
    std::string m_Method;  // the operation's name, "Btn_Start"

    // Lists `method` of class T under (type, name). Binding a name twice replaces it.
    template <class T>
    static void Bind(const std::string& type, const std::string& name, void (T::*method)()) {
        Table()[Key(type, name)] = [method](engine::GameObject& go) -> bool {
            T* target = go.GetComponent<T>();
            if (!target) return false;
            (target->*method)();
            return true;
        };
    }
    // Whether (type, name) is bound (templates are checked against it in tests).
    static bool IsBound(const std::string& type, const std::string& name);
    // Calls the bound operation from `from` upward; false (one log line) when the pair is
    // not bound or no object on the way carries the type.
    static bool Invoke(engine::GameObject& from, const std::string& type, const std::string& name);
    // Forgets every binding (tests).
    static void ClearBindings() { Table().clear(); }

  protected:
    void OnCreated() override;

  private:
    using Caller = std::function<bool(engine::GameObject&)>;
    static std::string Key(const std::string& type, const std::string& name) { return type + "." + name; }
    static std::map<std::string, Caller>& Table();
    void OnClick();
};
