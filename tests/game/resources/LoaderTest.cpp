// The catalogue, the loader, folder completion, groups and automatic release, against a
// small resource root written by each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetLoader.h"
#include "engine/bt/TreeGraphs.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/GameRegistry.h"
#include "game/framework/MyDebug.h"
#include "game/resources/LoadManager.h"
#include "game/resources/ResourcesAutoRelease.h"

namespace fs = std::filesystem;

namespace {

// Drives the path from catalogue text to loaded objects. SetUp writes a few files into a temporary
// root and clears the static managers; a test then parses catalogue lines into ConfigManager,
// registers them with LoadManager, in bulk or through a folder, and looks them up by id. Parsing
// has to come before registering, since LoadManager takes its entries from ConfigManager. The last
// test leaves the fixture aside and runs the same steps over the catalogue the build wrote.
class Loader : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder;
        // remove_all then clears what an aborted run with the same id may have left.
        root = fs::temp_directory_path() / ("stoneridge-loader-" + std::to_string(::getpid()));
        fs::remove_all(root);
        Write("Sprite/Abc.png", Png());
        Write("DataAsset/Config/ConfigThing.json", R"({"a": 1})");
        // Cut off on purpose: the file exists and is registered, but parsing it has to fail.
        Write("DataAsset/Broken.json", R"({"a": )");
        Write("TextAsset/Note.txt", "hello");
        Write("Prefabs/Thing.json", R"({"name": "Thing", "children": [{"name": "Child"}]})");
        engine::AssetLoader::SetRoots({root.string()});
        ConfigManager::Dispose();
        LoadManager::Dispose();
        LoadVo::ResetForTests();
        // The instance counts are static and would otherwise carry over from an earlier test.
        ResourcesAutoRelease::m_dicInfo.clear();
    }
    void TearDown() override {
        ConfigManager::Dispose();
        LoadManager::Dispose();
        LoadVo::ResetForTests();
        fs::remove_all(root);
    }
    // Creates missing parent folders, so a test can name a nested path directly. Binary mode keeps
    // the PNG and WAV bytes as they are on platforms that translate line ends.
    void Write(const std::string& rel, const std::string& content) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << content;
    }
    static std::string Png() {
        // A 1x1 white PNG.
        static const unsigned char kPng[] = {
            0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
            0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00,
            0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xff, 0xff, 0xff, 0x7f, 0x00, 0x09,
            0xfb, 0x03, 0xfd, 0xe3, 0x55, 0xf2, 0x9c, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42,
            0x60, 0x82};
        // The length is passed because the data contains zero bytes, at which a string built from
        // the pointer alone would end.
        return std::string(reinterpret_cast<const char*>(kPng), sizeof kPng);
    }
    // Builds one complete entry. Line("Abc", "Sprite", "Sprite/Abc") gives type Sprite, id Abc,
    // path /Sprite/Abc and loadPath Sprite/Abc, in bundle Misc. The path gets no file extension,
    // so the audio test writes its own lines.
    static std::string Line(const std::string& id, const std::string& type, const std::string& loadPath,
                            const std::string& bundle = "Misc") {
        return "{{type = " + type + "},{id = " + id + "},{path = /" + loadPath + "},{loadPath = " + loadPath +
               "},{size = 1},{version = 0},{AssetBundleName = " + bundle + "},{atlas = }}";
    }
    // Parses the settings line, six complete entries, one without an id and one (Partial) that
    // lacks required keys. Ghost is complete but has no file. The closing carriage return must not
    // end up in the last entry. Nothing is registered yet: that takes AddAllAsset or
    // AddFolderCallBack.
    void Catalogue(const std::string& settings = "{{LoadMode = Resources}}") {
        ConfigManager::Instance().ParseResources(settings + "\n" + Line("Abc", "Sprite", "Sprite/Abc") + "\n" +
                                                 Line("ConfigThing", "DataAsset", "DataAsset/Config/ConfigThing") +
                                                 "\n" + Line("Broken", "DataAsset", "DataAsset/Broken") + "\n" +
                                                 Line("Note", "TextAsset", "TextAsset/Note") + "\n" +
                                                 Line("Thing", "Prefabs", "Prefabs/Thing") + "\n" +
                                                 Line("Ghost", "Sprite", "Sprite/Ghost") + "\n" +
                                                 "{{type = Sprite},{loadPath = Sprite/NoId}}\n" +
                                                 "{{id = Partial},{type = Sprite}}\r");
        // Folders list ids separated by commas. Abinside_Sprite includes ghost on purpose, so
        // folder completion is also tried with an id whose file is missing.
        ConfigManager::Instance().ParseResourcesFolder(
            "{{id = Abinside_Sprite},{ItemName = abc,ghost}}\n{{id = Abinside_Misc},{ItemName = note}}\n"
            "{{id = Abinside_Empty},{ItemName = }}");
    }
    fs::path root;
    engine::Application app{"Game"};
};

