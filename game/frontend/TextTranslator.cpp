// The English text table, its patterns and the label translator it installs.
#include "game/frontend/TextTranslator.h"

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "game/framework/MyDebug.h"
#include "engine/ui/Text.h"
#include "game/resources/LoadManager.h"

// Keeps one shared table, built from the JSON asset on first need, and installs in the engine a
// function that maps a label's text to the chosen language. Apply picks the direction, Translate
// for "en" and ToChinese for anything else. Translate goes from the strictest lookup to the
// loosest, and Knows walks the same steps. A missing asset leaves s_instance null, so the next
// call tries to load again, while a malformed document gives an empty or partial table that is
// kept.
TextTranslator* TextTranslator::Instance() {
    if (!s_instance) {
        const auto asset = LoadManager::LoadScriptableObjec(kAssetName);
        if (!asset) return nullptr;
        s_instance = FromJson(asset->root(), asset->file());
    }
    return s_instance.get();
}

// The installed function holds its own reference to the table, so it has to be removed too;
// resetting s_instance alone would leave labels translated by the old table.
void TextTranslator::ResetForTests() {
    s_instance.reset();
    engine::Text::SetTranslator(nullptr);
}

void TextTranslator::Apply(const std::string& language) {
    if (language != "en") {
        TextTranslator* table = Instance();
        // Without Chinese entries ToChinese would return each text unchanged, so no translator is
        // installed.
        if (!table || table->m_chinese.empty()) return engine::Text::SetTranslator(nullptr);
        const std::shared_ptr<TextTranslator> held = s_instance;
        return engine::Text::SetTranslator([held](const std::string& text) { return held->ToChinese(text); });
    }
    if (!Instance()) {
        MyDebug::LogWarning("the text table TextTable is not loaded: the interface stays in Chinese");
        return engine::Text::SetTranslator(nullptr);
    }
    // The table lives for the run, so the translator may hold it.
    const std::shared_ptr<TextTranslator> table = s_instance;
    engine::Text::SetTranslator([table](const std::string& text) { return table->Translate(text); });
}

// Compares byte by byte, which suits UTF-8 because '{' never occurs inside a multi-byte character.
// With "关卡{0}" and "关卡12" the literal bytes pass, "12" becomes numbers[0], and "Level {0}" comes
// out as "Level 12".
bool TextTranslator::Match(const Pattern& pattern, const std::string& text, std::string& english) {
    // Walk the pattern: literal bytes must be equal, a {n} takes the longest run of digits
    // (with an optional minus sign) at that place.
    std::vector<std::string> numbers;
    std::size_t t = 0;
    for (std::size_t p = 0; p < pattern.zh.size();) {
        if (pattern.zh[p] == '{') {
            const std::size_t close = pattern.zh.find('}', p);
            if (close == std::string::npos) return false;
            const std::size_t start = t;
            // The digit run is greedy and never given back, so a pattern with a literal digit
            // right after a placeholder cannot match.
            if (t < text.size() && text[t] == '-') ++t;
            while (t < text.size() && std::isdigit(static_cast<unsigned char>(text[t]))) ++t;
            if (t == start || (t == start + 1 && text[start] == '-')) return false;
            // Numbers are kept in order of appearance and the index in the Chinese braces is not
            // read; only the English side chooses by index, so it may reorder or repeat them.
            numbers.push_back(text.substr(start, t - start));
            p = close + 1;
            continue;
        }
        if (t >= text.size() || text[t] != pattern.zh[p]) return false;
        ++t, ++p;
    }
    // The whole text must be used up: "关卡12" followed by more characters is no match for "关卡{0}".
    if (t != text.size()) return false;
    english.clear();
    for (std::size_t p = 0; p < pattern.en.size();) {
        if (pattern.en[p] == '{') {
            const std::size_t close = pattern.en.find('}', p);
            if (close == std::string::npos) break;
            // atoi stops at the closing brace; an index with no captured number adds nothing to
            // the English.
            const std::size_t index = std::size_t(std::atoi(pattern.en.c_str() + p + 1));
            if (index < numbers.size()) english += numbers[index];
            p = close + 1;
            continue;
        }
        english += pattern.en[p++];
    }
    return true;
}

