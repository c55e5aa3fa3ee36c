// The interface language: the English text table covers every Chinese text the shipped
// templates and the level editor show, texts with numbers go through patterns and texts
// with a name through their start, the few English texts have their Chinese, the choice
// changes what every label shows without changing what the game set, and the first start
// takes the system's language and keeps it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include <cstdlib>
#include <optional>

#include "engine/platform/Device.h"
#include "engine/ui/Text.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace {

using frontendtest::FrontendFixture;
using LanguageTest = FrontendFixture;

// Counts a text as Chinese as soon as one byte is 0x80 or more. In UTF-8 every byte of a Chinese
// character is in that range, while ASCII stays below it.
bool HasNonAscii(const std::string& s) {
    // The bytes are read as unsigned char because plain char may be signed; a byte such as 0xE8
    // would then be negative and never reach 0x80.
    for (unsigned char c : s)
        if (c >= 0x80) return true;
    return false;
}

// Walks the whole template tree depth first and appends the text of each component of type "Text"
// to `out`. After taking a text it still descends into all values of the object, so children are
// found whatever key holds them. Repeated texts are kept, so they count again in the caller's
// total.
void CollectTexts(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        if (node.value("type", "") == "Text" && node.contains("fields") && node["fields"].contains("text"))
            out.push_back(node["fields"]["text"].get<std::string>());
        for (const auto& [key, value] : node.items()) CollectTexts(value, out);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectTexts(value, out);
    }
}

TEST_F(LanguageTest, EveryChineseTextOfTheShippedTemplatesHasItsEnglish) {
    TextTranslator* table = TextTranslator::Instance();
    ASSERT_NE(table, nullptr);
    // Counts the texts really compared; the floor at the end makes the test fail if the folders
    // hold next to nothing to check.
    std::size_t checked = 0;
    for (const char* folder : {"Prefabs", "FBX"})
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::filesystem::path(STONERIDGE_RESOURCE_ROOT) / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // With exceptions turned off, bad JSON comes back as a discarded value, so the
            // assertion below can name the file instead of the parse throwing.
            const auto json = nlohmann::json::parse(text.str(), nullptr, false, /*ignore_comments=*/true);
            ASSERT_FALSE(json.is_discarded()) << entry.path();
            std::vector<std::string> texts;
            CollectTexts(json, texts);
            for (const std::string& t : texts) {
                if (!HasNonAscii(t)) continue;
                ++checked;
                EXPECT_TRUE(table->Knows(t)) << entry.path().filename() << ": \"" << t << "\" has no English";
            }
        }
    EXPECT_GE(checked, 10u);
}

// English runs longer than Chinese: each translated text of a shipped template must still
// fit the one line its box holds (a box of two lines or more may wrap).
TEST_F(LanguageTest, EveryEnglishTextFitsItsBox) {
    // English has to be in force before the labels are measured, since the preferred sizes follow
    // the shown text and not the one the label holds.
    TextTranslator::Apply("en");
    std::size_t checked = 0;
    for (const std::string& key : ConfigManager::Instance().GetAllResourcesFormName()) {
        const auto entry = ConfigManager::Instance().GetResourcesTxtByName(key);
        if (entry.Get("type") != "Prefabs") continue;
        engine::GameObject* instance = LoadManager::Load(entry.Get("id"), LayerControl::LayerWindowUI.get());
        ASSERT_NE(instance, nullptr) << entry.Get("id");
        for (engine::Text* label : instance->GetComponentsInChildren<engine::Text>(true)) {
            // Tests the held text, which stays Chinese under English; the shown text is already
            // translated and would be passed over as ASCII.
            if (!HasNonAscii(label->text())) continue;
            auto* rect = dynamic_cast<engine::RectTransform*>(&label->transform());
            ASSERT_NE(rect, nullptr);
            const glm::vec2 box = rect->size();
            // With a preferred height of 30, a box 60 or more high is passed over, and one 59 high
            // must hold its text in width.
            if (box.y >= 2.0f * label->preferredHeight()) continue;
            ++checked;
            // One unit of slack: a box 200 wide accepts a text up to 201.
            EXPECT_LE(label->preferredWidth(), box.x + 1.0f)
                << entry.Get("id") << ": \"" << label->shownText() << "\" is wider than its box";
        }
        // Removed at once because no frame runs inside this loop to carry out a queued destroy,
        // and the instances would pile up under the window layer.
        engine::DestroyImmediate(instance);
    }
    EXPECT_GE(checked, 10u);
}

