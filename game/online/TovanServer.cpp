// The remote value "IsRealName", kept for the run.
#include "game/online/TovanServer.h"

#include "game/online/RemoteValue.h"
#include "game/util/CommonFunction.h"

// Starts one fetch with the component and lets its callback store the parsed answer in class-wide
// statics, so the value outlives the component.
void TovanServer::OnStart() {
    StartRoutine(GetWebConfig("IsRealName",
                              MyDelegate::StringDelegate(this, &TovanServer::CallBackIsRealName)));
}

engine::Routine TovanServer::GetWebConfig(std::string id, MyDelegate::StringDelegate fun) {
    // The lambda copies the delegate, since the answer comes later.
    return RemoteValue::Fetch(std::move(id), [fun](const std::string& text) { fun(text); });
}

void TovanServer::CallBackIsRealName(const std::string& str) {
    _isRealNameTag = true;
    _isRealName = CommonFunction::ConvertBool(str);
}
