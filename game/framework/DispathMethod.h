// DispathMethod: the process-wide event bus. An event is a plain, case-sensitive name;
// dispathEvent calls every callback registered under exactly that name at once, on the
// raiser's stack, in registration order, over a snapshot of the list (a callback removed
// during the dispatch still runs in it, one added runs from the next dispatch on).
// Nothing is caught: a failing callback stops the dispatch and reaches the raiser.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/BlockRecycler.h"
#include "engine/core/Delegate.h"
#include "engine/core/OrderedMap.h"

// One-argument callback; every registration of the game uses this kind.
using MethodDelgate = engine::Delegate<const std::any&>;
// The older two-argument kind (list, oldList); kept fully working.
using OldMethodDelgate = engine::Delegate<const std::any&, const std::any&>;

class DispathMethod {
public:
    using ObjectList = std::vector<std::any>;
    // A map in its key order; a nested map is a value of this type too.
    using ObjectMap = std::vector<std::pair<std::any, std::any>>;
    using StringMap = std::vector<std::pair<std::string, std::any>>;

    // Raises an event. A null name returns at once; `remote` is accepted and ignored.
    static void dispathEvent(const char* name, const std::any& list = {}, bool remote = false,
                             const std::any& oldList = {});
    static void dispathEvent(const std::string& name, const std::any& list = {}, bool remote = false,
                             const std::any& oldList = {});
    // Raises an event without an argument: every callback gets an empty `list` (and old
    // callbacks an empty `oldList`), as dispathEvent(name) would give. `remote` is ignored.
    static void dispathNullParamEvent(const std::string& name, bool remote = false);

    static void registerEvent(const std::string& name, const MethodDelgate& callback);
    static void registerEvent(const std::string& name, const OldMethodDelgate& callback);
    static void removeEvent(const std::string& name, const MethodDelgate& callback);
    static void removeEvent(const std::string& name, const OldMethodDelgate& callback);
    // Drops the name's lists in both tables; the name stays known, with no list.
    static void removeEvent(const std::string& name);

    // Without a callback: whether the name was ever entered. With one: whether it is registered.
    static bool hasFun(const std::string& name, const MethodDelgate& callback = {});
    static bool oldHasFun(const std::string& name, const OldMethodDelgate& callback = {});
    static bool hasFun(const std::vector<MethodDelgate>* list, const MethodDelgate& callback);
    static bool oldHasFun(const std::vector<OldMethodDelgate>* list, const OldMethodDelgate& callback);

    // Groups: callbacks recorded under a global group name, removable all at once.
    static void registerEvent2(const std::string& group, const std::string& name, const MethodDelgate& callback);
    static void removeEvent3(const std::string& group, const std::string& name, const MethodDelgate& callback);
    static void removeEvent2(const std::string& group);

    // Transport form: each entry becomes [key code, key, value code, value] with the codes
    // 5 nested map (its packed list follows the code directly), 4 string, 3 integer,
    // 1 boolean. The input map is emptied.
    static ObjectList buildMapArray(ObjectMap& map);
    static StringMap buildMap(const ObjectList& list);

    // Empties every table (tests; the game never does this).
    static void ResetForTests();

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
    };
    // The callbacks of one name in registration order. A removal leaves an empty delegate
    // in its place (calling one does nothing) and the index forgets it; the holes are
    // squeezed out once they are half the list. So removing one of the hundreds of
    // destroy markers of a battle is a look-up, not a search and a shift of the rest.
    template <class D>
    struct Listeners {
        std::vector<D> items;
        // live callback -> its place in items; recycled nodes, so the markers of pooled
        // soldiers joining and leaving allocate nothing once warm
        std::unordered_map<D, std::size_t, std::hash<D>, std::equal_to<D>,
                           engine::RecyclingAllocator<std::pair<const D, std::size_t>>>
            index;
        std::size_t holes = 0;
    };
    template <class D>
    using Table = std::unordered_map<std::string, std::optional<Listeners<D>>, StringHash, std::equal_to<>>;
    using Group = engine::OrderedMap<MethodDelgate, std::string>;

    static void Dispatch(std::string_view name, const std::any& list, const std::any& oldList);

    static Table<MethodDelgate>& hash();
    static Table<OldMethodDelgate>& oldHash();
    static std::unordered_map<std::string, Group>& m_EventTeam();
};
