// The pack version check and downloads against the development backend: the comparison,
// new and changed packs, the progress label and bar, failed, corrupted and hostile packs,
// broken version files and manifests, and the loader's pack mode fetching through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/online/CheakPackVersion.h"
#include "game/online/HttpPackSource.h"
#include "engine/loop/BackgroundWork.h"
#include "game/online/PackCache.h"
#include "game/online/PackVersionFile.h"
#include "tests/game/online/OnlineFixture.h"
#include "tools/devserver/PackBuilder.h"
#include "tools/pipeline/FileDigest.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using onlinetest::OnlineFixture;
using tools::PackBuilder;
using tools::PackFile;
using tools::PackLine;

// Binary mode keeps "\r\n" as it is on disk, so comparing a file before and after a check is byte
// for byte. A file that cannot be opened reads as an empty string.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Missing parent folders are created first, since opening an output stream does not create them.
// An existing file is replaced, not appended to.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// A test writes archives and a version file under root/packs, which the development backend
// serves, and may also write a local version file. It then runs a check and compares four
// outcomes: the label's texts, the rewritten local file, the pack cache and the requests the
// backend received. The root folder is numbered per test, so served packs do not carry over.
class PackVersionTest : public OnlineFixture {
  protected:
    // A pack of text assets "TextAsset/<id>.txt" served as <root>/packs/<name>; its line
    // at `version` (MD5 and size of the archive unless given).
    PackLine MakePack(const std::string& name, const std::map<std::string, std::string>& texts,
                      unsigned version = 1, std::int64_t size = 0) {
        // The archive entries and the manifest's paths are built side by side so that the manifest
        // lists exactly the texts packed with it.
        std::vector<PackFile> files;
        std::vector<std::string> paths;
        for (const auto& [id, text] : texts) {
            files.push_back({"TextAsset/" + id + ".txt", text});
            paths.push_back("TextAsset/" + id + ".txt");
        }
        files.push_back({"manifest.json", PackBuilder::ManifestFor(name, paths)});
        return Serve(name, files, version, size);
    }
    // The archive has to be written before LineOf, which describes the file on disk. Serving a
    // name twice replaces the archive, while a line returned earlier keeps the old hash; tests use
    // this to make a changed pack. A size above 0 alters only the declared size, so a tiny archive
    // can stand for a megabyte.
    PackLine Serve(const std::string& name, const std::vector<PackFile>& files,
                   unsigned version = 1, std::int64_t size = 0) {
        EXPECT_TRUE(PackBuilder::WriteZip(root + "/packs/" + name, files));
        PackLine line = PackBuilder::LineOf(root, name, version).value();
        if (size > 0) line.size = size;
        return line;
    }
    void ServerFile(const std::string& first, const std::vector<PackLine>& packs,
                    const std::vector<std::string>& extra = {}) {
        std::string text = first;
        for (const PackLine& p : packs) text += "\n" + PackBuilder::FormatLine(p);
        // Extra lines go in exactly as given, without FormatLine, so a test can serve malformed or
        // hostile ones.
        for (const std::string& e : extra) text += "\n" + e;
        Write(root + "/packs/AssetBundleVersion.txt", text);
    }
    static fs::path LocalFile() {
        return engine::Paths::DataFolder() + "/LocalAssetBundleVersion.txt";
    }
    void LocalVersionFile(const std::string& first, const std::vector<PackLine>& packs) {
        std::string text = first;
        // Local lines are joined with CRLF and the served ones with a bare LF, so the checks read
        // both line endings.
        for (const PackLine& p : packs) text += "\r\n" + PackBuilder::FormatLine(p);
        Write(LocalFile(), text);
    }
    // The local file's lines after the check (CRLF as the game writes them).
    static std::vector<std::string> LocalLines() {
        std::vector<std::string> lines;
        std::stringstream s(Read(LocalFile()));
        for (std::string l; std::getline(s, l);) {
            // The carriage return is dropped so that a line can be compared directly with
            // FormatLine's output.
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
        }
        return lines;
    }
    // Puts a check on a screen with a label and a bar; it starts on the next frame.
    void RunCheckAsync() {
        labels.clear();
        bars.clear();
        engine::GameObject* screen =
            engine::GameObject::Create<engine::RectTransform>("PackScreen");
        label = engine::GameObject::Create<engine::RectTransform>("Label", &screen->transform())
                    ->AddComponent<engine::Text>();
        // This placeholder shows whether the check has written to the label at all: a run that
        // changes nothing leaves it standing.
        label->SetText("content text");
        bar = engine::GameObject::Create<engine::RectTransform>("Bar", &screen->transform())
                  ->AddComponent<engine::Slider>();
        check = screen->AddComponent<CheakPackVersion>();
        // The label and the bar are assigned before any frame is stepped, so they are in place
        // when the check starts.
        check->m_label = label;
        check->m_slider = bar;
    }
    // Runs a check until it has ended and returns every text the label showed, in order.
    std::vector<std::string> RunCheck() {
        RunCheckAsync();
        // The condition runs before each frame, so the first text recorded is the placeholder. A
        // text is stored only when it differs from the last one, with the bar's value at that
        // moment, which keeps labels and bars the same length. Recording comes before m_Finished
        // is returned, so the closing text is caught too. A text replaced within the same frame is
        // not seen. The result of StepUntil is dropped, so a check that outlasts 20 seconds shows
        // up in the caller's expectations.
        StepUntil(
            [&] {
                if (labels.empty() || labels.back() != label->text()) {
                    labels.push_back(label->text());
                    bars.push_back(bar->value());
                }
                return check->m_Finished;
            },
            20000ms);
        return labels;
    }
    // Counts what reached the backend, including requests it answered with an error.
    std::size_t PackRequests(const std::string& name) {
        return server->ReceivedAt("/packs/" + name).size();
    }

