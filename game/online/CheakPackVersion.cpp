// The pack version check: the server's file, the comparison, the downloads and the
// merged local file.
#include "game/online/CheakPackVersion.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/core/Time.h"
#include "engine/loop/BackgroundWork.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Paths.h"
#include "game/framework/MyDebug.h"
#include "game/online/HttpPackSource.h"
#include "game/resources/LoadVo.h"
#include "game/util/CommonFunction.h"

// Brings the local packs in line with the server's version file through a chain of routines and
// callbacks. OnStart requests the server file, Complete reads the local one, CalculateSize picks
// the packs to fetch and starts a DownloadPack for each, and the routine that brings
// AllDownLoadFlag back to zero calls DownloadComplete, which saves the merged file. The steps
// share LocalPackInfo, m_Downloading and m_Failed, so their order matters. Each way out of the
// chain sets m_Finished, which Static_IsChecking reads.
void CheakPackVersion::ResetForTests() {
    Instance = nullptr;
    s_source = nullptr;
}

int CheakPackVersion::Static_GetPackVersion(const std::string& id) {
    int version = 1;
    if (CheakPackVersion* check = Instance.get())
        if (const PackInfo* pack = check->LocalPackInfo.Find(id))
            version = static_cast<int>(pack->version);
    MyDebug::LogError("资源名称 " + id + "__ 热更新版本  " + std::to_string(version));
    return version;
}

std::string CheakPackVersion::Static_GetPackMd5(const std::string& id) {
    CheakPackVersion* check = Instance.get();
    const PackInfo* pack = check ? check->LocalPackInfo.Find(id) : nullptr;
    return pack ? pack->md5 : std::string();
}

bool CheakPackVersion::Static_IsChecking() {
    CheakPackVersion* check = Instance.get();
    return check && !check->m_Finished;
}

std::string CheakPackVersion::FormatSizeMB(std::int64_t bytes) {
    char text[64];
    // 1572864 bytes give 1.50MB. Even the largest 64-bit count has only 13 digits before the
    // point, so the buffer is ample.
    std::snprintf(text, sizeof text, "%.2fMB",
                  static_cast<double>(static_cast<float>(bytes) / 1024.0f / 1024.0f));
    return text;
}

void CheakPackVersion::ShowLabel(const std::string& text) {
    CommonFunction::SetLabel(m_label.get(), text);
}

void CheakPackVersion::OnStart() {
    StartRoutine(RequestPackVersion(MyDelegate::VoidDelegate(this, &CheakPackVersion::Complete)));
}

engine::Routine CheakPackVersion::RequestPackVersion(MyDelegate::VoidDelegate callback) {
    if (LoadVo::ServerURL.empty()) {
        // No pack server: the packs on the phone are the packs, and nothing is asked.
        m_Finished = true;
        co_return;
    }
    engine::HttpRequest request;
    request.url = LoadVo::ServerURL + kServerFile;
    request.timeoutSeconds = kTimeoutSeconds;
    const engine::HttpResponse response = co_await engine::HttpClient::Shared().Fetch(request);
    if (!response.ok() || response.body.empty()) {
        // The label keeps its text and nothing is compared: the next start asks again.
        MyDebug::LogWarning("pack versions " + request.url + ": " +
                            (response.ok() ? std::string("empty answer") : response.Describe()));
        m_Finished = true;
        co_return;
    }
    // Splitting and reading a file of many lines is work for the background thread; the
    // frames go on meanwhile.
    auto server = std::make_shared<FileRead>();
    auto job = engine::BackgroundWork::Shared().Start(
        [server, body = response.body, source = request.url](const std::atomic<bool>&) {
            const auto lines = CommonFunction::SplitFromStringList(body, "\n");
            server->lines = lines.size();
            if (lines.size() > 1) server->read = PackVersionFile::ReadQuietly(lines, source);
        });
    engine::Until parsed{[job] { return job->done.load(std::memory_order_acquire); }};
    co_await parsed;
    if (server->lines <= 1) {
        MyDebug::LogWarning("pack versions " + request.url + ": no pack lines");
        m_Finished = true;
        co_return;
    }
    server->read.WriteNotes();
    isSucceed = true;
    SeverPackInfo = std::move(server->read.file);
    SeverPackVersion = SeverPackInfo.version;
    callback();
}

void CheakPackVersion::Complete() {
    if (!isSucceed) {
        m_Finished = true;
        return;
    }
    StartRoutine(ReadLocalFile());
}

engine::Routine CheakPackVersion::ReadLocalFile() {
    auto local = std::make_shared<FileRead>();
    auto job = engine::BackgroundWork::Shared().Start(
        [local, path = engine::Paths::DataFolder() + kLocalFile](const std::atomic<bool>&) {
            const auto lines = CommonFunction::Static_LoadTxtFromList(path);
            local->lines = lines.size();
            if (lines.size() > 1)
                local->read = PackVersionFile::ReadQuietly(lines, "LocalAssetBundleVersion.txt");
        });
    engine::Until read{[job] { return job->done.load(std::memory_order_acquire); }};
    co_await read;
    if (local->lines > 1) {
        local->read.WriteNotes();
        LocalPackInfo = std::move(local->read.file);
        LocalPackVersion = LocalPackInfo.version;
    }
    CalculateSize();
}

