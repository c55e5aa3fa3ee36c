// The remote value "IsRealName", persisted for the next launch.
#include "game/online/TovanWebConfig.h"

#include "game/framework/LocalData.h"
#include "game/online/RemoteValue.h"
#include "game/util/CommonFunction.h"

// Answers from class-wide statics once the fetch begun at start has called back, and from the
// player's store until then.
bool TovanWebConfig::isRealName() {
    return _isRealNameTag ? _isRealName : LocalData::GetBool(kStoreKey, true);
}

void TovanWebConfig::OnStart() {
    StartRoutine(GetWebConfig(
        "IsRealName", MyDelegate::StringDelegate(this, &TovanWebConfig::CallBackIsRealName)));
}

engine::Routine TovanWebConfig::GetWebConfig(std::string id, MyDelegate::StringDelegate fun) {
    return RemoteValue::Fetch(std::move(id), [fun](const std::string& text) { fun(text); });
}

void TovanWebConfig::CallBackIsRealName(const std::string& str) {
    _isRealNameTag = true;
    _isRealName = CommonFunction::ConvertBool(str);
    // Saves the parsed bool, not the text: an answer of "0" or an empty one stores false, which
    // replaces the default of true.
    LocalData::SetBool(kStoreKey, _isRealName);
}
