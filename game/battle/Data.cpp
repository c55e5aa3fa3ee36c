// Persisted properties of the game state.
#include "game/battle/Data.h"

#include <chrono>
#include <climits>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/platform/Device.h"
#include "game/battle/BattleHooks.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LocalData.h"
#include "game/framework/LocalKey.h"
#include "game/framework/MyBehaviour.h"
#include "game/resources/config/ConfigOther.h"
#include "game/battle/BattleEvents.h"

namespace {

// Returns a reference, so the fallback for a missing record must be a static; a local string would
// be gone when the caller reads it.
const std::string& OtherDefault(std::string ConfigOther::*field) {
    static const std::string none;
    const ConfigOther* other = ConfigOther::i();
    return other ? other->*field : none;
}

}  // namespace

int Data::UserGold() const { return LocalData::GetInt(LocalKey::UserGold, 0); }

void Data::SetUserGold(int value) {
    // Compared before the store below, since afterwards the old amount is no longer there to
    // compare with.
    if (value != UserGold()) DispathMethod::dispathEvent(BattleEvents::ItemGoldHighLight);
    const int stored = value < 0 ? 0 : value;
    LocalData::SetInt(LocalKey::UserGold, stored);
    // Sent even when the amount did not change, and it carries GoldShown(), not the value just
    // stored.
    DispathMethod::dispathEvent(BattleEvents::ItemUpdataGoldUpdata, GoldShown());
}

// Stores the gold at once but sends no event, and records the change as held until ShowHeldGold
// releases it. The result is what was really added after limiting: a balance of 3 and an amount of
// -10 store 0 and return -3.
int Data::AddUserGoldShownLater(int amount, LocalData::Batch with) {
    const int before = UserGold();
    // Added in a wider type because a balance near INT_MAX plus the amount would overflow an int.
    const long long wanted = static_cast<long long>(before) + amount;
    const int stored = wanted < 0 ? 0 : wanted > INT_MAX ? INT_MAX : static_cast<int>(wanted);
    // The balance joins whatever the caller put in the batch, so both go to the store in one
    // commit.
    with.SetInt(LocalKey::UserGold, stored);
    LocalData::Commit(with);
    m_goldHeld += stored - before;
    return stored - before;
}

// Pass amounts that add up to what AddUserGoldShownLater returned, not to what was asked for, or
// m_goldHeld does not come back to zero. Of 100 held, showing 40 and then 60 clears it.
void Data::ShowHeldGold(int amount) {
    if (amount != 0) DispathMethod::dispathEvent(BattleEvents::ItemGoldHighLight);
    m_goldHeld -= amount;
    DispathMethod::dispathEvent(BattleEvents::ItemUpdataGoldUpdata, GoldShown());
}

int Data::NewLevel() const { return LocalData::GetInt(LocalKey::NewLevel, 1); }
// The level only moves up: with 7 stored, setting 5 or 7 changes nothing and 8 is saved.
void Data::SetNewLevel(int value) {
    if (value > NewLevel()) LocalData::SetInt(LocalKey::NewLevel, value);
}

std::string Data::MainFBX() const { return LocalData::GetString(LocalKey::MainFBX, OtherDefault(&ConfigOther::m_Modle)); }
void Data::SetMainFBX(const std::string& v) { LocalData::SetString(LocalKey::MainFBX, v); }
// Hands on the reference from GetStringRef without copying. The key is built once, and the default
// comes from OtherDefault as a reference too, so no temporary string is involved.
const std::string& Data::MainAttack() const {
    static const std::string key = LocalKey::MainAttack;
    return LocalData::GetStringRef(key, OtherDefault(&ConfigOther::m_Attack));
}
void Data::SetMainAttack(const std::string& v) { LocalData::SetString(LocalKey::MainAttack, v); }
const std::string& Data::MainDefencs() const {
    static const std::string key = LocalKey::MainDefencs;
    return LocalData::GetStringRef(key, OtherDefault(&ConfigOther::m_Defence));
}
void Data::SetMainDefencs(const std::string& v) { LocalData::SetString(LocalKey::MainDefencs, v); }
std::string Data::MainMap() const { return LocalData::GetString(LocalKey::MainMap, OtherDefault(&ConfigOther::m_Map)); }
void Data::SetMainMap(const std::string& v) { LocalData::SetString(LocalKey::MainMap, v); }
// Also true while no map has been stored, because MainMap then falls back to the same configured
// default.
bool Data::isMap1() const { return MainMap() == OtherDefault(&ConfigOther::m_Map); }

