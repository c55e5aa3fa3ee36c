// LocalData: every read and write of the player's persisted values. Values go to the
// persistent store at once (each set is committed) and are cached for the rest of the
// run: the first read of an absent key caches the default it passed. Booleans are stored
// as the integers 1 and 0 and share the integer namespace.
//
// Values that belong together (a win's level and reward, a purchase's item and price) go
// in one Batch and are committed as one write: a kill leaves all of them or none.
//
// A write the store refuses (a full disk, a store that could not be opened) returns false
// and is kept: the run reads the value written, and it waits among the unsaved values
// until a later write or Retry gets it into the store. While the store cannot be read at
// all, reads of keys not written in this run give their default without caching it, so the
// stored values are read once the store opens; a value written in that time never replaces
// one the store turns out to hold.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class LocalData {
public:
    using Value = std::variant<int, float, std::string, bool>;

    // Values written together.
    class Batch {
    public:
        Batch& SetInt(const std::string& key, int value) { return Add(key, value); }
        Batch& SetFloat(const std::string& key, float value) { return Add(key, value); }
        Batch& SetString(const std::string& key, const std::string& value) { return Add(key, value); }
        Batch& SetBool(const std::string& key, bool value) { return Add(key, value); }
        const std::vector<std::pair<std::string, Value>>& entries() const { return entries_; }

    private:
        Batch& Add(const std::string& key, Value value) {
            entries_.emplace_back(key, std::move(value));
            return *this;
        }
        std::vector<std::pair<std::string, Value>> entries_;
    };

    // True once the store has committed the value.
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    static bool SetBool(const std::string& key, bool value);
    // Writes every value of the batch in one commit (with the unsaved ones); true once the
    // store has committed them.
    static bool Commit(const Batch& batch);

    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static bool GetBool(const std::string& key, bool def = false);
    // GetString's value without a copy: the cached value, or `def` itself while the store
    // cannot be read. Valid until the key is next written or the caches are forgotten (a
    // soldier sent asks for its part's name; a copy would be an allocation per soldier).
    static const std::string& GetStringRef(const std::string& key, const std::string& def);

    // Inverts the boolean (read with `def`) and writes it; true once written.
    static bool ChangeBool(const std::string& key, bool def = false);
    // Empties the write records; the store itself is written at every set.
    static void Save();
    // Erases the whole store (true when it did) and forgets every cached value.
    static bool DeleteAll();
    // Forgets the caches and the unsaved values, as a new run would (tests).
    static void ResetCaches();

    // Whether progress cannot be saved now: the store is not writable or holds back values.
    static bool IsSaveBlocked();
    // Whether values of this run wait to be written.
    static bool HasUnsaved() { return !Unsaved.empty(); }
    // A safe point to try again: reopens a store that is not writable and writes the
    // unsaved values in one commit. True when nothing is left unsaved.
    static bool Retry();

    static inline std::map<std::string, int> MemorylInt;
    static inline std::map<std::string, float> MemoryFloat;
    static inline std::map<std::string, std::string> MemoryString;
    static inline std::map<std::string, bool> MemoryBool;
    static inline std::map<std::string, int> LocalSaveInt;
    static inline std::map<std::string, float> LocalSaveFloat;
    static inline std::map<std::string, std::string> LocalSaveString;
    static inline std::map<std::string, bool> LocalSaveBool;

private:
    struct Pending {
        Value value;
        bool blind = false;  // written while the store could not be read
    };
    // Values written in this run that the store has not committed, in key order.
    static inline std::map<std::string, Pending> Unsaved;

    static bool Write(const Batch& batch);
    static void Remember(const std::string& key, const Value& value);
    static void Forget(const std::string& key);
};
