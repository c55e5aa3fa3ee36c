// Fuzz target: the player's store as read back. The input is a list of entries (a byte
// for the storage class: integer, float, text or removal; a byte choosing one of the
// game's keys or a key spelt in the input; the value), written straight into the store
// file as an older or damaged game could have left it; then the game forgets what it
// remembered and reads everything back: the persisted values, the settings, the
// cosmetics and the automation's state, as a new launch shows them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "engine/automation/AutomationServer.h"
#include "engine/loop/Application.h"
#include "engine/store/KeyValueStore.h"
#include "game/battle/Data.h"
#include "game/framework/LocalData.h"
#include "game/framework/LocalKey.h"
#include "game/online/TovanWebConfig.h"

namespace {

const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {
            LocalKey::UserId,     LocalKey::Music,      LocalKey::Sound,        LocalKey::Shake,
            LocalKey::UserGold,   LocalKey::NewLevel,   LocalKey::MainFBX,      LocalKey::MainAttack,
            LocalKey::MainDefencs, LocalKey::MainMap,   LocalKey::IsGuideLevel, LocalKey::FristTovan,
            LocalKey::LookVideoTimes, LocalKey::ColorBlind, LocalKey::Language, TovanWebConfig::kStoreKey};
        for (const char* row : {"Head", "Attack", "Defence", "Map"})
            for (int i = 1; i <= 6; ++i) k.push_back(row + std::to_string(i));
        return k;
    }();
    return keys;
}

struct Reader {
    const std::uint8_t* at;
    const std::uint8_t* end;
    bool Byte(std::uint8_t& b) {
        if (at == end) return false;
        b = *at++;
        return true;
    }
    std::string Text() {
        std::uint8_t n = 0;
        Byte(n);
        const std::size_t take = std::min<std::size_t>(n, end - at);
        std::string s(reinterpret_cast<const char*>(at), take);
        at += take;
        return s;
    }
    template <class T>
    T Number() {
        T v{};
        const std::size_t take = std::min<std::size_t>(sizeof v, end - at);
        std::memcpy(&v, at, take);
        at += take;
        return v;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Application& app = fuzz::FuzzGame::Boot();
    engine::KeyValueStore& store = engine::KeyValueStore::Shared();
    (void)store.DeleteAll();
    Reader in{data, data + size};
    std::uint8_t kind = 0, which = 0;
    while (in.Byte(kind) && in.Byte(which)) {
        const std::string key = which < Keys().size() ? Keys()[which] : in.Text();
        switch (kind % 4) {
            case 0: (void)store.SetInt(key, in.Number<std::int64_t>()); break;
            case 1: (void)store.SetFloat(key, in.Number<double>()); break;
            case 2: (void)store.SetString(key, in.Text()); break;
            default: (void)store.DeleteKey(key); break;
        }
    }
    LocalData::ResetCaches();
    const Data& d = Data::Instance();
    (void)d.UserGold();
    (void)d.NewLevel();
    (void)d.MainFBX();
    (void)d.MainAttack();
    (void)d.MainDefencs();
    (void)d.MainMap();
    (void)d.isMap1();
    (void)d.IsMusic();
    (void)d.IsSound();
    (void)d.IsShake();
    (void)d.IsColorBlind();
    (void)d.Language();
    (void)d.IsGuideLevel();
    (void)d.UsedId();
    (void)d.isFristTovan();
    (void)d.LookVideoTimes();
    (void)TovanWebConfig::isRealName();
    engine::AutomationServer server(app);
    for (const char* line : {"state", "settings", "frames 1", "state"}) (void)server.Execute(line);
    return 0;
}