TEST_F(LanguageTest, TextsAndPatternsTranslateAndTheRestShowsAsWritten) {
    TextTranslator* table = TextTranslator::Instance();
    ASSERT_NE(table, nullptr);
    // A number pattern must match the whole text: "关卡12" becomes "Level 12", but "关卡x" has no
    // number and "关卡12级" has something left over, so both come back unchanged. "已保存" alone stays
    // too, as its translation needs the space and file name that follow.
    const std::pair<const char*, const char*> cases[] = {
        {"设置", "Settings"},      {"关卡12", "Level 12"},  {"关卡1", "Level 1"},   {"第146关", "Level 146"},
        {"关卡", "Level"},         {"关卡x", "关卡x"},      {"关卡12级", "关卡12级"}, {"金币不足", "Not enough gold"},
        {"没有的话", "没有的话"},  {"On", "On"},            {"", ""},
        {"已保存 content/Level3.asset", "Saved content/Level3.asset"},
        {"已另存为 Level147.asset", "Saved as Level147.asset"},
        {"不能试玩：这个关卡载入失败", "Cannot play: the level did not load"},
        {"不能试玩：no building", "Cannot play: no building"},
        {"已保存", "已保存"},
    };
    for (const auto& [zh, en] : cases) EXPECT_EQ(table->Translate(zh), en) << zh;
}

TEST_F(LanguageTest, TheChoiceChangesWhatLabelsShowNotWhatTheyHold) {
    engine::GameObject* object = app->scene().CreateObject("Label");
    auto* label = object->AddComponent<engine::Text>();
    label->SetText("设置");
    EXPECT_EQ(label->shownText(), "设置");
    // Measured before the switch, so that the later comparison shows the label dropped its Chinese
    // layout.
    const float chinese = label->preferredWidth();
    TextTranslator::Apply("en");
    EXPECT_EQ(label->text(), "设置");
    EXPECT_EQ(label->shownText(), "Settings");
    EXPECT_NE(label->preferredWidth(), chinese) << "laid out again in English";
    // A text set while English is already in force must be translated as well, not just those
    // present at the switch.
    label->SetText("关卡7");
    EXPECT_EQ(label->shownText(), "Level 7");
    TextTranslator::Apply("zh");
    EXPECT_EQ(label->shownText(), "关卡7");
    EXPECT_EQ(label->preferredWidth() > 0, true);
}

