// Pack downloads into the cache.
#include "game/online/HttpPackSource.h"

#include <filesystem>

#include "engine/loop/Application.h"
#include "engine/loop/BackgroundWork.h"
#include "engine/net/HttpClient.h"
#include "game/framework/MyDebug.h"
#include "game/online/LocalPack.h"
#include "game/online/PackCache.h"
#include "game/online/PackVersionFile.h"

// Poll runs once per frame from this hook, and finished installs, queued answers and parked
// fetches move on only there. The hook holds a weak flag beside the raw this, so it does nothing
// once alive_ is gone or cleared.
void HttpPackSource::AttachTo(engine::Application& app) {
    app.AddFrameHook(engine::FramePhase::AfterInput, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (auto a = alive.lock(); a && *a) Poll();
    });
}

void HttpPackSource::Poll() {
    if (!installing_.empty()) {
        // Finished jobs are moved out before any is answered, since a waiter may call back into
        // this object while installing_ is still being walked.
        std::vector<Installing> installed;
        std::erase_if(installing_, [&](Installing& i) {
            if (!i.job->done.load(std::memory_order_acquire)) return false;
            installed.push_back(std::move(i));
            return true;
        });
        for (Installing& i : installed) Finish(i.key, *i.result);
    }
    // The swap lets a call queue further calls without disturbing this loop; those run on the next
    // Poll. Calls queued by the Finish step above still run in this one.
    std::vector<std::function<void()>> due;
    due.swap(later_);
    for (auto& call : due) call();
    if (!parked_.empty() && !(versionCheckPending && versionCheckPending())) {
        std::vector<Parked> waiting;
        waiting.swap(parked_);
        for (Parked& p : waiting) {
            const std::string name = p.url.substr(p.url.rfind('/') + 1);
            // The version is asked for again, because the check that has just ended may have
            // changed it since the request was parked. The parked number serves only when
            // currentVersion is not set.
            Fetch(p.url, currentVersion ? currentVersion(name) : p.version, std::move(p.done));
        }
    }
}

void HttpPackSource::Fetch(const std::string& url, int version,
                           std::function<void(std::shared_ptr<ResourcePack>)> done) {
    // "packs/a/ui" splits into base "packs/a/" and name "ui"; a url without a slash is all name,
    // with an empty base.
    const std::size_t slash = url.rfind('/');
    const std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    const std::string base = slash == std::string::npos ? std::string() : url.substr(0, slash + 1);
    const unsigned v = version < 0 ? 0u : static_cast<unsigned>(version);
    auto open = [name, v, done] {
        auto pack = PackCache::Open(name, v);
        if (!pack) {
            MyDebug::LogWarning("resource pack " + name + ": " + pack.error());
            done(nullptr);
            return;
        }
        done(std::move(pack).value());
    };
    const std::string md5 = expectedMd5 ? expectedMd5(name) : std::string();
    // The cache is tried before parking, so a pack it already holds need not wait for the version
    // check. The answer goes through Later, so done does not run inside Fetch.
    if (PackCache::Has(name, v, md5)) {
        Later(open);
        return;
    }
    // While the check runs, a missing hash may still turn up, so the request waits in parked_ and
    // Poll sends it through Fetch again.
    if (md5.empty() && versionCheckPending && versionCheckPending()) {
        parked_.push_back({url, version, std::move(done)});
        return;
    }
    if (md5.empty()) {
        Later([name, done] {
            MyDebug::LogWarning("resource pack " + name +
                                " is in no version file read this run: not downloaded unchecked");
            done(nullptr);
        });
        return;
    }
    // Size 0 means unknown here, so only kMaxPackBytes limits the transfer. On success the pack is
    // opened from the cache, the same way as one that was already there.
    Download(base, name, v, md5, 0, [open, done, name](engine::Expected<void> ready) {
        if (!ready) {
            MyDebug::LogWarning("resource pack " + name + ": " + ready.error());
            done(nullptr);
            return;
        }
        open();
    });
}

void HttpPackSource::Download(const std::string& baseUrl, const std::string& name, unsigned version,
                              const std::string& md5, std::int64_t size, Done done) {
    // The name becomes part of a file path and of the url, so it is checked before either is
    // built.
    if (!PackCache::IsSafeName(name)) {
        Later([done, name] {
            done(engine::Fail("\"" + name.substr(0, 60) + "\" is not a plain pack name"));
        });
        return;
    }
    if (!PackVersionFile::IsMd5(md5)) {
        Later([done] { done(engine::Fail("no MD5 to check the pack against")); });
        return;
    }
    if (PackCache::Has(name, version, md5)) {
        Later([done] { done({}); });
        return;
    }
    // Requests for "ui" version 3 share the key "ui@3" and one transfer, which uses the url, hash
    // and size of the first. Another version has its own key and runs separately.
    const std::string key = name + "@" + std::to_string(version);
    auto [entry, first] = downloads_.try_emplace(key);
    entry->second.push_back(std::move(done));
    if (!first) return;  // the transfer under way answers every waiter

    const std::string file = PackCache::DownloadFile(name, version);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    engine::HttpRequest request;
    request.url = baseUrl + name;
    request.saveTo = file;
    request.timeoutSeconds = kTimeoutSeconds;
    request.maxResponseBytes =
        static_cast<std::size_t>(size > 0 ? std::min(size, kMaxPackBytes) : kMaxPackBytes);
    client_.Send(request, [this, alive = std::weak_ptr<bool>(alive_), key, file, name, version,
                           md5](const engine::HttpResponse& response) {
        // The answer can arrive after this object has gone, so the flag is checked before any
        // member is touched.
        if (auto a = alive.lock(); !a || !*a) return;
        if (!response.ok()) {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
            Finish(key, engine::Fail("download failed: " + response.Describe()));
            return;
        }
        // Hashing and unpacking a large pack takes seconds: the background thread does it,
        // and Poll hands the result over once it is done.
        auto result = std::make_shared<engine::Expected<void>>();
        // The job captures copies and the shared result but not this, so it doesn't depend on this
        // object's lifetime. The cache root is read here, before the job starts.
        auto job = engine::BackgroundWork::Shared().Start(
            [result, file, name, version, md5, root = PackCache::Root()](
                const std::atomic<bool>& stop) {
                *result = PackCache::Install(file, name, version, md5, root, &stop);
            });
        // The key stays in downloads_ until Poll calls Finish, so requests made during unpacking
        // also join the waiters.
        installing_.push_back({key, std::move(job), std::move(result)});
    });
}

void HttpPackSource::Finish(const std::string& key, const engine::Expected<void>& result) {
    // The waiters are taken out and the key erased before any is called, so one that asks for the
    // same pack again starts a new transfer instead of joining a finished one.
    std::vector<Done> waiters = std::move(downloads_[key]);
    downloads_.erase(key);
    for (Done& w : waiters) w(result);
}
