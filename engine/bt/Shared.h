// Shared<T>: a task field that is either a value of its own or bound to one of the tree's
// shared variables by name. A graph writes a plain value for the first and
// {"var": "<name>"} for the second; the tree binds the field when it builds its tasks and
// again whenever its variables are registered or replaced, so a bound field always reads
// the tree's current variable of that name.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/bt/SharedVariable.h"

namespace engine::bt {

class SharedField {
  public:
    virtual ~SharedField() = default;
    // The tree variable it is bound to by name, or "" for a value of its own.
    const std::string& variableName() const { return name_; }
    virtual VariableType type() const = 0;
    // The variable read and written (the tree's when bound, a private one otherwise).
    const std::shared_ptr<SharedVariable>& variable() const { return variable_; }

    // Used by the graph reader and the tree: bind by name, or keep a value of its own.
    void BindTo(std::string name) { name_ = std::move(name); }
    // Refused (false) for a variable of another type, so Get never meets a wrong type.
    bool Attach(std::shared_ptr<SharedVariable> variable) {
        if (!variable || variable->type() != type()) return false;
        variable_ = std::move(variable);
        return true;
    }

  protected:
    std::string name_;
    std::shared_ptr<SharedVariable> variable_;
};

template <class T>
class Shared final : public SharedField {
  public:
    Shared(T value = T{}) { variable_ = SharedVariable::Make<T>(std::string(), std::move(value)); }
    Shared(const Shared& other) : Shared(other.Get()) { name_ = other.name_; }
    Shared& operator=(const Shared&) = delete;

    VariableType type() const override { return detail::VariableTraits<T>::type; }
    const T& Get() const { return *variable_->template Get<T>(); }
    void Set(T value) { variable_->Set(std::move(value)); }
};

}  // namespace engine::bt