// Looks at ConfigManager alone; LoadManager takes no part.
TEST_F(Loader, CatalogueKeysAreLowerCaseAndLinesWithoutIdAreSkipped) {
    engine::Log::Capture capture;
    Catalogue("{{LoadMode = Resources},{ServerURL = http://packs.invalid/a = b/}}");
    EXPECT_EQ(capture.Count("no \"id\", skipped"), 1u);  // the malformed line, named with its number
    // The line without an id is the eighth of the text but the seventh after the settings, and the
    // log has to call it 7.
    EXPECT_TRUE(capture.Contains("line 7"));
    const auto keys = ConfigManager::Instance().GetAllResourcesFormName();
    // Keys come back in the order of the lines. Partial is kept here, as parsing asks for nothing
    // but an id; its missing keys matter when it is registered.
    EXPECT_EQ(keys, (std::vector<std::string>{"abc", "configthing", "broken", "note", "thing", "ghost", "partial"}));
    EXPECT_EQ(LoadVo::ServerURL, "http://packs.invalid/a = b/");  // everything after the first " = "
    EXPECT_EQ(LoadVo::loadMode, LoadMode::Resources);
    // The key is folded to lower case but the value keeps its written form.
    EXPECT_EQ(ConfigManager::Instance().GetResourcesTxtByName("abc").Get("id"), "Abc");
    // ConfigManager does not fold the name it is asked for, so a caller has to pass it in lower
    // case; LoadManager's lookups do fold it.
    EXPECT_TRUE(ConfigManager::Instance().GetResourcesTxtByName("Abc").empty());
    EXPECT_EQ(ConfigManager::Instance().GetResourcesFolderByName("Abinside_Sprite"),
              (std::vector<std::string>{"abc", "ghost"}));
    EXPECT_TRUE(ConfigManager::Instance().GetResourcesFolderByName("Abinside_Empty").empty());
    // An unknown folder and a known one without items both give an empty list, so the result does
    // not tell them apart.
    EXPECT_TRUE(ConfigManager::Instance().GetResourcesFolderByName("nope").empty());
}

// The capture starts before registration, because the complaint about Partial is logged while
// AddAllAsset runs.
TEST_F(Loader, RegistersEverythingAndLooksUpWithoutRegardToCase) {
    Catalogue();
    engine::Log::Capture capture;
    LoadManager::AddAllAsset();
    EXPECT_TRUE(LoadManager::IsRegistered("abc"));
    ASSERT_NE(LoadManager::LoadSprite("ABC"), nullptr);
    // Compares pointers: both spellings have to reach one shared sprite.
    EXPECT_EQ(LoadManager::LoadSprite("ABC"), LoadManager::LoadSprite("abc"));
    EXPECT_EQ(LoadManager::LoadSprite("abc")->pivot(), glm::vec2(0.0f));
    EXPECT_EQ(LoadManager::LoadString("NOTE"), "hello");
    // A missing text gives an empty string, which a caller cannot tell from an empty file.
    EXPECT_EQ(LoadManager::LoadString("missing"), "");
    EXPECT_NE(LoadManager::LoadScriptableObjec("configthing"), nullptr);
    // Bad content: one line naming the file, the lookup yields none, the game goes on.
    EXPECT_EQ(LoadManager::LoadScriptableObjec("broken"), nullptr);
    EXPECT_TRUE(capture.Contains("Broken.json"));
    // Registering does not look for the file, so its absence shows at the first lookup, and the id
    // stays registered afterwards.
    EXPECT_EQ(LoadManager::LoadSprite("ghost"), nullptr);  // registered without a file
    EXPECT_TRUE(LoadManager::IsRegistered("ghost"));
    EXPECT_FALSE(LoadManager::IsRegistered("partial"));  // its line lacks required keys
    EXPECT_TRUE(capture.Contains("\"partial\""));
}

