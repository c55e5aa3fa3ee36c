// TextTranslator: the interface language. The texts of the game are written in Chinese;
// with English chosen, every label shows the English of the text table (the data asset
// "TextTable", keyed by the Chinese text as written) through the engine's label
// translator, so no panel's code changes with the language. Texts with numbers match a
// pattern ("关卡{0}" -> "Level {0}"); a text the table lacks shows as written.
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

    // Shows every label in `language` ("en": the table's English; anything else: the
    // texts as written).
    static void Apply(const std::string& language);
    // The English of a text: its entry, else the first pattern that matches, else the
    // text itself.
    std::string Translate(const std::string& text) const;
    // Whether the table has an English for the text (an entry or a pattern).
    bool Knows(const std::string& text) const;

    // The table read from the asset's document; `file` names it in log lines.
    static std::shared_ptr<TextTranslator> FromJson(const nlohmann::json& json, const std::string& file);
    // The loaded table (loaded on first use); null while the asset is missing.
    static TextTranslator* Instance();
    static void ResetForTests();

  private:
    // The pattern's English with its numbers, when `text` matches it.
    static bool Match(const Pattern& pattern, const std::string& text, std::string& english);
    static inline std::shared_ptr<TextTranslator> s_instance;
};