    CheakPackVersion* check = nullptr;
    engine::Text* label = nullptr;
    engine::Slider* bar = nullptr;
    std::vector<std::string> labels;
    std::vector<float> bars;
};

// A megabyte here is 1048576 bytes, so 1572864 / 1048576 gives 1.50.
TEST_F(PackVersionTest, SizesReadAsMegabytes) {
    EXPECT_EQ(CheakPackVersion::FormatSizeMB(1048576), "1.00MB");
    EXPECT_EQ(CheakPackVersion::FormatSizeMB(1572864), "1.50MB");
    EXPECT_EQ(CheakPackVersion::FormatSizeMB(0), "0.00MB");
    EXPECT_EQ(CheakPackVersion::Static_GetPackVersion("none"), 1);  // no component
}

TEST_F(PackVersionTest, EqualHashesDownloadNothingAndLeaveTheLocalFileAlone) {
    const PackLine ui = MakePack("ui", {{"Title", "hello"}}, 3);
    // The two first lines differ on purpose: with equal pack hashes, a newer server version alone
    // must not cause the local file to be rewritten.
    ServerFile("{{version = server-2}}", {ui});
    LocalVersionFile("{{version = local-1}}", {ui});
    const std::string before = Read(LocalFile());
    EXPECT_EQ(RunCheck().back(), CheakPackVersion::kUpToDate);
    EXPECT_EQ(PackRequests("ui"), 0u);
    EXPECT_EQ(Read(LocalFile()), before);
    EXPECT_EQ(CheakPackVersion::Static_GetPackVersion("ui"), 3);
    EXPECT_EQ(CheakPackVersion::Static_GetPackVersion("other"), 1);
}

TEST_F(PackVersionTest, AChangedPackGoesUpOneVersionAndANewOneKeepsTheServers) {
    // The order matters: this archive is overwritten by the next call, and only its line, with the
    // old hash and version 3, lives on in the local file.
    const PackLine oldUi = MakePack("ui", {{"Title", "old"}}, 3);
    const PackLine ui = MakePack("ui", {{"Title", "new"}}, 9);  // the server's number is not used
    const PackLine fx = MakePack("fx", {{"Spark", "spark"}}, 7);
    ServerFile("{{version = server-2}}", {ui, fx});
    LocalVersionFile("{{version = local-1}}", {oldUi});
    RunCheck();
    EXPECT_EQ(label->text(), std::string(CheakPackVersion::kDownloaded) +
                                 CheakPackVersion::FormatSizeMB(ui.size + fx.size));
    // The expected line takes hash and size from the server but its version from the local file: 3
    // + 1 = 4, not the server's 9. The pack without a local line keeps the server's 7.
    PackLine ui4 = ui, fx7 = fx;
    ui4.version = 4;
    EXPECT_EQ(LocalLines(),
              (std::vector<std::string>{"{{version = server-2}}", PackBuilder::FormatLine(ui4),
                                        PackBuilder::FormatLine(fx7)}));
    EXPECT_TRUE(PackCache::Has("ui", 4, ui.md5));
    EXPECT_TRUE(PackCache::Has("fx", 7, fx.md5));
    EXPECT_EQ(CheakPackVersion::Static_GetPackVersion("ui"), 4);
    EXPECT_EQ(PackRequests("ui"), 1u);
    EXPECT_EQ(PackRequests("fx"), 1u);
}

