// CheakPackVersion: keeps the resource packs on the phone up to date with the server. A
// component of a start-up screen with a progress bar and a label: it reads the server's
// version file, compares it with the phone's, downloads every pack that is new or changed
// (all at once), shows the progress, and writes the merged version file back. A pack
// counts as downloaded only once it arrived whole with the hash the server's file gives;
// one that failed keeps its old line, so its version is not raised and the next start
// tries it again, and the label says which failed. The loader's pack mode asks it for a
// pack's current version (Static_GetPackVersion), which the pack cache is keyed by. Both
// version files are read, and every pack unpacked and checked, on the background thread:
// a frame never waits on them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/MyBehaviour.h"
#include "game/framework/MyDelegate.h"
#include "game/online/PackVersionFile.h"

class HttpPackSource;

class CheakPackVersion : public MyBehaviour {
  public:
    static constexpr const char* kServerFile = "AssetBundleVersion.txt";
    static constexpr const char* kLocalFile = "/LocalAssetBundleVersion.txt";
    static constexpr const char* kUpToDate = "最新资源    (✪ω✪)Y";
    static constexpr const char* kDownloaded = "资源下载完毕    (✪ω✪)Y__";
    // Followed by the ids of the packs that failed, separated by ", ".
    static constexpr const char* kFailed = "资源下载失败    (⊙︿⊙)  ";
    static constexpr float kTimeoutSeconds = 10.0f;

    static inline engine::Ref<CheakPackVersion> Instance;

    engine::Ref<engine::Slider> m_slider;
    engine::Ref<engine::Text> m_label;

    bool isSucceed = false;
    std::string SeverPackVersion, LocalPackVersion;
    PackVersionFile SeverPackInfo, LocalPackInfo;
    int AllDownLoadFlag = 0;
    std::int64_t totalSize = 0, downloadSize = 0;
    // The packs being downloaded, as their local lines will read once they arrived.
    PackVersionFile m_Downloading;
    std::vector<std::string> m_Failed;
    std::vector<std::string> m_LocalOrder;  // the local file's packs when the check began

    // The local version of a pack; 1 without a component or when the local file lacks it.
    static int Static_GetPackVersion(const std::string& id);
    // The local file's MD5 of a pack, or "" (what the pack source checks loads against).
    static std::string Static_GetPackMd5(const std::string& id);
    // True from the component's creation until its check has ended (up to date, every
    // download arrived or failed, or no server file).
    static bool Static_IsChecking();
    bool m_Finished = false;

    engine::Routine RequestPackVersion(MyDelegate::VoidDelegate callback);
    engine::Routine DownloadPack(std::string id, MyDelegate::VoidDelegate callback);
    // Reads the local file (off the main thread), then CalculateSize.
    void Complete();
    void CalculateSize();
    void DownloadComplete();

    // Bytes as megabytes with two decimals: 1048576 gives "1.00MB".
    static std::string FormatSizeMB(std::int64_t bytes);

    // Where packs are downloaded through (OnlineServices sets the HTTP source).
    static void SetPackSource(HttpPackSource* source) { s_source = source; }
    static HttpPackSource* PackSource() { return s_source; }

    static void ResetForTests();

  protected:
    void OnCreated() override { Instance = this; }
    void OnStart() override;

  private:
    // A version file read on the background thread: its line count and what it says.
    struct FileRead {
        std::size_t lines = 0;
        PackVersionFile::Quiet read;
    };
    engine::Routine ReadLocalFile();
    void ShowLabel(const std::string& text);
    static inline HttpPackSource* s_source = nullptr;
};
