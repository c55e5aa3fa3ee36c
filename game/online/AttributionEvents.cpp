// The attribution events and their values, numbers in decimal.
#include "game/online/AttributionEvents.h"

#include <string>

#include "game/battle/Data.h"
#include "game/framework/MyDebug.h"

// Turns game progress into attribution events whose name and value both carry the number, so level
// 12 is sent as winlevel_12. Without a provider, nothing is sent, but the log line and the advert
// count still happen.
void AttributionEvents::SendWinLevel(int level) {
    MyDebug::LogCyan("关卡胜利" + std::to_string(level));
    if (s_provider)
        s_provider->SendEvent("winlevel_" + std::to_string(level),
                              {{"winlevel", std::to_string(level)}});
}

void AttributionEvents::SendWaichADS() {
    Data& data = Data::Instance();
    const int count = data.LookVideoTimes() + 1;
    // Stored before the provider check: with 4 views on record this writes 5, then sends ad_5.
    data.SetLookVideoTimes(count);
    if (s_provider)
        s_provider->SendEvent("ad_" + std::to_string(count), {{"ad", std::to_string(count)}});
}