TEST_F(PackVersionTest, TheLabelAndTheBarFollowEachArrival) {
    // The declared sizes add up to 1048576 + 524288 = 1572864 bytes, shown as 1.50MB. Delaying the
    // small pack fixes the order of arrival, so the middle text is always 1.00MB of 1.50MB.
    const PackLine big = MakePack("big", {{"A", "a"}}, 1, 1048576);
    const PackLine small = MakePack("small", {{"B", "b"}}, 1, 524288);
    server->Rule("/packs/small", {{"delayMs", 500}});  // the usual answer, late
    ServerFile("{{version = 2}}", {big, small});
    const auto shown = RunCheck();
    // The last arrival's "1.50MB/1.50MB" gives way to the end text in the same frame.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"content text", "1.50MB", "1.00MB/1.50MB",
                                        std::string(CheakPackVersion::kDownloaded) + "1.50MB"}));
    // Index 2 belongs to the text "1.00MB/1.50MB", where the bar should stand at about 0.667.
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_NEAR(bars[2], 1048576.0f / 1572864.0f, 1e-5f);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
}

TEST_F(PackVersionTest, AFailedDownloadIsNotCountedAndTheNextStartTriesAgain) {
    const PackLine oldUi = MakePack("ui", {{"Title", "old"}}, 3);
    const PackLine ui = MakePack("ui", {{"Title", "new"}});
    const PackLine fx = MakePack("fx", {{"Spark", "spark"}}, 7);
    ServerFile("{{version = server-2}}", {ui, fx});
    LocalVersionFile("{{version = local-1}}", {oldUi});
    // The rule is not lifted before the second run, which expects the same pack to arrive, so the
    // error has to apply to one request only.
    server->Rule("/packs/ui", {{"status", 500}});
    RunCheck();
    EXPECT_EQ(label->text(), std::string(CheakPackVersion::kFailed) + "ui");
    // The failed pack keeps its old line; the one that arrived is written.
    EXPECT_EQ(LocalLines(),
              (std::vector<std::string>{"{{version = server-2}}", PackBuilder::FormatLine(oldUi),
                                        PackBuilder::FormatLine(fx)}));
    EXPECT_FALSE(PackCache::Has("ui", 4));
    EXPECT_EQ(CheakPackVersion::Static_GetPackVersion("ui"), 3);

    // The next start compares against the old line and fetches it again.
    app->scene().Destroy(&check->gameObject());
    // A frame passes between destroying the first check and creating the second, so that the old
    // one is gone when the new one starts.
    app->Step();
    RunCheck();
    EXPECT_EQ(label->text(),
              std::string(CheakPackVersion::kDownloaded) + CheakPackVersion::FormatSizeMB(ui.size));
    PackLine ui4 = ui;
    ui4.version = 4;
    EXPECT_EQ(LocalLines()[1], PackBuilder::FormatLine(ui4));
    // The two requests for ui are the failed one and the retry. The first run already recorded fx
    // with the server's hash, so the second does not ask for it again.
    EXPECT_EQ(PackRequests("ui"), 2u);
    EXPECT_EQ(PackRequests("fx"), 1u);
}