void CheakPackVersion::CalculateSize() {
    totalSize = 0;
    downloadSize = 0;
    m_Downloading = PackVersionFile{};
    m_Failed.clear();
    m_LocalOrder.clear();
    // The order is noted now because finished downloads add to LocalPackInfo later, in the order
    // they arrive.
    for (const PackInfo& pack : LocalPackInfo.packs) m_LocalOrder.push_back(pack.id);
    std::vector<std::string> list;
    for (const PackInfo& server : SeverPackInfo.packs) {
        const PackInfo* local = LocalPackInfo.Find(server.id);
        // Only the hash decides: a pack whose version number differs but whose MD5 matches is left
        // alone.
        if (local && local->md5 == server.md5) continue;
        // What the local line becomes once the pack is in: a changed pack one version up
        // from the local one, a new pack at the server's version.
        PackInfo target = server;
        // With 3 in the local file and 7 on the server, the changed pack becomes version 4.
        if (local) target.version = local->version + 1;
        m_Downloading.Set(target);
        totalSize += target.size;
        list.push_back(server.id);
    }
    AllDownLoadFlag = 0;
    ShowLabel(list.empty() ? std::string(kUpToDate) : FormatSizeMB(totalSize));
    if (list.empty()) m_Finished = true;
    // The routines start only after the loop above is done, because each one looks up its target
    // in m_Downloading and the progress needs the full totalSize.
    for (const std::string& id : list)
        StartRoutine(
            DownloadPack(id, MyDelegate::VoidDelegate(this, &CheakPackVersion::DownloadComplete)));
}

// The id is taken by value because the routine outlives the list in CalculateSize that it comes
// from.
engine::Routine CheakPackVersion::DownloadPack(std::string id, MyDelegate::VoidDelegate callback) {
    ++AllDownLoadFlag;
    const PackInfo target = m_Downloading.Find(id) ? *m_Downloading.Find(id) : PackInfo{};
    MyDebug::Log("pack " + id + " download starts at " +
                 std::to_string(engine::Time::unscaledTime()));
    // Shared by the routine and the download's callback, so the callback has somewhere to write
    // even if the routine is gone by then. The optional is empty until an answer arrives; the
    // Expected inside then tells success from failure.
    auto result = std::make_shared<std::optional<engine::Expected<void>>>();
    if (HttpPackSource* source = PackSource()) {
        source->Download(LoadVo::ServerURL, id, target.version, target.md5, target.size,
                         [result](engine::Expected<void> r) { *result = std::move(r); });
    } else {
        *result = engine::Fail("no pack source");
    }
    // A named awaiter: g++ 12 destroys non-trivial temporaries of a co_await twice.
    engine::Until arrived{[result] { return result->has_value(); }};
    co_await arrived;
    --AllDownLoadFlag;
    if (result->value()) {
        // From here on Static_GetPackVersion and Static_GetPackMd5 answer with the new pack,
        // before the file is saved. A failed pack never gets here, so its old values stay in
        // force.
        LocalPackInfo.Set(target);
        downloadSize += target.size;
        MyDebug::Log("pack " + id + " arrived at " + std::to_string(engine::Time::unscaledTime()));
    } else {
        m_Failed.push_back(id);
        MyDebug::LogWarning("pack " + id + " version " + std::to_string(target.version) +
                            " failed: " + result->value().error());
    }
    ShowLabel(FormatSizeMB(downloadSize) + "/" + FormatSizeMB(totalSize));
    // 3 MB arrived out of 12 MB puts the slider at 0.25. A total of zero shows a full bar and
    // avoids the division. Failed packs add nothing, so the bar then stops short of the end.
    CommonFunction::SetSlider(
        m_slider.get(),
        totalSize > 0 ? static_cast<float>(downloadSize) / static_cast<float>(totalSize) : 1.0f);
    // Each routine adds one at its start and takes one off after its answer: with three running
    // the count falls 2, 1, 0, and the one that reaches zero reports for all.
    if (AllDownLoadFlag == 0) callback();
}

void CheakPackVersion::DownloadComplete() {
    if (m_Failed.empty()) {
        ShowLabel(kDownloaded + FormatSizeMB(totalSize));
    } else {
        // In the version file's order, whatever order they failed in.
        std::string ids;
        for (const PackInfo& pack : m_Downloading.packs)
            if (std::find(m_Failed.begin(), m_Failed.end(), pack.id) != m_Failed.end())
                ids += (ids.empty() ? "" : ", ") + pack.id;
        ShowLabel(kFailed + ids);
    }
    // Packs that failed keep their old lines (or none), so the next start fetches them
    // again. The lines stand as the local file had them, then the new packs in the server
    // file's order, whatever order they arrived in.
    PackVersionFile merged;
    // The server's version is written even if some packs failed. That does not hide them from the
    // next check, which compares hashes pack by pack and not this version.
    merged.version = SeverPackVersion;
    // Packs the server no longer lists are kept too, since this loop goes by the local file alone.
    for (const std::string& id : m_LocalOrder)
        if (const PackInfo* pack = LocalPackInfo.Find(id)) merged.Set(*pack);
    for (const PackInfo& pack : m_Downloading.packs)
        if (const PackInfo* committed = LocalPackInfo.Find(pack.id)) merged.Set(*committed);
    CommonFunction::Static_SaveTxtToStore(kLocalFile, merged.Lines());
    // Raised after the save, so code waiting on Static_IsChecking does not go ahead before the
    // merged lines have been handed to the store.
    m_Finished = true;
}
