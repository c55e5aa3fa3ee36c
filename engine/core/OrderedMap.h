// OrderedMap: a hash map that iterates in slot order, where a removal frees a slot that
// the next insertion takes (most recently freed first). This is the ordering the
// scheduler's tables promise. Walks can take a Snapshot of cursors first: a cursor
// reads as empty once its entry is removed, even if the slot has been reused since.
// The index's nodes come from BlockRecycler, so a table that keeps its size (entries
// removed and added all the time) allocates nothing once warm.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/BlockRecycler.h"

namespace engine {

// A place in an OrderedMap (one type for every map, so walks of several maps can share
// their cursor lists).
struct OrderedMapCursor {
    std::uint32_t index;
    std::uint32_t generation;
};

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using Cursor = OrderedMapCursor;

    std::size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    bool Contains(const K& key) const { return index_.count(key) != 0; }

    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &*slots_[it->second].value;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }

    // Inserts, or replaces the value in place (the entry keeps its slot and its cursors).
    V& Set(const K& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        std::uint32_t i;
        if (freeHead_ != kNone) {
            i = freeHead_;
            freeHead_ = slots_[i].nextFree;
        } else {
            i = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[i];
        s.key.emplace(key);
        s.value.emplace(std::move(value));
        index_.emplace(key, i);
        return *s.value;
    }

    bool Erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        const std::uint32_t i = it->second;
        index_.erase(it);
        Free(i);
        return true;
    }

    void Clear() {
        slots_.clear();
        index_.clear();
        freeHead_ = kNone;
    }

    // Cursors of every entry, in iteration order.
    std::vector<Cursor> Snapshot() const {
        std::vector<Cursor> out;
        Snapshot(out);
        return out;
    }
    // The same into a list the caller keeps (emptied first), so a walk each frame reuses it.
    void Snapshot(std::vector<Cursor>& out) const {
        out.clear();
        out.reserve(index_.size());
        for (std::uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].key) out.push_back({i, slots_[i].generation});
    }
    // The entry a cursor points at, or nullptr once it was removed.
    V* At(Cursor c) {
        if (c.index >= slots_.size()) return nullptr;
        Slot& s = slots_[c.index];
        return s.key && s.generation == c.generation ? &*s.value : nullptr;
    }
    const K* KeyAt(Cursor c) const {
        if (c.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[c.index];
        return s.key && s.generation == c.generation ? &*s.key : nullptr;
    }
    void EraseAt(Cursor c) {
        if (const K* key = KeyAt(c)) Erase(K(*key));
    }

    template <class F>
    void ForEach(F&& f) const {
        for (const Slot& s : slots_)
            if (s.key) f(*s.key, *s.value);
    }
    std::vector<K> Keys() const {
        std::vector<K> out;
        ForEach([&](const K& k, const V&) { out.push_back(k); });
        return out;
    }

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;
    struct Slot {
        std::optional<K> key;
        std::optional<V> value;
        std::uint32_t generation = 0;
        std::uint32_t nextFree = kNone;
    };
    void Free(std::uint32_t i) {
        Slot& s = slots_[i];
        s.key.reset();
        s.value.reset();
        ++s.generation;
        s.nextFree = freeHead_;
        freeHead_ = i;
    }

    std::vector<Slot> slots_;
    std::unordered_map<K, std::uint32_t, Hash, std::equal_to<K>,
                       RecyclingAllocator<std::pair<const K, std::uint32_t>>>
        index_;
    std::uint32_t freeHead_ = kNone;
};

}  // namespace engine
