// TextTranslator: the interface language. The texts of the game are written in Chinese;
// with English chosen, every label shows the English of the text table (the data asset
// "TextTable", keyed by the Chinese text as written) through the engine's label
// translator, so no panel's code changes with the language. Texts with numbers match a
// pattern ("关卡{0}" -> "Level {0}"), texts made of a fixed start and a name or a reason
// translate the start ("已保存 " + file -> "Saved " + file); a text the table lacks shows
// as written. The few texts the game writes in English ("On", "Off") have a Chinese of
// their own in the table, shown while Chinese is chosen.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class TextTranslator {
  public:
    static constexpr const char* kAssetName = "TextTable";

    struct Pattern {
        std::string zh, en;  // with {0}, {1} ... standing for whole numbers
    };
    std::map<std::string, std::string, std::less<>> m_texts;  // Chinese -> English
    std::vector<Pattern> m_patterns;
    std::map<std::string, std::string, std::less<>> m_prefixes;  // Chinese start -> English
    std::map<std::string, std::string, std::less<>> m_chinese;   // English -> Chinese

    // Shows every label in `language` ("en": the table's English; anything else: the
    // texts as written, but for those the game writes in English).
    static void Apply(const std::string& language);
    // The English of a text: its entry, else the first pattern that matches, else the
    // longest start it begins with, else the text itself.
    std::string Translate(const std::string& text) const;
    // The Chinese of a text the game writes in English, else the text itself.
    std::string ToChinese(const std::string& text) const;
    // Whether the table has an English for the text (an entry, a pattern or a start).
    bool Knows(const std::string& text) const;

    // The table read from the asset's document; `file` names it in log lines.
    static std::shared_ptr<TextTranslator> FromJson(const nlohmann::json& json, const std::string& file);
    // The loaded table (loaded on first use); null while the asset is missing.
    static TextTranslator* Instance();
    static void ResetForTests();

  private:
    // The pattern's English with its numbers, when `text` matches it.
    static bool Match(const Pattern& pattern, const std::string& text, std::string& english);
    // The English of the longest start of `text` the table has.
    bool MatchPrefix(const std::string& text, std::string& english) const;
    static inline std::shared_ptr<TextTranslator> s_instance;
};