// The engine's graph lookup knows nothing of the catalogue. InstallAssetResolvers routes it
// through LoadManager, which is why ENTRY finds Entry and gives the same object as LoadTreeGraph.
TEST_F(Loader, TreesFindGraphsByResourceIdThroughTheInstalledResolver) {
    Write("TreeGraph/Entry.json", R"({"nodes": [{"id": 1, "type": "Wait"}]})");
    ConfigManager::Instance().ParseResources("{{LoadMode = Resources}}\n" + Line("Entry", "TreeGraph", "TreeGraph/Entry"));
    LoadManager::AddAllAsset();
    GameRegistry::InstallAssetResolvers();
    auto graph = engine::bt::TreeGraphs::Find("ENTRY");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph, LoadManager::LoadTreeGraph("entry"));
    // Done inside the test because this fixture's TearDown leaves the resolvers alone. It also
    // brings back the default lookup, which takes the name as written.
    GameRegistry::RemoveAssetResolvers();
    EXPECT_EQ(engine::bt::TreeGraphs::Find("ENTRY"), nullptr) << "the default looks for TreeGraph/ENTRY";
}

// Clips are read by the audio engine from the catalogue's path (with its extension), one
// shared clip per id in any letter case; other kinds and missing files give none.
TEST_F(Loader, AudioClipsAreSharedByIdAndOnlyForTheAudioKind) {
    // A WAV of 2205 silent 16-bit mono samples at 22050 Hz: 0.1 s.
    std::string wav = "RIFF";
    // WAV numbers are stored low byte first. 22050 is 0x5622, so the bytes are 22 56 00 00
    // whatever the byte order of the machine.
    auto u32 = [&wav](std::uint32_t v) { for (int i = 0; i < 4; ++i) wav += char(v >> (8 * i)); };
    auto u16 = [&wav](std::uint16_t v) { wav += char(v), wav += char(v >> 8); };
    // The RIFF size counts what follows this field: 36 bytes of headers and 4410 bytes of samples
    // (2205 samples of 2 bytes), 4446 together.
    u32(36 + 4410);
    wav += "WAVEfmt ";
    // A format block of 16 bytes: PCM, one channel, 22050 samples a second, 22050 x 2 = 44100
    // bytes a second, 2 bytes per sample frame, 16 bits per sample.
    u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
    wav += "data";
    u32(4410);
    wav += std::string(4410, '\0');
    Write("Audio/Beep.wav", wav);
    ConfigManager::Instance().ParseResources(
        "{{LoadMode = Resources}}\n{{type = Audio},{id = Beep},{path = /Audio/Beep.wav},{loadPath = Audio/Beep},"
        "{size = 1},{version = 0},{AssetBundleName = Audio},{atlas = }}\n"
        "{{type = Audio},{id = Gone},{path = /Audio/Gone.wav},{loadPath = Audio/Gone},{size = 1},{version = 0},"
        "{AssetBundleName = Audio},{atlas = }}\n" +
        Line("Abc", "Sprite", "Sprite/Abc"));
    engine::Log::Capture capture;
    LoadManager::AddAllAsset();
    const auto clip = LoadManager::LoadAudioClip("BEEP");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip, LoadManager::LoadAudioClip("beep"));
    EXPECT_NEAR(clip->length(), 0.1f, 1e-4f);
    // Gone is registered by now although its file is missing; nothing may be logged until someone
    // asks for it.
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(LoadManager::LoadAudioClip("abc"), nullptr);      // a sprite
    EXPECT_EQ(LoadManager::LoadAudioClip("nothing"), nullptr);  // not in the catalogue
    EXPECT_EQ(LoadManager::LoadAudioClip("gone"), nullptr);     // no file
    EXPECT_TRUE(capture.Contains("Gone.wav"));
}

