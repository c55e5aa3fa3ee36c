// The interface language: the English text table covers every Chinese text the shipped
// templates show, texts with numbers go through patterns, and the choice changes what
// every label shows without changing what the game set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/ui/Text.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace {

using frontendtest::FrontendFixture;
using LanguageTest = FrontendFixture;

// Checks the translation table against the shipped templates and against small made-up inputs. Two
// tests walk the templates, one through the raw JSON files and one through loaded instances, and
// use this function to pick out the texts that need English. The others call Translate directly or
// switch the language with Apply and compare what a label holds (text) with what it shows
// (shownText).
bool HasNonAscii(const std::string& s) {
    // Read as unsigned char because plain char may be signed: the bytes of a UTF-8 Chinese
    // character would then be negative and never reach 0x80.
    for (unsigned char c : s)
        if (c >= 0x80) return true;
    return false;
}

// Walks the whole tree depth first and appends the text of each Text node to out; numbers, strings
// and other plain values end the recursion.
void CollectTexts(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        // The contains checks come before the lookups because [] on a const JSON object must not
        // be given a key that is absent.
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
    std::size_t checked = 0;
    for (const char* folder : {"Prefabs", "FBX"})
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::filesystem::path(STONERIDGE_RESOURCE_ROOT) / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // Exceptions are turned off, so a broken file comes back as a discarded value and the
            // next line can name it.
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
    // Without a minimum the test would also pass if the walk found no Chinese text at all.
    EXPECT_GE(checked, 10u);
}

// English runs longer than Chinese: each translated text of a shipped template must still
// fit the one line its box holds (a box of two lines or more may wrap).
TEST_F(LanguageTest, EveryEnglishTextFitsItsBox) {
    // Set before the templates load, so the widths measured below are those of the English texts.
    TextTranslator::Apply("en");
    std::size_t checked = 0;
    for (const std::string& key : ConfigManager::Instance().GetAllResourcesFormName()) {
        const auto entry = ConfigManager::Instance().GetResourcesTxtByName(key);
        if (entry.Get("type") != "Prefabs") continue;
        engine::GameObject* instance = LoadManager::Load(entry.Get("id"), LayerControl::LayerWindowUI.get());
        ASSERT_NE(instance, nullptr) << entry.Get("id");
        for (engine::Text* label : instance->GetComponentsInChildren<engine::Text>(true)) {
            // text() still holds the Chinese under English, so it tells which labels are
            // translated; preferredWidth() measures what is shown.
            if (!HasNonAscii(label->text())) continue;
            auto* rect = dynamic_cast<engine::RectTransform*>(&label->transform());
            ASSERT_NE(rect, nullptr);
            const glm::vec2 box = rect->size();
            // With a preferred height of 40, a box 80 high is skipped and one 79 high must hold
            // the text on one line.
            if (box.y >= 2.0f * label->preferredHeight()) continue;
            ++checked;
            EXPECT_LE(label->preferredWidth(), box.x + 1.0f)
                << entry.Get("id") << ": \"" << label->shownText() << "\" is wider than its box";
        }
        // Removed at once, so that templates do not pile up in the window layer during the loop.
        engine::DestroyImmediate(instance);
    }
    EXPECT_GE(checked, 10u);
}

TEST_F(LanguageTest, TextsAndPatternsTranslateAndTheRestShowsAsWritten) {
    TextTranslator* table = TextTranslator::Instance();
    ASSERT_NE(table, nullptr);
    // A pattern takes a number only and must cover the whole text: 关卡12 becomes Level 12, but a
    // letter in the number's place (关卡x) or a character after it (关卡12级) leaves the text as
    // written.
    const std::pair<const char*, const char*> cases[] = {
        {"设置", "Settings"},      {"关卡12", "Level 12"},  {"关卡1", "Level 1"},   {"第146关", "Level 146"},
        {"关卡", "Level"},         {"关卡x", "关卡x"},      {"关卡12级", "关卡12级"}, {"金币不足", "Not enough gold"},
        {"没有的话", "没有的话"},  {"On", "On"},            {"", ""},
    };
    for (const auto& [zh, en] : cases) EXPECT_EQ(table->Translate(zh), en) << zh;
}

TEST_F(LanguageTest, TheChoiceChangesWhatLabelsShowNotWhatTheyHold) {
    engine::GameObject* object = app->scene().CreateObject("Label");
    auto* label = object->AddComponent<engine::Text>();
    label->SetText("设置");
    EXPECT_EQ(label->shownText(), "设置");
    const float chinese = label->preferredWidth();
    TextTranslator::Apply("en");
    EXPECT_EQ(label->text(), "设置");
    EXPECT_EQ(label->shownText(), "Settings");
    EXPECT_NE(label->preferredWidth(), chinese) << "laid out again in English";
    // A text set while English is on is translated too, without another Apply.
    label->SetText("关卡7");
    EXPECT_EQ(label->shownText(), "Level 7");
    TextTranslator::Apply("zh");
    // The Chinese comes back from the held text, which the switch to English never replaced.
    EXPECT_EQ(label->shownText(), "关卡7");
    EXPECT_EQ(label->preferredWidth() > 0, true);
}

TEST_F(LanguageTest, BadEntriesOfATableAreLeftOutWithALineEach) {
    engine::Log::Capture log;
    // Two entries are bad: 坏 has a number for its English, and the pattern 缺 has no English. Each
    // costs one log line, and the good entries beside them still work.
    const auto table = TextTranslator::FromJson(nlohmann::json::parse(R"({
        "texts": {"好": "Good", "坏": 3},
        "patterns": [{"zh": "第{0}天", "en": "Day {0}"}, {"zh": "缺"}]
    })"), "test table");
    EXPECT_EQ(table->Translate("好"), "Good");
    EXPECT_EQ(table->Translate("坏"), "坏");
    EXPECT_EQ(table->Translate("第3天"), "Day 3");
    EXPECT_EQ(log.lines().size(), 2u);
    // The name passed to FromJson must appear in each line, so that a reader of the log knows
    // which table to look in.
    for (const auto& line : log.lines()) EXPECT_NE(line.text.find("test table"), std::string::npos) << line.text;
}

}  // namespace
