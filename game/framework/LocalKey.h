// LocalKey: the keys of the player's persisted values.
#pragma once

// Gathers the string keys under which values are persisted, so that readers and writers share one
// spelling. The strings are the stored names: changing one leaves the value saved under the old
// name unread. Keys need to differ across types too, because booleans and integers share a
// namespace.
struct LocalKey {
    static constexpr const char* UserId = "LocalKeyUserId";
    static constexpr const char* Music = "LocalKeyMusic";
    static constexpr const char* Sound = "LocalKeySound";
    static constexpr const char* Shake = "LocalKeyShake";
    static constexpr const char* UserGold = "LocalKeyUserGold";
    static constexpr const char* NewLevel = "LocalKeyNewLevel";
    static constexpr const char* MainFBX = "LocalKeyMainFBX";
    static constexpr const char* MainAttack = "LocalKeyMainAttack";
    static constexpr const char* MainDefencs = "LocalKeyMainDefencs";
    static constexpr const char* MainMap = "LocalKeyMainMap";
    static constexpr const char* IsGuideLevel = "LocalKeyIsGuideLevel";
    // The spelling inside the string is part of the stored key.
    static constexpr const char* FristTovan = "LocalKeyFristTovan";
    static constexpr const char* LookVideoTimes = "LocalKeyLookVideoTimes";
    // Beyond the original game: the colour-blind shapes and the interface language.
    static constexpr const char* ColorBlind = "LocalKeyColorBlind";
    static constexpr const char* Language = "LocalKeyLanguage";
};
