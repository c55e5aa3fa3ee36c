// Text: a label. Glyphs come from a Font's atlas at the on-screen pixel size, so text is
// sharp at any canvas scale. Lines break at "\n" and, with wrapping, at the rectangle's
// width (between words, or between any two CJK characters). Rich text understands
// <color=#RRGGBB>..</color> (and names), and drops <b>, <i> and <size=..> tags. Without a
// font the label logs once and draws nothing. A translator, when one is installed, turns
// the text as set into the text shown (the interface language); text() stays as set.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    Text();
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1.0f;

    // The text without rich-text tags (as set, not translated).
    std::string PlainText() const;
    // The text as shown: the translator's answer for text(), or text() without one.
    const std::string& shownText();

    // Installs the translator of every label (none: each shows its text as set). Every
    // label lays itself out again at its next draw.
    using Translator = std::function<std::string(const std::string&)>;
    static void SetTranslator(Translator translator);
    // Width and height the text needs unwrapped, in reference units.
    float preferredWidth();
    float preferredHeight();
    // Number of lines of the last layout.
    int lineCount() const { return lineCount_; }

    void Populate(UIDrawList& list, const ScreenRect& rect, float groupAlpha, glm::vec4 clip) override;

private:
    struct Quad {
        glm::vec2 min, max, uvMin, uvMax;
        Color color;
        bool tinted;  // from a colour tag: replaces the label's colour (its alpha still applies)
    };
    void Relayout(const ScreenRect& rect, int pixelSize, bool wrapLines);

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 28;
    int lineCount_ = 0;
    std::vector<Quad> quads_;
    // What the cached layout was made for.
    struct Key {
        std::uint64_t textVersion = 0, fontGeneration = 0, translation = 0;
        const Font* font = nullptr;
        int pixelSize = 0;
        glm::vec2 size{-1.0f};
        TextAnchor alignment{};
        bool rich = false, wrap = false;
        float spacing = 0.0f;
        bool operator==(const Key&) const = default;
    } key_;
    std::uint64_t textVersion_ = 1;
    std::string shown_;
    std::uint64_t shownVersion_ = 0, shownTranslation_ = 0;
    static inline Translator translator_;
    static inline std::uint64_t translation_ = 1;
};

}  // namespace engine
