// LocalData: every read and write of the player's persisted values. Values go to the
// persistent store at once (each set is committed) and are cached for the rest of the
// run: the first read of an absent key caches the default it passed. A set the store
// refuses returns false (the store logs why) and leaves no cached value behind: the next
// read asks the store. Booleans are stored as the integers 1 and 0 and share the integer
// namespace.
#pragma once

#include <map>
#include <string>

class LocalData {
public:
    // True once the store has committed the value.
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    static bool SetBool(const std::string& key, bool value);

    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static bool GetBool(const std::string& key, bool def = false);

    // Inverts the boolean (read with `def`) and writes it; true once written.
    static bool ChangeBool(const std::string& key, bool def = false);
    // Empties the write records; the store itself is written at every set.
    static void Save();
    // Erases the whole store (true when it did) and forgets every cached value.
    static bool DeleteAll();
    // Forgets the caches only, as a new run would (tests).
    static void ResetCaches();

    static inline std::map<std::string, int> MemorylInt;
    static inline std::map<std::string, float> MemoryFloat;
    static inline std::map<std::string, std::string> MemoryString;
    static inline std::map<std::string, bool> MemoryBool;
    static inline std::map<std::string, int> LocalSaveInt;
    static inline std::map<std::string, float> LocalSaveFloat;
    static inline std::map<std::string, std::string> LocalSaveString;
    static inline std::map<std::string, bool> LocalSaveBool;
};
