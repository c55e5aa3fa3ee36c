// Data: the global game state. This part holds the player's persisted values, as
// properties named after their keys; the level state of a city joins it with the battle.
#pragma once

#include <string>

#include "game/framework/Singleton.h"

class Data : public Singleton<Data> {
public:
    // Gold. Setting it raises "ItemGoldHighLight" when the amount changes, stores the
    // value (a negative one as 0) and raises "ItemUpdataGoldUpdata" with the stored amount.
    int UserGold() const;
    void SetUserGold(int value);
    // The player's current level; the setter never lowers it.
    int NewLevel() const;
    void SetNewLevel(int value);

    std::string MainFBX() const;
    void SetMainFBX(const std::string& value);
    std::string MainAttack() const;
    void SetMainAttack(const std::string& value);
    std::string MainDefencs() const;
    void SetMainDefencs(const std::string& value);
    std::string MainMap() const;
    void SetMainMap(const std::string& value);
    // True while the chosen map is the default one.
    bool isMap1() const;

    bool IsMusic() const;
    void SetIsMusic(bool value);
    bool IsSound() const;
    void SetIsSound(bool value);
    bool IsShake() const;
    void SetIsShake(bool value);
    bool IsGuideLevel() const;
    void SetIsGuideLevel(bool value);

    // The user id, generated and stored on first use: whole seconds since 1970 (rounded
    // half to even) followed by a random number from 0 to 32766.
    std::string UsedId() const;
    bool isFristTovan() const;
    void SetIsFristTovan(bool value);
    int LookVideoTimes() const;
    void SetLookVideoTimes(int value);
};