bool Data::IsMusic() const { return LocalData::GetBool(LocalKey::Music, true); }
void Data::SetIsMusic(bool v) { LocalData::SetBool(LocalKey::Music, v); }
bool Data::IsSound() const { return LocalData::GetBool(LocalKey::Sound, true); }
void Data::SetIsSound(bool v) { LocalData::SetBool(LocalKey::Sound, v); }
bool Data::IsShake() const { return LocalData::GetBool(LocalKey::Shake, true); }
void Data::SetIsShake(bool v) { LocalData::SetBool(LocalKey::Shake, v); }
bool Data::IsColorBlind() const {
    // Asked by every team shape a soldier or the strength bar shows: the key, longer than a
    // string keeps inline, is made once rather than on every call.
    static const std::string key = LocalKey::ColorBlind;
    return LocalData::GetBool(key, false);
}
void Data::SetIsColorBlind(bool v) { LocalData::SetBool(LocalKey::ColorBlind, v); }
std::string Data::Language() const {
    // A stored value of another language (a newer build's, a damaged store) reads as the
    // system's rather than leaving the interface without texts.
    const std::string system = engine::Device::systemLanguage() == "zh" ? "zh" : "en";
    // With nothing stored the system's choice is the default, and a system language other than
    // "zh" counts as "en".
    const std::string language = LocalData::GetString(LocalKey::Language, system);
    return language == "en" || language == "zh" ? language : system;
}
// Anything but "en" is written as "zh", so this setter stores no third value.
void Data::SetLanguage(const std::string& v) { LocalData::SetString(LocalKey::Language, v == "en" ? v : "zh"); }
bool Data::IsGuideLevel() const { return LocalData::GetBool(LocalKey::IsGuideLevel, true); }
void Data::SetIsGuideLevel(bool v) { LocalData::SetBool(LocalKey::IsGuideLevel, v); }

// The first call makes the id and stores it, so this getter may write; later calls return the
// stored one. The two numbers are joined as text: 1000 seconds and a random 42 give "100042".
std::string Data::UsedId() const {
    const std::string stored = LocalData::GetString(LocalKey::UserId);
    if (!stored.empty()) return stored;
    const double seconds =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const long long whole = static_cast<long long>(std::nearbyint(seconds));  // half to even by default
    const std::string id = std::to_string(whole) + std::to_string(engine::Random::Range(0, 32767));
    LocalData::SetString(LocalKey::UserId, id);
    return id;
}

// The flag's key ends in the user id, so it belongs to that id, and asking may create the id
// first.
bool Data::isFristTovan() const { return LocalData::GetBool(LocalKey::FristTovan + UsedId(), true); }
void Data::SetIsFristTovan(bool v) { LocalData::SetBool(LocalKey::FristTovan + UsedId(), v); }
int Data::LookVideoTimes() const { return LocalData::GetInt(LocalKey::LookVideoTimes, 0); }
void Data::SetLookVideoTimes(int v) { LocalData::SetInt(LocalKey::LookVideoTimes, v); }
// The hook is tested before it is called, so with none set the answer is "not ready". The
// interstitial query works the same way.
bool Data::isReadyRewardedAd() const { return BattleHooks::IsRewardedAdReady && BattleHooks::IsRewardedAdReady(); }
bool Data::isInterstitialAdReady() const {
    return BattleHooks::IsInterstitialAdReady && BattleHooks::IsInterstitialAdReady();
}

// Every behaviour gets the one shared instance, so a change made through one is seen by the
// others.
Data& MyBehaviour::GetData() { return Data::Instance(); }