TEST_F(PackVersionTest, APackThatIsNotWhatTheVersionFileSaysIsDiscarded) {
    // Each pack gets one step further than the one before: "a" fails on its hash, "b" matches its
    // hash but is no archive, and "c" is a sound archive whose manifest names another pack.
    PackLine wrongHash = MakePack("a", {{"A", "a"}});
    wrongHash.md5 = tools::FileDigest::Md5("something else");
    Write(root + "/packs/b", "this is not a zip archive");
    const PackLine notZip = PackBuilder::LineOf(root, "b", 1).value();
    const PackLine otherName = Serve("c", {{"manifest.json", PackBuilder::ManifestFor("d", {})}});
    ServerFile("{{version = 2}}", {wrongHash, notZip, otherName});
    engine::Log::Capture log;
    RunCheck();
    EXPECT_EQ(label->text(), std::string(CheakPackVersion::kFailed) + "a, b, c");
    EXPECT_TRUE(log.Contains("differs from the version file's"));
    EXPECT_TRUE(log.Contains("not a readable zip archive"));
    EXPECT_TRUE(log.Contains("manifest.json names the pack \"d\""));
    for (const char* name : {"a", "b", "c"}) {
        EXPECT_FALSE(PackCache::Has(name, 1)) << name;
        EXPECT_EQ(CheakPackVersion::Static_GetPackVersion(name), 1) << name;
    }
    // None of the three had a local line before, so only the server's first line is written.
    EXPECT_EQ(LocalLines(), std::vector<std::string>{"{{version = 2}}"});
    // Nothing half-made is left in the cache.
    for (const auto& e : fs::recursive_directory_iterator(PackCache::Root()))
        EXPECT_TRUE(e.is_directory()) << e.path();
}

TEST_F(PackVersionTest, PackIdsAndEntriesThatWouldLeaveTheDataFolderAreRefused) {
    const PackLine good = MakePack("good", {{"G", "g"}});
    // The hostile lines borrow a valid hash, leaving the id as the only reason to refuse them.
    const std::string md5 = good.md5;
    const std::vector<std::string> hostile = {
        "{{id = ../evil},{md5 = " + md5 + "},{size = 10},{version = 1}}",
        "{{id = a/b},{md5 = " + md5 + "},{size = 10},{version = 1}}",
        "{{id = /abs},{md5 = " + md5 + "},{size = 10},{version = 1}}",
        "{{id = ..},{md5 = " + md5 + "},{size = 10},{version = 1}}",
        "{{id = a\\b},{md5 = " + md5 + "},{size = 10},{version = 1}}",
    };
    // Archives whose entries, or whose manifest, point outside the pack's folder. The
    // absolute entry names a file in this test's own data folder, so a regression writes
    // nowhere else.
    const std::string absolute = engine::Paths::DataFolder() + "/absolute-outside.txt";
    // This entry climbs two folders. Depending on how deep a pack is unpacked, that ends in the
    // data folder or in the cache root, which is why both are searched for outside.txt below.
    const PackLine slip = Serve("slip", {{"manifest.json", PackBuilder::ManifestFor("slip", {})},
                                         {"../../outside.txt", "escaped"}});
    const PackLine rooted =
        Serve("rooted",
              {{"manifest.json", PackBuilder::ManifestFor("rooted", {})}, {absolute, "escaped"}});
    const PackLine listed = Serve(
        "listed",
        {{"manifest.json",
          R"({"name": "listed", "items": [{"id": "x", "type": "TextAsset", "loadPath": "../../x"}]})"}});
    ServerFile("{{version = 2}}", {good, slip, rooted, listed}, hostile);
    engine::Log::Capture log;
    RunCheck();
    EXPECT_EQ(log.Count("is not a plain name"), hostile.size());
    // The five hostile ids are dropped while the version file is read, so they are not listed as
    // failed. The other three have plain names, are downloaded, and fail on their contents.
    EXPECT_EQ(label->text(), std::string(CheakPackVersion::kFailed) + "slip, rooted, listed");
    EXPECT_TRUE(PackCache::Has("good", 1, md5));
    // Only the good names were ever asked for.
    for (const auto& r : server->Received()) {
        const std::string path = r["path"];
        EXPECT_TRUE(path == "/packs/AssetBundleVersion.txt" || path == "/packs/good" ||
                    path == "/packs/slip" || path == "/packs/rooted" || path == "/packs/listed")
            << path;
    }
    EXPECT_FALSE(fs::exists(engine::Paths::DataFolder() + "/outside.txt"));
    EXPECT_FALSE(fs::exists(PackCache::Root() + "/outside.txt"));
    EXPECT_FALSE(fs::exists(absolute));
    // The source refuses such names from anyone.
    std::optional<engine::Expected<void>> direct;
    // Calling the source directly bypasses the version file's own id check. The answer is required
    // after a single frame, with no wait for the network. The callback writes to a local variable,
    // so it must not run after the test has returned.
    OnlineServices::Packs().Download(server->url() + "packs/", "../evil", 1, md5, 10,
                                     [&](engine::Expected<void> r) { direct = r; });
    app->Step();
    ASSERT_TRUE(direct.has_value());
    EXPECT_FALSE(direct->has_value());
}

