// The event bus tables and their operations.
#include "game/framework/DispathMethod.h"

#include <algorithm>
#include <cstdint>

#include "game/framework/ObjectText.h"

namespace {

// Creates the name's list on first use and appends the callback. The index decides on duplicates:
// emplace refuses a key it already holds, so a second registration changes nothing and the
// callback keeps its first place.
template <class L, class D>
void Register(std::optional<L>& slot, const D& callback) {
    if (!slot) slot.emplace();
    // The size before the push is the place the callback is about to take, so index and list agree
    // only if the push follows directly.
    if (!slot->index.emplace(callback, slot->items.size()).second) return;  // already there
    slot->items.push_back(callback);
}

// Squeezes the holes out in place, keeping registration order. For items [a, hole, b] with index
// a=0, b=2, the walk keeps a at 0, skips place 1, moves b to 1 together with its index entry, and
// cuts the list to 2.
template <class L>
void Compact(L& list) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        // A hole is an empty delegate the index does not place here (an empty delegate may
        // also have been registered on purpose; the index keeps its place).
        auto live = list.index.find(list.items[i]);
        if (live == list.index.end() || live->second != i) continue;
        // `kept` is at most `i`, so a slot is overwritten only after it was read, and the
        // rewritten place cannot match a later `i`.
        live->second = kept;
        list.items[kept++] = list.items[i];
    }
    list.items.resize(kept);
    list.holes = 0;
}

template <class L, class D>
void Remove(std::optional<L>& slot, const D& callback) {
    if (!slot) return;
    auto it = slot->index.find(callback);
    if (it == slot->index.end()) return;
    // Emptying the slot shifts nothing, so the places the index holds for the other callbacks stay
    // right. It comes before the erase because the index entry supplies the place.
    slot->items[it->second] = D();
    slot->index.erase(it);
    // The list size includes the holes. 40 slots with 33 holes are compacted (66 > 40), 100 slots
    // wait for the 51st hole, and a list of up to 32 slots keeps its holes.
    if (++slot->holes > 32 && slot->holes * 2 > slot->items.size()) Compact(*slot);
}

template <class D>
bool Holds(const std::vector<D>* list, const D& callback) {
    if (!list) return false;
    for (const D& d : *list)
        if (d == callback) return true;
    return false;
}

// Snapshot lists for dispatches, lent and given back, so raising an event allocates
// nothing once warm; a dispatch raised inside another's callback gets a list of its own.
template <class D>
class LentSnapshot {
public:
    explicit LentSnapshot(const std::vector<D>& items) {
        std::vector<std::vector<D>>& spares = Spares();
        if (!spares.empty()) {
            list_ = std::move(spares.back());
            spares.pop_back();
        }
        list_.assign(items.begin(), items.end());
    }
    // Also runs when a callback's exception unwinds the dispatch, so the list still returns to the
    // spares. Clearing first drops the copied delegates while the vector keeps its capacity.
    ~LentSnapshot() {
        list_.clear();
        Spares().push_back(std::move(list_));
    }
    LentSnapshot(const LentSnapshot&) = delete;
    LentSnapshot& operator=(const LentSnapshot&) = delete;
    const std::vector<D>& list() const { return list_; }

private:
    // One pool per delegate type; it grows to the deepest nesting of dispatches reached so far.
    static std::vector<std::vector<D>>& Spares() {
        static std::vector<std::vector<D>> spares;
        return spares;
    }
    std::vector<D> list_;
};

// The type held by the any must match exactly, so a short, an unsigned or a bool does not count as
// an integer.
bool IsInteger(const std::any& v) {
    return v.type() == typeid(int) || v.type() == typeid(long long) || v.type() == typeid(long) ||
           v.type() == typeid(std::int32_t) || v.type() == typeid(std::int64_t);
}
bool IsString(const std::any& v) { return v.type() == typeid(std::string) || v.type() == typeid(const char*); }

}  // namespace

// Built on the first call, so a registration made while other static objects are still being
// initialised finds a working table.
DispathMethod::Table<MethodDelgate>& DispathMethod::hash() {
    static Table<MethodDelgate> table;
    return table;
}
DispathMethod::Table<OldMethodDelgate>& DispathMethod::oldHash() {
    static Table<OldMethodDelgate> table;
    return table;
}
std::unordered_map<std::string, DispathMethod::Group>& DispathMethod::m_EventTeam() {
    static std::unordered_map<std::string, Group> groups;
    return groups;
}

