// Text layout: rich-text runs, line breaking, alignment, glyph quads cached until the
// text, size, rectangle or font atlas changes.
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Turns a label's string into glyph quads and draws them. Populate builds a Key from what shapes
// the layout and calls Relayout only when it differs from the stored one. Relayout parses the
// shown text into Runs, breaks them into lines and fills quads_ with pixel offsets from the
// rectangle's top-left corner. Position and label colour are applied at draw time, so moving or
// fading a label reuses its quads. SetText and SetTranslator only raise counters that the Key
// carries.
struct Run {
    char32_t cp;
    std::optional<Color> color;
};

// Characters a line may break before without a space. Besides ideographs the ranges take in kana,
// Hangul syllables and fullwidth forms.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

// Splits text into characters with the colour of the tag they are in.
std::vector<Run> Parse(std::string_view s, bool rich) {
    std::vector<Run> out;
    // A stack, so that closing an inner colour returns to the one around it.
    std::vector<Color> colors;
    std::size_t i = 0;
    while (i < s.size()) {
        if (rich && s[i] == '<') {
            const std::size_t close = s.find('>', i);
            // A '<' that is never closed, or an unknown tag, falls through and is shown as
            // ordinary characters.
            if (close != std::string_view::npos) {
                const std::string_view tag = s.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag.rfind("color=", 0) == 0) {
                    std::string_view value = tag.substr(6);
                    // The size test keeps size() - 2 from wrapping below zero on a lone quote.
                    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
                    if (auto c = ParseColor(value)) colors.push_back(*c);
                    else known = false;
                } else if (tag == "/color") {
                    if (!colors.empty()) colors.pop_back();
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
                           tag.rfind("size=", 0) == 0) {
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        const char32_t cp = NextCodepoint(s, i);
        out.push_back({cp, colors.empty() ? std::nullopt : std::optional<Color>(colors.back())});
    }
    return out;
}

}  // namespace

Text::Text() : font_(Font::Default()) {}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++textVersion_;
}

const std::string& Text::shownText() {
    if (!translator_) return text_;
    // The versions start at 0 here and at 1 in the counters, so the first call translates; later
    // calls reuse shown_ until the text or the translator changes.
    if (shownVersion_ != textVersion_ || shownTranslation_ != translation_) {
        shown_ = translator_(text_);
        shownVersion_ = textVersion_;
        shownTranslation_ = translation_;
    }
    return shown_;
}

void Text::SetTranslator(Translator translator) {
    translator_ = std::move(translator);
    ++translation_;
}

// No counter is raised: Populate's key holds the font pointer, its generation and the pixel size,
// so a change shows up there.
void Text::SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
void Text::SetFontSize(int size) { fontSize_ = std::max(1, size); }

std::string Text::PlainText() const {
    std::string out;
    for (const Run& r : Parse(text_, richText)) AppendUtf8(out, r.cp);
    return out;
}

