// CommonFunction: the device's network, battery and authorisations, as the platform layer
// reports them (the system's answers on the desktop, fixed ones headless).
#include "engine/platform/Device.h"
#include "game/util/CommonFunction.h"

EnumNetWorkState CommonFunction::GetNetWorkState() {
    switch (engine::Device::internetReachability()) {
        case engine::NetworkReachability::NotReachable: return EnumNetWorkState::No;
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return EnumNetWorkState::Wif;
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return EnumNetWorkState::Mobile;
    }
    return EnumNetWorkState::None;
}

bool CommonFunction::GetNetWorkIsOpen() {
    const EnumNetWorkState state = GetNetWorkState();
    return state == EnumNetWorkState::Wif || state == EnumNetWorkState::Mobile;
}

float CommonFunction::GetBatteryLevel() { return engine::Device::batteryLevel() * 100.0f; }

bool CommonFunction::GetUserAuthorization(engine::UserAuthorization kind) {
    return engine::Device::HasUserAuthorization(kind);
}