// Sprites and clips are shared, but a template lookup builds a new object tree on each call. An id
// of another kind and an unknown id both give null.
TEST_F(Loader, TemplatesGiveANewInstanceEachTime) {
    Catalogue();
    LoadManager::AddAllAsset();
    engine::GameObject* a = LoadManager::Load("THING");
    engine::GameObject* b = LoadManager::Load("thing");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a->transform().Find("Child"), nullptr);
    EXPECT_EQ(LoadManager::Load("abc"), nullptr);  // not a template
    EXPECT_EQ(LoadManager::Load("nothing"), nullptr);
}

// Unlike the lookups, Remove does not fold the key, so ABC removes nothing.
TEST_F(Loader, RemoveUsesTheExactKey) {
    Catalogue();
    LoadManager::AddAllAsset();
    LoadManager::Remove("ABC");
    EXPECT_TRUE(LoadManager::IsRegistered("abc"));
    LoadManager::Remove("abc");
    EXPECT_FALSE(LoadManager::IsRegistered("abc"));
    // A plain lookup does not register a removed id again, even though the catalogue still lists
    // it.
    EXPECT_EQ(LoadManager::LoadSprite("abc"), nullptr);
}

// AddAllAsset is not called here: the folder request has to register the ids itself. Ghost has no
// file, and that must not hold back the callback.
TEST_F(Loader, FolderCallbackRunsOnceEveryIdIsLoaded) {
    Catalogue();
    int calls = 0;
    LoadManager::AddFolderCallBack([&] { ++calls; }, {"Abinside_Sprite", "Abinside_Misc"});
    EXPECT_EQ(calls, 1);  // built-in loading is synchronous: called inside
    EXPECT_TRUE(LoadManager::IsRegistered("note"));
    // A finished request has to leave the list of waiting ones, or its callback could run again.
    EXPECT_TRUE(LoadManager::Instance().loadCompletes.empty());
    // Over ids that are all registered already: called at once.
    LoadManager::AddFolderCallBack([&] { ++calls; }, {"Abinside_Sprite"});
    EXPECT_EQ(calls, 2);
}

// The folder text names ids as the files write them; the loader keys them in lower case
// like the entries, so a folder of mixed-case ids completes.
TEST_F(Loader, FolderIdsInTheirWrittenCaseComplete) {
    Catalogue();
    // Adds a folder to those Catalogue already parsed. Abc and NOTE have to match the keys abc and
    // note; unfolded, they would count as missing from the catalogue and the callback would not
    // come.
    ConfigManager::Instance().ParseResourcesFolder("{{id = Abinside_Written},{ItemName = Abc,NOTE,Thing}}");
    engine::Log::Capture capture;
    int calls = 0;
    LoadManager::AddFolderCallBack([&] { ++calls; }, {"Abinside_Written"});
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(capture.Contains("not in the catalogue"));
    for (const char* key : {"abc", "note", "thing"}) EXPECT_TRUE(LoadManager::IsRegistered(key)) << key;
    EXPECT_TRUE(LoadManager::Instance().loadCompletes.empty());
}

// In pack mode AddAllAsset makes the ids known but reads no files. A lookup therefore gives null,
// even for Abc, whose file does exist under the root.
TEST_F(Loader, PackModeRegistersWithoutLoadingAndLogsEachId) {
    Catalogue("{{LoadMode = Pack},{ServerURL = http://127.0.0.1:1/}}");
    // The registration lines are switched log lines: on, whatever the build's default.
    MyDebug::SetSwitch([] { return true; });
    engine::Log::Capture capture;
    LoadManager::AddAllAsset();
    // The switch is static, so it is put back before the checks, where a fatal one could end the
    // test early.
    MyDebug::SetSwitch(nullptr);
    EXPECT_EQ(LoadVo::loadMode, LoadMode::Pack);
    EXPECT_TRUE(LoadManager::IsRegistered("abc"));
    EXPECT_EQ(LoadManager::LoadSprite("abc"), nullptr);
    EXPECT_TRUE(capture.Contains("协程热更新资源    =    abc"));
    EXPECT_TRUE(capture.Contains("协程热更新资源    =    thing"));
}

