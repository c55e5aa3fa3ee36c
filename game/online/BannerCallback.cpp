// Banner events: a debug line naming the event and a blue line each, nothing more.
#include "game/online/BannerCallback.h"

#include "game/framework/MyDebug.h"

namespace {
// Every banner event passes through Note, which writes two log lines: one with the event, the
// placement id and any detail, and a blue one with a fixed text. The two failure events add the
// code and message to the first line only. No state is kept, and no event starts a new load or
// informs another class.
void Note(const char* event, const std::string& placementId, const char* blue,
          const std::string& more = {}) {
    MyDebug::Log(std::string("Banner ") + event + " " + placementId + more);
    MyDebug::LogBlue(blue);
}
// The leading space separates the text from the placement id before it: code 3 with the message
// timeout gives "code 3 timeout" after that space.
std::string Failure(int code, const std::string& message) {
    return " code " + std::to_string(code) + " " + message;
}
}  // namespace

void BannerCallback::OnLoaded(const std::string& p) { Note("loaded", p, "横幅广告 加载成功"); }
void BannerCallback::OnLoadFailed(const std::string& p, int code, const std::string& message) {
    Note("load failed", p, "横幅广告 加载失败", Failure(code, message));
}
void BannerCallback::OnImpression(const std::string& p) {
    Note("impression", p, "横幅广告 展示成功");
}
void BannerCallback::OnClicked(const std::string& p) { Note("clicked", p, "横幅广告 广告被点击"); }
void BannerCallback::OnAutoRefreshed(const std::string& p) {
    Note("auto-refreshed", p, "横幅广告 广告自动刷新成功");
}
void BannerCallback::OnAutoRefreshFailed(const std::string& p, int code,
                                         const std::string& message) {
    Note("auto-refresh failed", p, "横幅广告 广告自动刷新失败", Failure(code, message));
}
void BannerCallback::OnClosed(const std::string& p) { Note("closed", p, "横幅广告 广告关闭"); }
void BannerCallback::OnCloseButtonTapped(const std::string& p) {
    Note("close button tapped", p, "横幅广告 广告关闭按钮被点击");
}
