// Rewarded-video events: a debug line naming the event and a blue line each; the close
// completes the watch request.
#include "game/online/RewardedVideoCallback.h"

#include "game/framework/MyDebug.h"
#include "game/online/AdManager.h"

namespace {
// Writes each rewarded-video event to the log, as a line with the placement id and a blue line,
// and tells AdManager how a showing ended. Only a failed playback and a close reach AdManager;
// loading, clicks, the end of playback and the reward event stop at the log.
void Note(const char* event, const std::string& placementId, const char* blue,
          const std::string& more = {}) {
    MyDebug::Log(std::string("RewardedVideo ") + event + " " + placementId + more);
    MyDebug::LogBlue(blue);
}
// Starts with a space because Note appends it directly to the placement id.
std::string Failure(int code, const std::string& message) {
    return " code " + std::to_string(code) + " " + message;
}
}  // namespace

void RewardedVideoCallback::OnLoaded(const std::string& p) {
    Note("loaded", p, "激励视频 加载成功");
}
void RewardedVideoCallback::OnLoadFailed(const std::string& p, int code,
                                         const std::string& message) {
    Note("load failed", p, "激励视频 加载失败", Failure(code, message));
}
void RewardedVideoCallback::OnPlayStart(const std::string& p) {
    Note("playback started", p, "开始播放 激励视频");
}
void RewardedVideoCallback::OnPlayEnd(const std::string& p) {
    Note("playback ended", p, "播放结束 激励视频");
}
void RewardedVideoCallback::OnPlayFailed(const std::string& p, int code,
                                         const std::string& message) {
    Note("playback failed", p, "播放失败 激励视频", Failure(code, message));
    // A failed playback is passed on through a different call than a close, while a failed load is
    // not passed on.
    AdManager::OnFullScreenFailed();
}
void RewardedVideoCallback::OnClosed(const std::string& p, bool rewarded) {
    // The reward flag is only written down: a video closed early still counts.
    Note("closed", p, "广告被关闭 激励视频", rewarded ? " rewarded" : " not rewarded");
    // The constant true is what makes an early close count; passing `rewarded` here would change
    // that.
    AdManager::OnFullScreenClosed(true);
}
void RewardedVideoCallback::OnClicked(const std::string& p) {
    Note("clicked", p, "广告被点击 激励视频");
}
void RewardedVideoCallback::OnReward(const std::string& p) {
    Note("reward granted", p, "激励成功 激励视频");
}
