// Interstitial events: a debug line naming the event and a blue line each; the close
// completes the watch request.
#include "game/online/InterstitalCallback.h"

#include "game/framework/MyDebug.h"
#include "game/online/AdManager.h"

namespace {
// Turns the advert callbacks into log lines: each handler passes its event, the placement and a
// fixed blue text to Note, and the failure handlers add the code and message built by Failure. Two
// handlers also steer the game, always after logging: a failed show goes to
// AdManager::OnFullScreenFailed and a close to AdManager::OnFullScreenClosed. Failed loads and
// failed videos are logged and change nothing else here.
void Note(const char* event, const std::string& placementId, const char* blue,
          const std::string& more = {}) {
    MyDebug::Log(std::string("Interstitial ") + event + " " + placementId + more);
    MyDebug::LogBlue(blue);
}
// Starts with a space because Note appends it straight after the placement id: code 3 with "no
// fill" gives " code 3 no fill".
std::string Failure(int code, const std::string& message) {
    return " code " + std::to_string(code) + " " + message;
}
}  // namespace

void InterstitalCallback::OnLoaded(const std::string& p) {
    Note("loaded", p, "插屏广告 广告加载成功");
}
void InterstitalCallback::OnLoadFailed(const std::string& p, int code, const std::string& message) {
    Note("load failed", p, "插屏广告 广告加载失败", Failure(code, message));
}
void InterstitalCallback::OnShown(const std::string& p) {
    Note("shown", p, "插屏广告 广告展示成功");
}
void InterstitalCallback::OnShowFailed(const std::string& p, int code, const std::string& message) {
    Note("failed to show", p, "插屏广告 广告展示失败", Failure(code, message));
    AdManager::OnFullScreenFailed();
}
void InterstitalCallback::OnClosed(const std::string& p) {
    Note("closed", p, "插屏广告 广告被关闭");
    AdManager::OnFullScreenClosed(false);
}
void InterstitalCallback::OnClicked(const std::string& p) {
    Note("clicked", p, "插屏广告 广告被点击");
}
void InterstitalCallback::OnVideoStart(const std::string& p) {
    Note("video started", p, "插屏广告 广告视频开始播放");
}
void InterstitalCallback::OnVideoEnd(const std::string& p) {
    Note("video ended", p, "插屏广告 广告视频播放结束");
}
void InterstitalCallback::OnVideoFailed(const std::string& p, int code,
                                        const std::string& message) {
    Note("video failed to play", p, "插屏广告 广告视频播放失败", Failure(code, message));
}
