// The records' constructors: what the player's data, the configuration and the device say.
#include "game/online/Person.h"

#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "game/battle/Data.h"
#include "game/online/ConfigTovan.h"
#include "game/online/TovanUse.h"

namespace {
// Fills the telemetry records from the player's data, the configuration and the device as they
// stand at construction; later changes do not reach a record already made. Without a configuration
// the game name is empty.
std::string GameName() {
    const ConfigTovan* config = ConfigTovan::i();
    return config ? config->gameName : std::string();
}
}  // namespace

TovanUse::TovanUse() : id(Data::Instance().UsedId()), gameName(GameName()) {}

Person::Person()
    : userId(Data::Instance().UsedId()),
      version(engine::Device::appVersion()),
      channel(Channel()),
      gameName(GameName()),
      regions("中国"),
      timePoint(engine::Time::unscaledTime()) {}

int Person::useTime() const {
    // A record made at 10.0 s and asked at 12.5 s gives 2500.
    return static_cast<int>((engine::Time::unscaledTime() - timePoint) * 1000.0f);
}

std::string Person::Channel() { return "StoneRidgeEngine_" + engine::Device::platformName(); }