// Needs a non-empty `text`, since text[0] is read below; both callers check this first.
bool TextTranslator::MatchPrefix(const std::string& text, std::string& english) const {
    // The map is sorted, so a start of `text` sorts at or before it; the longest one is
    // the last such entry found walking down from there.
    for (auto it = m_prefixes.upper_bound(text); it != m_prefixes.begin();) {
        --it;
        if (text.compare(0, it->first.size(), it->first) == 0) {
            english = it->second + text.substr(it->first.size());
            return true;
        }
        // Entries further down sort lower still, so once the first byte differs none of them can
        // be a start of `text`.
        if (it->first.empty() || it->first[0] != text[0]) break;
    }
    return false;
}

std::string TextTranslator::Translate(const std::string& text) const {
    if (auto it = m_texts.find(text); it != m_texts.end()) return it->second;
    std::string english;
    // Table order decides between overlapping patterns, so a narrow one must stand before a
    // general one.
    for (const Pattern& pattern : m_patterns)
        if (Match(pattern, text, english)) return english;
    if (!text.empty() && MatchPrefix(text, english)) return english;
    return text;
}

std::string TextTranslator::ToChinese(const std::string& text) const {
    auto it = m_chinese.find(text);
    return it != m_chinese.end() ? it->second : text;
}

// Comparing Translate's result with the text would not do, because an entry may have an English
// equal to its key.
bool TextTranslator::Knows(const std::string& text) const {
    if (m_texts.count(text)) return true;
    std::string english;
    for (const Pattern& pattern : m_patterns)
        if (Match(pattern, text, english)) return true;
    return !text.empty() && MatchPrefix(text, english);
}

// Never returns null: a bad entry is logged and skipped, and the rest of the table stays usable.
std::shared_ptr<TextTranslator> TextTranslator::FromJson(const nlohmann::json& json, const std::string& file) {
    auto table = std::make_shared<TextTranslator>();
    if (!json.is_object()) {
        MyDebug::LogError("text table " + file + ": not a JSON object");
        return table;
    }
    if (auto texts = json.find("texts"); texts != json.end() && texts->is_object()) {
        for (const auto& [zh, en] : texts->items()) {
            if (en.is_string()) table->m_texts[zh] = en.get<std::string>();
            else MyDebug::LogError("text table " + file + ": the English of \"" + zh + "\" is not a text");
        }
    } else {
        MyDebug::LogError("text table " + file + ": no object \"texts\"");
    }
    if (auto patterns = json.find("patterns"); patterns != json.end() && patterns->is_array()) {
        for (const auto& p : *patterns) {
            // The contains checks must come first, as operator[] on a const JSON object requires
            // the key to exist.
            if (p.is_object() && p.contains("zh") && p["zh"].is_string() && p.contains("en") && p["en"].is_string())
                table->m_patterns.push_back({p["zh"].get<std::string>(), p["en"].get<std::string>()});
            else MyDebug::LogError("text table " + file + ": a pattern needs the texts zh and en");
        }
    }
    // Two optional sections of the same shape as "texts".
    const auto readMap = [&](const char* name, std::map<std::string, std::string, std::less<>>& into) {
        auto section = json.find(name);
        if (section == json.end()) return;
        if (!section->is_object()) {
            MyDebug::LogError("text table " + file + ": \"" + name + "\" is not an object");
            return;
        }
        for (const auto& [from, to] : section->items()) {
            // An empty key is refused because an empty start would match every text.
            if (to.is_string() && !from.empty()) into[from] = to.get<std::string>();
            else MyDebug::LogError("text table " + file + ": the entry \"" + from + "\" of \"" + name + "\" is not a text");
        }
    };
    readMap("prefixes", table->m_prefixes);
    readMap("chinese", table->m_chinese);
    return table;
}