// Covers two ways of letting ids go: together by group, and by counting live instances.
TEST_F(Loader, GroupsAndAutoRelease) {
    Catalogue();
    // The null result does not mean the call did nothing: note is still registered under the
    // group, as the check below shows, and RemoveGroup has to take it away too.
    EXPECT_EQ(LoadManager::LoadGroup("note", LoadGroupType::LoginModule), nullptr);  // a text has no instance
    EXPECT_NE(LoadManager::LoadGroup("thing", LoadGroupType::LoginModule), nullptr);
    EXPECT_TRUE(LoadManager::IsRegistered("note"));
    LoadManager::RemoveGroup(LoadGroupType::LoginModule);
    EXPECT_FALSE(LoadManager::IsRegistered("note"));
    EXPECT_FALSE(LoadManager::IsRegistered("thing"));

    // Three marked instances: the id stays until the third is destroyed.
    std::vector<engine::GameObject*> instances;
    // Each call adds one to the count of thing. The destructions below take it from 3 to 2 to 1
    // with the id still registered, and then to 0, which removes it.
    for (int i = 0; i < 3; ++i) instances.push_back(LoadManager::LoadAutoRelease("thing"));
    EXPECT_EQ(ResourcesAutoRelease::Count("thing"), 3);
    // DestroyImmediate takes effect within the call, so the count can be checked without stepping
    // a frame.
    engine::DestroyImmediate(instances[0]);
    engine::DestroyImmediate(instances[1]);
    EXPECT_TRUE(LoadManager::IsRegistered("thing"));
    engine::DestroyImmediate(instances[2]);
    EXPECT_FALSE(LoadManager::IsRegistered("thing"));
    EXPECT_EQ(ResourcesAutoRelease::Count("thing"), 0);
    // The next request registers and loads it again.
    EXPECT_NE(LoadManager::LoadAutoRelease("thing"), nullptr);
    ResourcesAutoRelease::Static_RemoveInstance("never-counted");  // nothing happens
}

// Every folder of the catalogue the build wrote completes, and each of its ids loads.
TEST(ShippedCatalogue, EveryFolderCompletesThroughTheLoader) {
    // There is no fixture here, so the test does its own set-up and clean-up. RegisterAll comes
    // before the catalogue is read, as at start-up, so that templates find their component types.
    engine::Application app{"Game"};
    engine::AssetLoader::SetRoots({STONERIDGE_RESOURCE_ROOT, STONERIDGE_CATALOGUE_DIR});
    ConfigManager::Dispose();
    LoadManager::Dispose();
    LoadVo::ResetForTests();
    GameRegistry::RegisterAll();
    ConfigManager::Instance().InitConfigManager();
    const auto folders = ConfigManager::Instance().ResourcesFolderTxt.Keys();
    // Without this an empty catalogue would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_FALSE(folders.empty());
    engine::Log::Capture capture;
    for (const std::string& folder : folders) {
        int calls = 0;
        // The callback refers to a local of this pass of the loop, which works because built-in
        // loading calls it before AddFolderCallBack returns.
        LoadManager::AddFolderCallBack([&] { ++calls; }, {folder});
        EXPECT_EQ(calls, 1) << folder;
        const auto ids = ConfigManager::Instance().GetResourcesFolderByName(folder);
        EXPECT_FALSE(ids.empty()) << folder;
        // The id is looked up just as the folder text writes it.
        for (const std::string& id : ids) EXPECT_NE(LoadManager::Static_FindVo(id), nullptr) << folder << ": " << id;
    }
    EXPECT_EQ(capture.Count("not in the catalogue"), 0u);
    EXPECT_TRUE(LoadManager::Instance().loadCompletes.empty());
    GameRegistry::RemoveAssetResolvers();
    ConfigManager::Dispose();
    LoadManager::Dispose();
    engine::AssetLoader::SetRoots({});
}

}  // namespace