void Text::Relayout(const ScreenRect& rect, int px, bool wrapLines) {
    quads_.clear();
    Font& f = *font_;
    const std::vector<Run> runs = Parse(shownText(), richText);
    const float lineHeight = f.LineHeight(px) * lineSpacing;
    const float ascender = f.Ascender(px);
    const float maxWidth = rect.size.x;

    // Break into lines of run indices.
    struct Line {
        std::size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    std::size_t begin = 0;
    float pen = 0.0f;
    std::size_t lastSpace = std::string::npos;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const char32_t cp = runs[i].cp;
        if (cp == '\n') {
            lines.push_back({begin, i, pen});
            begin = i + 1;
            pen = 0.0f;
            lastSpace = std::string::npos;
            continue;
        }
        const float adv = f.GetGlyph(cp, px).advance;
        // Half a pixel of slack: with maxWidth 100, a pen at 95 plus 5.4 still fits. i > begin
        // puts at least one character on a line, however narrow the rectangle.
        if (wrapLines && pen + adv > maxWidth + 0.5f && i > begin) {
            std::size_t cut = i;
            // A word that overflows moves down whole from its last space; without one it is split
            // at i. In "hello world" overflowing at index 8, cut is 5, the next line begins at 6,
            // and pen is measured again over characters 6 and 7.
            if (!IsCjk(cp) && cp != ' ' && lastSpace != std::string::npos && lastSpace > begin) cut = lastSpace;
            float w = 0.0f;
            for (std::size_t k = begin; k < cut; ++k) w += f.GetGlyph(runs[k].cp, px).advance;
            lines.push_back({begin, cut, w});
            begin = (cut < runs.size() && runs[cut].cp == ' ') ? cut + 1 : cut;
            pen = 0.0f;
            for (std::size_t k = begin; k < i; ++k) pen += f.GetGlyph(runs[k].cp, px).advance;
            lastSpace = std::string::npos;
        }
        if (cp == ' ') lastSpace = i;
        pen += adv;
    }
    // Runs even for no characters, so there is at least one line, and a trailing newline adds an
    // empty one.
    lines.push_back({begin, runs.size(), pen});
    lineCount_ = static_cast<int>(lines.size());

    // Relies on the declaration order of TextAnchor: MiddleRight is 5, giving column 2 and row 1.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const float total = lineHeight * float(lines.size());
    // Offsets are from the rectangle's top-left corner, y up (so mostly negative).
    float top = 0.0f;
    // With a height of 100 and 40 of text, middle starts at -30 and lower at -60.
    if (row == 1) top = -(rect.size.y - total) * 0.5f;
    else if (row == 2) top = -(rect.size.y - total);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float x = 0.0f;
        if (column == 1) x = (maxWidth - line.width) * 0.5f;
        else if (column == 2) x = maxWidth - line.width;
        x = std::round(x);
        const float baseline = std::round(top - ascender - lineHeight * float(l));
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = f.GetGlyph(runs[i].cp, px);
            // Glyphs without width, such as a space, only move x.
            if (g.size.x > 0) {
                Quad q;
                q.min = {x + float(g.bearing.x), baseline + float(g.bearing.y - g.size.y)};
                q.max = {q.min.x + float(g.size.x), baseline + float(g.bearing.y)};
                q.uvMin = {g.uvMin.x, g.uvMax.y};  // bottom-left corner's texel row is the glyph's last
                q.uvMax = {g.uvMax.x, g.uvMin.y};
                q.tinted = runs[i].color.has_value();
                q.color = runs[i].color.value_or(colors::white);
                quads_.push_back(q);
            }
            x += g.advance;
        }
    }
}

float Text::preferredWidth() {
    if (!font_) return 0.0f;
    float widest = 0.0f, pen = 0.0f;
    for (const Run& r : Parse(shownText(), richText)) {
        if (r.cp == '\n') {
            widest = std::max(widest, pen);
            pen = 0.0f;
            continue;
        }
        pen += font_->GetGlyph(r.cp, fontSize_).advance;
    }
    return std::max(widest, pen);
}

float Text::preferredHeight() {
    if (!font_) return 0.0f;
    int lines = 1;
    // Counting bytes is enough, since '\n' cannot occur inside a multi-byte UTF-8 sequence.
    for (char c : shownText()) lines += c == '\n';
    return font_->LineHeight(fontSize_) * lineSpacing * float(lines);
}

void Text::Populate(UIDrawList& list, const ScreenRect& rect, float groupAlpha, glm::vec4 clip) {
    if (!font_) return;  // Font::Find has logged the missing face once
    if (text_.empty()) return;
    const int px = std::max(1, static_cast<int>(std::lround(float(fontSize_) * rect.scale)));
    // The size is rounded, so changes below a pixel do not force a new layout.
    Key k{textVersion_, font_->generation(), translation_, font_.get(), px, glm::round(rect.size), alignment, richText, wrap, lineSpacing};
    if (!(k == key_)) {
        Relayout(rect, px, wrap);
        // The atlas may have been cleared while laying out: lay out once more against the new one.
        if (font_->generation() != k.fontGeneration) {
            // Read before the second pass: if that pass clears the atlas again, the stored key is
            // already out of date and the next draw lays out once more.
            k.fontGeneration = font_->generation();
            Relayout(rect, px, wrap);
        }
        key_ = k;
    }
    const Color base = FinalColor(groupAlpha);
    // Tested after the layout, so lineCount() is current even for an invisible label.
    if (base.a <= 0.0f) return;
    list.SetState(font_->atlas(), true, grayscale(), clip);
    // The quads hang from the top-left corner, and y points up, hence min.y plus the height.
    const glm::vec2 origin{std::round(rect.min.x), std::round(rect.min.y + rect.size.y)};
    const std::uint32_t packed = PackColor(base);
    for (const Quad& q : quads_) {
        std::uint32_t c = packed;
        // A tag's alpha of 0.5 on a label at 0.5 draws at 0.25.
        if (q.tinted) c = PackColor(Color(q.color.r, q.color.g, q.color.b, q.color.a * base.a));
        list.AddRect(origin + q.min, origin + q.max, q.uvMin, q.uvMax, c);
    }
}

}  // namespace engine
