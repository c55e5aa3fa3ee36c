// UIEvent<Args...>: a list of listeners an interface element calls (a button's click, a
// toggle's change). Listeners are delegates (receiver, method) or plain functions; a
// delegate is removed by an equal delegate. Invoke walks a copy, so listeners may add or
// remove listeners while it runs.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    void AddListener(Delegate<Args...> d) { listeners_.push_back({std::move(d), {}, 0}); }
    // Returns an id for RemoveListener(int).
    int AddListener(std::function<void(Args...)> f) {
        listeners_.push_back({{}, std::move(f), ++nextId_});
        return nextId_;
    }
    void RemoveListener(const Delegate<Args...>& d) {
        std::erase_if(listeners_, [&](const L& l) { return l.id == 0 && l.delegate == d; });
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [&](const L& l) { return l.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        const std::vector<L> copy = listeners_;
        for (const L& l : copy) {
            if (l.id == 0) l.delegate(args...);
            else if (l.function) l.function(args...);
        }
    }

private:
    struct L {
        Delegate<Args...> delegate;
        std::function<void(Args...)> function;
        int id;
    };
    std::vector<L> listeners_;
    int nextId_ = 0;
};

}  // namespace engine