TEST_F(PackVersionTest, BrokenVersionLinesCostOnlyThemselves) {
    const PackLine good = MakePack("good", {{"G", "g"}});
    const PackLine good2 = MakePack("good2", {{"H", "h"}});
    // Three of the extra lines are broken: one has no pairs, one has no id and one has a hash that
    // is too short. The empty line is skipped without a message, and the unreadable size does not
    // reject its pack.
    ServerFile("{{version = 2}}", {good},
               {"garbage without pairs", "{{md5 = " + good.md5 + "},{size = 1}}",
                "{{id = short},{md5 = abc}}", "",
                "{{id = good2},{md5 = " + good2.md5 + "},{size = x},{version = 1}}"});
    engine::Log::Capture log;
    RunCheck();
    EXPECT_EQ(log.Count("version file "), 3u);  // the three broken lines, one each
    EXPECT_TRUE(PackCache::Has("good", 1));
    EXPECT_TRUE(PackCache::Has("good2", 1));
    // An unreadable size counts as 0 bytes, as the format says.
    const auto lines = LocalLines();
    // The three lines are the version line, good and good2.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "{{id = good2},{md5 = " + good2.md5 + "},{size = 0},{version = 1}}");
}

TEST_F(PackVersionTest, AVersionFileThatCannotBeReadChangesNothing) {
    const PackLine ui = MakePack("ui", {{"Title", "hello"}});
    LocalVersionFile("{{version = local-1}}", {ui});
    const std::string before = Read(LocalFile());
    // A version line with no pack lines after it counts as unreadable too, so a cut-off answer
    // cannot pass for an empty pack list.
    const struct {
        const char* name;
        nlohmann::json rule;
    } cases[] = {
        {"10 MB", {{"status", 200}, {"bodyBytes", 10 << 20}}},
        {"one line", {{"status", 200}, {"body", "{{version = 3}}"}}},
        {"empty", {{"status", 200}, {"body", ""}}},
        {"an error status", {{"status", 404}, {"body", "no"}}},
    };
    for (const auto& c : cases) {
        server->Rule("/packs/AssetBundleVersion.txt", c.rule);
        engine::Log::Capture log;
        const auto shown = RunCheck();
        // The placeholder is the only text recorded: the failure goes to the log, once per case,
        // and not to the label.
        EXPECT_EQ(shown, std::vector<std::string>{"content text"}) << c.name;
        EXPECT_EQ(log.Count("pack versions "), 1u) << c.name;
        EXPECT_EQ(Read(LocalFile()), before) << c.name;
        app->scene().Destroy(&check->gameObject());
        app->Step();
    }
}

TEST_F(PackVersionTest, ManifestsThatAreNotWhatTheyShouldBeRefuseTheirPack) {
    // The faults differ: JSON that breaks off, items given as an object instead of a list, a name
    // that is a number, and an item type that is not accepted.
    const std::vector<std::pair<std::string, std::string>> manifests = {
        {"truncated", R"({"name": "truncated", "items": [{"id": "x")"},
        {"wrongtype", R"({"name": "wrongtype", "items": {"id": "x"}})"},
        {"badname", R"({"name": 5})"},
        {"badkind",
         R"({"name": "badkind", "items": [{"id": "x", "type": "Shader", "loadPath": "x"}]})"},
    };
    // Serve takes each line's hash from the finished archive, so these packs pass the hash
    // comparison and can only be refused because of their manifests.
    std::vector<PackLine> lines;
    for (const auto& [name, text] : manifests)
        lines.push_back(Serve(name, {{"manifest.json", text}}));
    ServerFile("{{version = 2}}", lines);
    engine::Log::Capture log;
    RunCheck();
    EXPECT_EQ(label->text(),
              std::string(CheakPackVersion::kFailed) + "truncated, wrongtype, badname, badkind");
    EXPECT_EQ(log.Count("manifest.json: "), 4u);
    EXPECT_TRUE(log.Contains("not JSON"));
}

