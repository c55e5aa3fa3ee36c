// ConfigDev: the developer switches. A release build ships them all off.
#pragma once

#include "game/resources/config/ConfigRecord.h"

class ConfigDev : public ConfigRecord<ConfigDev> {
public:
    static constexpr const char* kAssetName = "ConfigDev";
    void Read(const nlohmann::json& json);
    // Makes the game log follow this record's isLog. Call it once the catalogue has
    // registered the record (start-up, right after LoadManager::AddAllAsset). Earlier, or
    // without a record, it installs nothing (a warning line when it is not registered yet)
    // and returns false: the build's default holds (MyDebug::kLogsByDefault).
    static bool InstallAsLogSwitch();

    bool isEntryLevel = false;  // Start first stores EntryLevelId as the current level
    int EntryLevelId = 1;
    bool IsClear = false;       // start-up erases the persistent store once
    bool IsShowFPS = false;
    bool isLog = false;         // the game log writes (warnings always do)
    bool isAdButton = false;
    bool IsShowTest = false;
};
