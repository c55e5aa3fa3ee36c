// HttpPackSource: the loader's pack source over HTTP. A pack is fetched at the server's
// address followed by its name, saved into the pack cache (PackCache) after its MD5 was
// checked against the version file's, unpacked and handed over; a pack already cached at
// that version (and hash) is not downloaded again. Downloads of one pack and version
// share one transfer, and many packs download at once. A pack whose hash nobody knows
// (it is not in a version file read this run) is not downloaded: content is never used
// unchecked. A downloaded archive is checked and unpacked on the background thread, so a
// frame never waits on it. Every result arrives on the main thread from the frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Expected.h"
#include "engine/loop/BackgroundWork.h"
#include "game/resources/ResourcePack.h"

namespace engine {
class Application;
class HttpClient;
}  // namespace engine

class HttpPackSource : public ResourcePackSource {
  public:
    using Done = std::function<void(engine::Expected<void>)>;
    static constexpr float kTimeoutSeconds = 300.0f;
    static constexpr std::int64_t kMaxPackBytes = std::int64_t(512) << 20;

    explicit HttpPackSource(engine::HttpClient& client) : client_(client) {}

    // Delivers cached packs and early failures in the after-input phase of every frame.
    void AttachTo(engine::Application& app);
    void Poll();

    // The loader's fetch: `url` is the server's address followed by the pack's name.
    void Fetch(const std::string& url, int version,
               std::function<void(std::shared_ptr<ResourcePack>)> done) override;
    // Makes sure the pack is cached at `version` from an archive of `md5`, downloading
    // `baseUrl` + `name` if it is not. `size` (when above 0) caps the download.
    void Download(const std::string& baseUrl, const std::string& name, unsigned version,
                  const std::string& md5, std::int64_t size, Done done);

    // The version file's MD5 of a pack, or "" (CheakPackVersion installs its reader).
    std::function<std::string(const std::string& name)> expectedMd5;
    // True while the version check has not finished: a fetch whose hash is not known yet
    // waits for it instead of failing (the manifest pack is asked for at start-up).
    std::function<bool()> versionCheckPending;
    // The version a pack is cached at now; a waiting fetch asks again once the check is
    // over, since the check may have installed the pack at another version.
    std::function<int(const std::string& name)> currentVersion;

    std::size_t downloadsInFlight() const { return downloads_.size(); }
    // Downloads that arrived and wait for the background thread to check and unpack them.
    std::size_t installsPending() const { return installing_.size(); }

  private:
    void Later(std::function<void()> call) { later_.push_back(std::move(call)); }
    // Answers every waiter of a download.
    void Finish(const std::string& key, const engine::Expected<void>& result);

    engine::HttpClient& client_;
    std::map<std::string, std::vector<Done>> downloads_;  // "name@version" -> waiters
    std::vector<std::function<void()>> later_;
    struct Parked {
        std::string url;
        int version;
        std::function<void(std::shared_ptr<ResourcePack>)> done;
    };
    std::vector<Parked> parked_;
    struct Installing {
        std::string key;
        std::shared_ptr<const engine::BackgroundWork::Job> job;
        std::shared_ptr<engine::Expected<void>> result;
    };
    std::vector<Installing> installing_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