// The texts between double quotes of a source file, escapes kept as written.
static std::vector<std::string> StringLiterals(const std::string& code) {
    std::vector<std::string> texts;
    // The inner loop stops on the closing quote and the outer increment steps past it, so it is
    // not taken for the next opening one. Quoted include paths are returned too; the caller's
    // non-ASCII filter drops them.
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] != '"') continue;
        std::string text;
        for (++i; i < code.size() && code[i] != '"'; ++i) {
            // Copies the backslash here and the character after it below, so an escaped quote does
            // not end the text: "a\"b" yields one text, a\"b.
            if (code[i] == '\\' && i + 1 < code.size()) text += code[i++];
            text += code[i];
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

// The level editor writes its captions and status lines in code: each Chinese text of its
// files has an English (a status line through the start it begins with).
TEST_F(LanguageTest, EveryChineseTextOfTheLevelEditorHasItsEnglish) {
    TextTranslator* table = TextTranslator::Instance();
    ASSERT_NE(table, nullptr);
    // Climbs two folders from the resource root: a root of top/x/y leads to top/game/devtools. The
    // sources are read at run time, so they must be present where the test runs.
    const std::filesystem::path devtools =
        std::filesystem::path(STONERIDGE_RESOURCE_ROOT).parent_path().parent_path() / "game" / "devtools";
    std::size_t checked = 0;
    // A new editor file with Chinese texts is covered only once it is added to this list.
    for (const char* file : {"PanelLevelBtn.cpp", "PanelLevelBtnLayout.cpp", "ItemLoadLevelBtn.cpp"}) {
        std::ifstream in(devtools / file);
        ASSERT_TRUE(in) << (devtools / file);
        std::stringstream source;
        source << in.rdbuf();
        const std::string code = source.str();
        for (const std::string& text : StringLiterals(code)) {
            if (!HasNonAscii(text)) continue;
            ++checked;
            // A text the code completes ("已保存 " + file) is checked with something after it.
            EXPECT_TRUE(table->Knows(text) || table->Knows(text + "x")) << file << ": \"" << text << "\" has no English";
        }
    }
    EXPECT_GE(checked, 30u);
}

TEST_F(LanguageTest, TheSwitchesReadOnAndOffInEnglishAndInChinese) {
    engine::GameObject* object = app->scene().CreateObject("Label");
    auto* label = object->AddComponent<engine::Text>();
    const std::pair<const char*, const char*> cases[] = {{"On", "开"}, {"Off", "关"}};
    for (const auto& [english, chinese] : cases) {
        // The second text is set while English is still in force from the first pass, so setting
        // and switching are tried in both orders.
        label->SetText(english);
        TextTranslator::Apply("zh");
        EXPECT_EQ(label->shownText(), chinese);
        EXPECT_EQ(label->text(), english) << "what the game set stays";
        TextTranslator::Apply("en");
        EXPECT_EQ(label->shownText(), english);
    }
}

// The environment of the locale, set for one case and put back after it.
class LocaleScope {
  public:
    // A null argument unsets the variable, while "" sets it to an empty value; the cases below
    // need both.
    LocaleScope(const char* all, const char* messages, const char* lang) {
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }
    // Puts back each saved value and unsets the variables that did not exist before, so no case
    // leaks its locale into the next.
    ~LocaleScope() {
        for (const auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

  private:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string before the change, because setenv may invalidate
        // the pointer getenv returned.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(LanguageTest, TheFirstStartFollowsTheSystemLanguageAndTheChoiceIsKept) {
    const struct {
        const char *all, *messages, *lang;
        const char* system;  // what the platform layer reads
        const char* language;
    } cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", "zh", "zh"},
        {nullptr, nullptr, "zh_TW", "zh", "zh"},
        {nullptr, nullptr, "en_GB.UTF-8", "en", "en"},
        {nullptr, nullptr, "fr_FR.UTF-8", "fr", "en"},
        {nullptr, nullptr, nullptr, "", "en"},
        {nullptr, nullptr, "C", "", "en"},
        {nullptr, nullptr, "POSIX", "", "en"},
        {nullptr, "zh_CN.UTF-8", "en_US.UTF-8", "zh", "zh"},
        {"en_US.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", "en", "en"},
        {"", "", "zh_HK.UTF-8", "zh", "zh"},
    };
    // The rows fix the precedence: LC_ALL beats LC_MESSAGES, which beats LANG, and an empty value
    // counts as unset. Only a Chinese system gives Chinese; "fr" is read as "fr" but the game
    // starts in English, as it does for "C" or no locale.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("LC_ALL=") + (c.all ? c.all : "-") + " LC_MESSAGES=" +
                     (c.messages ? c.messages : "-") + " LANG=" + (c.lang ? c.lang : "-"));
        // Clears the stored choice before the restart; otherwise the language kept by the previous
        // row would win and this would not be a first start.
        LocalData::DeleteAll();
        Restart();
        {
            // Lives only in this block, so the real environment is back before the opposite locale
            // is set below.
            LocaleScope locale(c.all, c.messages, c.lang);
            EXPECT_EQ(engine::Device::systemLanguage(), c.system);
            AudioSettingComponents::Install();  // the first start
            EXPECT_EQ(Data::Instance().Language(), c.language);
        }
        // Kept: a later start under the other language keeps the first start's.
        LocaleScope other(nullptr, nullptr, std::string(c.language) == "zh" ? "en_US.UTF-8" : "zh_CN.UTF-8");
        // Restarts without clearing the stored data. The locale now names the other language, so
        // reading the system again would give a different answer and fail the check.
        Restart();
        AudioSettingComponents::Install();
        EXPECT_EQ(Data::Instance().Language(), c.language);
    }
    // The player's choice is kept the same way.
    LocaleScope chinese(nullptr, nullptr, "zh_CN.UTF-8");
    Data::Instance().SetLanguage("en");
    Restart();
    AudioSettingComponents::Install();
    EXPECT_EQ(Data::Instance().Language(), "en");
}

TEST_F(LanguageTest, BadEntriesOfATableAreLeftOutWithALineEach) {
    // Capturing has to begin before the table is read, as the complaints are logged during the
    // reading.
    engine::Log::Capture log;
    const auto table = TextTranslator::FromJson(nlohmann::json::parse(R"({
        "texts": {"好": "Good", "坏": 3},
        "patterns": [{"zh": "第{0}天", "en": "Day {0}"}, {"zh": "缺"}]
    })"), "test table");
    EXPECT_EQ(table->Translate("好"), "Good");
    // The entry whose English is a number is dropped, so its text falls back to itself.
    EXPECT_EQ(table->Translate("坏"), "坏");
    EXPECT_EQ(table->Translate("第3天"), "Day 3");
    // One line for the number given as a text and one for the pattern without "en"; the good
    // entries beside them must add none.
    EXPECT_EQ(log.lines().size(), 2u);
    for (const auto& line : log.lines()) EXPECT_NE(line.text.find("test table"), std::string::npos) << line.text;
}

}  // namespace