void DispathMethod::dispathEvent(const char* name, const std::any& list, bool, const std::any& oldList) {
    // Must come before the call: building a string_view from a null pointer is undefined.
    if (!name) return;
    Dispatch(name, list, oldList);
}

void DispathMethod::dispathEvent(const std::string& name, const std::any& list, bool, const std::any& oldList) {
    Dispatch(name, list, oldList);
}

// One-argument callbacks run first, then the two-argument ones. `name` is only a view and is read
// again after the first round, so the raiser's string must outlive those callbacks.
void DispathMethod::Dispatch(std::string_view name, const std::any& list, const std::any& oldList) {
    if (auto it = hash().find(name); it != hash().end() && it->second) {
        // The snapshot fixes who is called, whatever the callbacks do to the list (holes,
        // empty delegates, do nothing).
        const LentSnapshot<MethodDelgate> snapshot(it->second->items);
        // The loop touches only the snapshot, not `it`: a callback may register a new name, and
        // the rehash that can follow would invalidate the iterator.
        for (const MethodDelgate& callback : snapshot.list()) callback(list);
    }
    // Looked up again: the first callbacks may have changed the old table too.
    if (auto it = oldHash().find(name); it != oldHash().end() && it->second) {
        const LentSnapshot<OldMethodDelgate> snapshot(it->second->items);
        for (const OldMethodDelgate& callback : snapshot.list()) callback(list, oldList);
    }
}

void DispathMethod::dispathNullParamEvent(const std::string& name, bool) { Dispatch(name, {}, {}); }

void DispathMethod::registerEvent(const std::string& name, const MethodDelgate& callback) {
    // operator[] enters the name if it is new; from then on hasFun without a callback answers true
    // for it.
    Register(hash()[name], callback);
}
void DispathMethod::registerEvent(const std::string& name, const OldMethodDelgate& callback) {
    Register(oldHash()[name], callback);
}

void DispathMethod::removeEvent(const std::string& name, const MethodDelgate& callback) {
    // Uses find instead of operator[], so a removal does not make an unknown name known.
    if (auto it = hash().find(name); it != hash().end()) Remove(it->second, callback);
}
void DispathMethod::removeEvent(const std::string& name, const OldMethodDelgate& callback) {
    if (auto it = oldHash().find(name); it != oldHash().end()) Remove(it->second, callback);
}

// Called from a one-argument callback of the same event, this lets the running snapshot finish,
// but the second look-up in Dispatch then finds no list and the two-argument callbacks are not
// called.
void DispathMethod::removeEvent(const std::string& name) {
    if (auto it = hash().find(name); it != hash().end()) it->second.reset();
    if (auto it = oldHash().find(name); it != oldHash().end()) it->second.reset();
}

bool DispathMethod::hasFun(const std::string& name, const MethodDelgate& callback) {
    auto it = hash().find(name);
    if (it == hash().end()) return false;
    // An empty delegate means that no callback was given, so the answer concerns the name alone,
    // even when its list has been dropped.
    if (!callback) return true;
    return it->second && it->second->index.count(callback) > 0;
}

bool DispathMethod::oldHasFun(const std::string& name, const OldMethodDelgate& callback) {
    auto it = oldHash().find(name);
    if (it == oldHash().end()) return false;
    if (!callback) return true;
    return it->second && it->second->index.count(callback) > 0;
}

bool DispathMethod::hasFun(const std::vector<MethodDelgate>* list, const MethodDelgate& callback) {
    return Holds(list, callback);
}
bool DispathMethod::oldHasFun(const std::vector<OldMethodDelgate>* list, const OldMethodDelgate& callback) {
    return Holds(list, callback);
}

// A group holds one name per callback. The bus ignores duplicates, so a callback also registered
// through registerEvent under this name shares that single registration, and removing the group
// ends both.
void DispathMethod::registerEvent2(const std::string& group, const std::string& name, const MethodDelgate& callback) {
    registerEvent(name, callback);
    // Re-pointing an already grouped callback leaves its earlier registration on the bus.
    m_EventTeam()[group].Set(callback, name);
}

