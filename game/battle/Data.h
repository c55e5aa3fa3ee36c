// Data: the global game state: the player's persisted values, as properties named after
// their keys (Data.cpp), and the level state of the city being played (DataLevel.cpp),
// which the battle's loading, buildings and strength bar keep.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/LocalData.h"
#include "game/framework/Singleton.h"

class CityInfo;
class ItemBuilding;
class ItemObstacles;

// How the level being played ended.
enum class LevelResult { None = 0, Win = 1, Lost = 2 };

class Data : public Singleton<Data> {
  public:
    // Gold. Setting it raises "ItemGoldHighLight" when the amount changes, stores the
    // value (a negative one as 0) and raises "ItemUpdataGoldUpdata" with the stored amount.
    int UserGold() const;
    void SetUserGold(int value);
    // Stores the gold changed by `amount` (never below 0) in one commit with the other
    // values of `with`, and holds the change back from the counter until a gold roll
    // counts it in (ShowHeldGold): the gold is the player's at once, the roll only shows
    // it. Returns the change actually stored. The run keeps it when the store refuses it.
    int AddUserGoldShownLater(int amount, LocalData::Batch with = {});
    // The amount the counter shows: the stored gold less what rolls have still to count in.
    int GoldShown() const { return UserGold() - m_goldHeld; }
    // Counts `amount` of the held gold into the counter: "ItemGoldHighLight" when it is
    // not 0, then "ItemUpdataGoldUpdata" with the amount shown. Nothing is stored.
    void ShowHeldGold(int amount);
    // The player's current level; the setter never lowers it.
    int NewLevel() const;
    void SetNewLevel(int value);

    std::string MainFBX() const;
    void SetMainFBX(const std::string& value);
    // The chosen weapon and shield, without a copy (valid until the choice is written again).
    const std::string& MainAttack() const;
    void SetMainAttack(const std::string& value);
    const std::string& MainDefencs() const;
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
    // Colour-blind setting: every team also shows a shape of its own (labels, soldiers,
    // the strength bar). Off by default.
    bool IsColorBlind() const;
    void SetIsColorBlind(bool value);
    // The interface language: "zh" (the texts as written) or "en". Until the player has
    // chosen one (or the first start stored it), the system's: Chinese for a Chinese
    // locale, English otherwise.
    std::string Language() const;
    void SetLanguage(const std::string& value);
    bool IsGuideLevel() const;
    void SetIsGuideLevel(bool value);

    // The user id, generated and stored on first use: whole seconds since 1970 (rounded
    // half to even) followed by a random number from 0 to 32766.
    std::string UsedId() const;
    bool isFristTovan() const;
    void SetIsFristTovan(bool value);
    int LookVideoTimes() const;
    void SetLookVideoTimes(int value);
    // Whether the advertising service holds a rewarded video or an interstitial ready to
    // show; asked each time, nothing stored (false without the online services).
    bool isReadyRewardedAd() const;
    bool isInterstitialAdReady() const;

    // ======================================================================================
    // The level state
    // ======================================================================================
    using BuildingList = std::vector<engine::Ref<ItemBuilding>>;

    int CityInxde = 0;  // the level number played, as shown and reported
    std::shared_ptr<CityInfo> m_cityInfo;
    int LevelID = 0;               // the level whose description was loaded (differs above 146)
    BuildingList m_itemBuildings;  // in creation order
    std::vector<engine::Ref<ItemObstacles>> m_itemObstacles;
    std::vector<int> m_RobotID;  // teams played by scripted robots
    std::map<int, BuildingList>
        m_TeamitemBuildings;        // each team's buildings, in m_itemBuildings order
    bool IsLoadingFishing = false;  // true once loading has finished
    bool IsGameOver = false;
    LevelResult m_LevelResult = LevelResult::None;  // set with IsGameOver
    float LevelTime = 0.0f;                         // game time at which the level began loading
    bool isEffectLine = false;                      // a touch on the ground starts a cutting trail
    float screenHegiht = 1.0f;                      // screen aspect relative to 16:9
    bool isWatchSpeedUp = false;
    bool isSpeedUp = false;
    bool isDoublePower = false;   // the player's buildings grow and send twice as fast
    float levelTimePoint = 0.0f;  // real time at which loading finished
    int m_goldHeld = 0;           // stored gold the counter does not show yet (rolls to come)
    int m_BuildingsLost = 0;      // the player's buildings taken since the level finished loading
    bool isMapReplay = false;     // the city was entered from the map of cities won before

    // The first building with this id, or nullptr.
    ItemBuilding* GetBuildingsById(int id) const;
    // Destroys the obstacle at position `id` of m_itemObstacles and removes the entry.
    void DelegateObstacles(int id);
    // Rebuilds m_TeamitemBuildings from m_itemBuildings.
    void UpdateTeamitemBuildings();
    // The live list of team `i`, or an empty one.
    const BuildingList& GetBuildingsByTeam(int i) const;
    // Clears the level state: flags off, buildings stopped and their scores zeroed
    // without refresh, the cutting trail gone, the lists emptied (the per-team map stays).
    void ClearData();
    // Raises every building's display event, in order.
    void UpdataAllBuilding() const;
};