TEST_F(PackVersionTest, ThePackModeLoaderFetchesThroughTheCheckedCache) {
    const PackLine texts = MakePack("texts", {{"Greeting", "hello from a pack"}}, 2);
    const PackLine manifest =
        Serve(ConfigManager::kManifestName,
              {{"manifest.json", R"({"name": "StoneRidgePacks", "packs": {"texts": []}})"}});
    ServerFile("{{version = 2}}", {texts, manifest});
    // The catalogue in pack mode: one text in the pack "texts".
    ConfigManager::Instance().ResourcesTxt.Clear();
    // The catalogue names a server of its own at port 9, yet the backend chosen in SetUp has to
    // win. The size, 17, is the length in bytes of the text in the pack.
    ConfigManager::Instance().ParseResources(
        "{{LoadMode = Pack},{ServerURL = http://127.0.0.1:9/unused/}}\n"
        "{{type = TextAsset},{id = Greeting},{path = /TextAsset/Greeting.txt},{loadPath = "
        "TextAsset/Greeting},"
        "{size = 17},{version = 0},{AssetBundleName = texts},{atlas = }}");
    EXPECT_EQ(LoadVo::ServerURL, server->url() + "packs/");  // the backend's, not the catalogue's
    LoadManager::Add("greeting", "");
    // The start-up screen's check, and the loader's manifest request at the same moment:
    // the request waits for the check instead of fetching a pack nobody can vouch for.
    RunCheckAsync();
    engine::Component* host = Host("Loader")->AddComponent<engine::Component>();
    host->StartRoutine(ConfigManager::Instance().LoadABDependencies());
    // The dependency table fills only once the manifest pack has been loaded, so a non-empty table
    // marks the end of that request.
    ASSERT_TRUE(StepUntil([] { return !ConfigManager::Instance().ABDependencies.empty(); }));
    // This proves the order: the loader got its manifest only after the check had ended, although
    // both were started together.
    EXPECT_TRUE(check->m_Finished);
    // The asset is requested in lower case although the catalogue and the pack spell it
    // "Greeting", so the lookup must not depend on case.
    host->StartRoutine(
        LoadManager::Static_FindVo("greeting")->RequestPack("greeting", "", "texts"));
    ASSERT_TRUE(StepUntil([] { return !LoadManager::LoadString("greeting").empty(); }));
    EXPECT_EQ(LoadManager::LoadString("greeting"), "hello from a pack");
    // Each pack came over the network once: the loader took them from the cache.
    EXPECT_EQ(PackRequests("texts"), 1u);
    EXPECT_EQ(PackRequests(ConfigManager::kManifestName), 1u);
    // The fixture's TearDown resets the online services but not LoadVo, so its static state is
    // cleared here before other tests run.
    LoadVo::ResetForTests();
}

}  // namespace

