// ConfigDev: the developer switches. A release build ships them all off.
#pragma once

#include "game/resources/config/ConfigRecord.h"

class ConfigDev : public ConfigRecord<ConfigDev> {
public:
    static constexpr const char* kAssetName = "ConfigDev";
    void Read(const nlohmann::json& json);
    // Makes the game log read its switch from this record at every call (start-up does this).
    static void InstallAsLogSwitch();

    bool isEntryLevel = false;  // Start first stores EntryLevelId as the current level
    int EntryLevelId = 1;
    bool IsClear = false;       // start-up erases the persistent store once
    bool IsShowFPS = false;
    bool isLog = false;         // the game log writes (warnings always do)
    bool isAdButton = false;
    bool IsShowTest = false;
};