// Acts only where both the callback and its recorded name match; a callback recorded under another
// name stays in the group and on the bus.
void DispathMethod::removeEvent3(const std::string& group, const std::string& name, const MethodDelgate& callback) {
    auto it = m_EventTeam().find(group);
    if (it == m_EventTeam().end()) return;
    const std::vector<MethodDelgate> snapshot = it->second.Keys();
    for (auto k = snapshot.rbegin(); k != snapshot.rend(); ++k) {
        // The group may vanish under a callback-free removal; look it up each time.
        auto g = m_EventTeam().find(group);
        if (g == m_EventTeam().end()) return;
        const std::string* recorded = g->second.Find(*k);
        if (!recorded || !(*k == callback) || *recorded != name) continue;
        // Copied because `recorded` points into the group's own record, which is erased two steps
        // later.
        const std::string recordedName = *recorded;
        removeEvent(recordedName, *k);
        g->second.Erase(*k);
    }
    if (auto g = m_EventTeam().find(group); g != m_EventTeam().end() && g->second.empty()) m_EventTeam().erase(g);
}

void DispathMethod::removeEvent2(const std::string& group) {
    auto it = m_EventTeam().find(group);
    if (it == m_EventTeam().end()) return;
    std::vector<std::pair<MethodDelgate, std::string>> snapshot;
    it->second.ForEach([&](const MethodDelgate& d, const std::string& n) { snapshot.emplace_back(d, n); });
    // Works from copied pairs, so the group is not being walked while the bus changes.
    for (const auto& [callback, name] : snapshot) removeEvent(name, callback);
    m_EventTeam().erase(group);
}

// Packs {"a": 7} as [[4, "a", 3, 7]]. A key or value of another type, such as a float, goes in
// without a code, which leaves the entry with fewer than four elements, and buildMap skips it.
// Nested maps are packed recursively and emptied too.
DispathMethod::ObjectList DispathMethod::buildMapArray(ObjectMap& map) {
    ObjectList result;
    for (auto& [key, value] : map) {
        ObjectList item;
        if (IsString(key))
            item.emplace_back(4);
        else if (IsInteger(key))
            item.emplace_back(3);
        item.push_back(key);
        if (auto* nested = std::any_cast<ObjectMap>(&value)) {
            item.emplace_back(5);
            item.emplace_back(buildMapArray(*nested));
        } else {
            if (IsString(value))
                item.emplace_back(4);
            else if (IsInteger(value))
                item.emplace_back(3);
            else if (value.type() == typeid(bool))
                item.emplace_back(1);
            item.push_back(value);
        }
        result.emplace_back(std::move(item));
    }
    map.clear();
    return result;
}

// Reverses the nesting but not the types: values other than nested lists come back as text from
// ObjectText, and the key's code is not looked at.
DispathMethod::StringMap DispathMethod::buildMap(const ObjectList& list) {
    StringMap result;
    for (const std::any& entry : list) {
        const auto* item = std::any_cast<ObjectList>(&entry);
        // A key or value without a type code leaves the entry short: skip it, never read past it.
        if (!item || item->size() < 4) continue;
        const std::string key = ObjectText((*item)[1]);
        const std::any& code = (*item)[2];
        const std::any& value = (*item)[3];
        std::any converted;
        const auto* nested = std::any_cast<ObjectList>(&value);
        // The type test guards the any_cast, which would throw on a code that is not an int. Code
        // 5 without a list behind it falls through to text.
        if (code.type() == typeid(int) && std::any_cast<int>(code) == 5 && nested)
            converted = buildMap(*nested);
        else
            converted = ObjectText(value);
        // When two keys give the same text, the later value wins but stays at the earlier one's
        // position.
        auto existing = std::find_if(result.begin(), result.end(), [&](const auto& p) { return p.first == key; });
        if (existing != result.end())
            existing->second = std::move(converted);
        else
            result.emplace_back(key, std::move(converted));
    }
    return result;
}

// Unlike removeEvent, this forgets the names themselves, so hasFun answers false for them again.
void DispathMethod::ResetForTests() {
    hash().clear();
    oldHash().clear();
    m_EventTeam().clear();
}