namespace {

// Reading and unpacking happen on the background thread; holding it shows that frames go on
// while the version file waits to be read and while the arrived pack waits to be unpacked.
TEST_F(PackVersionTest, FramesGoOnWhileVersionFilesAreReadAndPacksUnpacked) {
    const PackLine oldUi = MakePack("ui", {{"Title", "old"}}, 3);
    const PackLine ui = MakePack("ui", {{"Title", "new"}});
    ServerFile("{{version = server-2}}", {ui});
    LocalVersionFile("{{version = local-1}}", {oldUi});
    engine::BackgroundWork& background = engine::BackgroundWork::Shared();

    background.Hold(true);
    RunCheckAsync();
    // Until the server's answer has been handed over.
    const auto answered = [&](const char* path) {
        return StepUntil([&] {
            return !server->ReceivedAt(path).empty() &&
                   engine::HttpClient::Shared().inFlight() == 0;
        });
    };
    ASSERT_TRUE(answered("/packs/AssetBundleVersion.txt"));
    const long long frames = engine::Time::frameCount();
    StepFor(0.3f);
    EXPECT_GT(engine::Time::frameCount(), frames + 10);
    EXPECT_FALSE(check->isSucceed) << "the server's file was read inside a frame";
    EXPECT_EQ(label->text(), "content text");

    background.Hold(false);
    ASSERT_TRUE(StepUntil([&] { return check->AllDownLoadFlag > 0; }));
    // The download's answer is handed over at a later frame's poll: held from here, its
    // unpacking cannot start.
    background.Hold(true);
    ASSERT_TRUE(answered("/packs/ui"));
    StepFor(0.3f);
    EXPECT_FALSE(PackCache::Has("ui", 4, ui.md5)) << "the pack was unpacked inside a frame";
    EXPECT_FALSE(check->m_Finished);
    EXPECT_EQ(label->text(), CheakPackVersion::FormatSizeMB(ui.size));

    background.Hold(false);
    ASSERT_TRUE(StepUntil([&] { return check->m_Finished; }));
    EXPECT_TRUE(PackCache::Has("ui", 4, ui.md5));
    EXPECT_EQ(label->text(),
              std::string(CheakPackVersion::kDownloaded) + CheakPackVersion::FormatSizeMB(ui.size));
}

// A file of many packs: every line read once, in file order, a repeated id replacing its
// earlier line in place, and the index following a list changed by hand.
TEST(PackVersionFileRead, ManyLinesReadInOrderWithRepeatsReplacedInPlace) {
    constexpr int kPacks = 40000;
    const auto md5 = [](int i) {
        char text[33];
        std::snprintf(text, sizeof text, "%032x", i);
        return std::string(text);
    };
    std::vector<std::string> lines{"{{version = big}}"};
    for (int i = 0; i < kPacks; ++i)
        lines.push_back("{{id = p" + std::to_string(i) + "},{md5 = " + md5(i) +
                        "},{size = " + std::to_string(i) + "},{version = 2}}\r");
    // Repeats of the first and of a middle pack, and one broken line.
    lines.push_back("{{id = p0},{md5 = " + md5(7) + "},{size = 5},{version = 9}}");
    lines.push_back("{{id = p20000},{md5 = " + md5(8) + "},{size = 6},{version = 3}}");
    lines.push_back("{{id = p1},{md5 = short}}");
    engine::Log::Capture log;
    PackVersionFile file = PackVersionFile::Parse(lines, "big.txt");
    EXPECT_EQ(log.Count("version file big.txt"), 1u);
    EXPECT_EQ(file.version, "{{version = big}}");
    ASSERT_EQ(file.packs.size(), static_cast<std::size_t>(kPacks));
    const struct {
        std::size_t at;
        const char* id;
        std::int64_t size;
        unsigned version;
    } cases[] = {{0, "p0", 5, 9},
                 {1, "p1", 1, 2},
                 {20000, "p20000", 6, 3},
                 {kPacks - 1, "p39999", 39999, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(file.packs[c.at].id, c.id);
        const PackInfo* found = file.Find(c.id);
        ASSERT_NE(found, nullptr) << c.id;
        EXPECT_EQ(found, &file.packs[c.at]) << c.id;
        EXPECT_EQ(found->size, c.size) << c.id;
        EXPECT_EQ(found->version, c.version) << c.id;
    }
    EXPECT_EQ(file.Find("p40000"), nullptr);

    // Changed by hand: an entry removed from the front, another appended.
    file.packs.erase(file.packs.begin());
    PackInfo added;
    added.id = "added";
    file.packs.push_back(added);
    EXPECT_EQ(file.Find("p0"), nullptr);
    ASSERT_NE(file.Find("p1"), nullptr);
    EXPECT_EQ(file.Find("p1"), &file.packs[0]);
    EXPECT_EQ(file.Find("added"), &file.packs.back());
    added.size = 77;
    file.Set(added);
    EXPECT_EQ(file.packs.size(), static_cast<std::size_t>(kPacks));
    EXPECT_EQ(file.packs.back().size, 77);
}

}  // namespace
