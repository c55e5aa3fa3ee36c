// Images (fills, native size, grey material) and text (font, layout, rich text).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace engine;

// Widgets are placed on a root canvas, their scene is turned into a draw list, and the geometry
// and commands that come out are measured. The screen is fixed at 1080 x 1920, so a widget centred
// on the canvas has its middle at pixel (540, 960). Tests change a property, call Build and
// compare areas, bounds, index counts or vertex colours. The atlas test at the end needs no scene
// and works on the default font directly.
class GraphicTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        // The base set-up goes first; the screen size is then fixed before the canvas exists, and
        // the pixel positions written into the tests depend on that size.
        EngineFixture::SetUp();
        Screen::SetSize(1080, 1920);
        canvas = Canvas::CreateRoot();
    }
    UIDrawList Build() {
        UIDrawList list;
        CanvasBatcher::Build(app->scene(), Screen::width(), Screen::height(), list);
        return list;
    }
    static float Area(const UIDrawList& list) {
        float area = 0.0f;
        for (std::size_t i = 0; i < list.indices.size(); i += 3) {
            const glm::vec2 a = list.vertices[list.indices[i]].position, b = list.vertices[list.indices[i + 1]].position,
                            c = list.vertices[list.indices[i + 2]].position;
            // Half the cross product of two edges is the triangle's area. The absolute value makes
            // winding irrelevant, and triangles that overlap would be counted twice.
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }
    static glm::vec4 Bounds(const UIDrawList& list) {
        // The corners start inside out so that the first vertex replaces both. A list without
        // vertices comes back as that inverted box, so bounds mean something only when something
        // was drawn.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const UIVertex& v : list.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        // Packed as x, y for the lower left corner and z, w for the upper right, with y growing
        // upwards.
        return {lo, hi};
    }
    Image* MakeImage(glm::vec2 size) {
        return enginetest::Centered("Image", &canvas->transform(), {0, 0}, size)->gameObject().AddComponent<Image>();
    }
    Text* MakeText(const std::string& s, glm::vec2 size, int fontSize = 40) {
        Text* t = enginetest::Centered("Text", &canvas->transform(), {0, 0}, size)->gameObject().AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(fontSize);
        return t;
    }
    Canvas* canvas = nullptr;
};

TEST_F(GraphicTest, FilledImagesCoverTheirFillAmountOfTheRectangle) {
    Image* image = MakeImage({200, 100});
    image->type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
    } cases[] = {{Image::FillMethod::Horizontal, 0, 0.25f}, {Image::FillMethod::Horizontal, 1, 0.6f},
                 {Image::FillMethod::Vertical, 0, 0.5f},    {Image::FillMethod::Vertical, 1, 0.1f},
                 {Image::FillMethod::Radial360, 2, 0.1f},   {Image::FillMethod::Radial360, 2, 0.3f},
                 {Image::FillMethod::Radial360, 0, 0.5f},   {Image::FillMethod::Radial360, 1, 0.875f},
                 {Image::FillMethod::Radial360, 2, 1.0f},   {Image::FillMethod::Horizontal, 0, 0.0f}};
    // One image is reused for all cases, so each pass also shows that a new method, origin and
    // amount replace the previous geometry. The full rectangle is 200 x 100 = 20000, so a
    // horizontal fill of 0.25 must cover 5000.
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->SetFillAmount(c.amount);
        const UIDrawList list = Build();
        // Radial fills of a rectangle are not proportional to the angle except at the
        // quarter turns and where the sweep is symmetric; those are the cases chosen.
        if (c.method == Image::FillMethod::Radial360 && c.amount != 0.5f && c.amount != 1.0f) {
            EXPECT_GT(Area(list), 0.0f);
            // Only a loose ceiling is possible here: for 0.1 the area must stay under 20000 * 0.1
            // * 1.8 = 3600.
            EXPECT_LT(Area(list), 20000.0f * c.amount * 1.8f);
            continue;
        }
        EXPECT_NEAR(Area(list), 20000.0f * c.amount, 1.0f) << int(c.method) << " " << c.amount;
    }
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillOrigin = 1;
    image->SetFillAmount(0.25f);
    // A quarter of 200 is a strip 50 wide. Starting from the right edge at 640, its left side is
    // at 590, which tells origin 1 apart from origin 0, where the area would be the same.
    EXPECT_NEAR(Bounds(Build()).x, 540 + 100 - 50, 1e-3f);  // filled from the right edge
}

TEST_F(GraphicTest, RadialFillGrowsWithTheAmount) {
    Image* image = MakeImage({200, 100});
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    float previous = 0.0f;
    // Starts at 1 because the comparison is strict and an amount of zero would have no area to
    // exceed the initial 0. The last step is exactly 1.0, so the area left over after the loop is
    // the whole rectangle.
    for (int k = 1; k <= 20; ++k) {
        const float a = float(k) / 20.0f;
        image->SetFillAmount(a);
        const float area = Area(Build());
        EXPECT_GT(area, previous) << a;
        previous = area;
    }
    EXPECT_NEAR(previous, 20000.0f, 1.0f);
}

TEST_F(GraphicTest, NativeSizeGreyMaterialAndMissingSprite) {
    Image* image = MakeImage({10, 10});
    auto texture = std::make_shared<Texture>(64, 32);
    image->sprite = Sprite::Create(texture);
    image->SetNativeSize();
    // The canvas scale is 1 at this screen size, so the texture's 64 x 32 pixels show up unchanged
    // in screen units.
    EXPECT_EQ(image->rectTransform()->GetScreenRect().size, glm::vec2(64, 32));
    EXPECT_FALSE(Build().commands.at(0).grayscale);
    image->material = Material::Grey();
    const UIDrawList grey = Build();
    EXPECT_TRUE(grey.commands.at(0).grayscale);
    // Grey is a flag on the command; the sprite's own texture stays bound.
    EXPECT_EQ(grey.commands.at(0).texture, texture);
    Log::Capture log;
    EXPECT_EQ(Sprite::Load("no/such/picture.png"), nullptr);
    // The second load of the same path must fail quietly, giving null again without another log
    // entry.
    EXPECT_EQ(Sprite::Load("no/such/picture.png"), nullptr);
    EXPECT_EQ(log.Count("missing image"), 1u);
}

TEST_F(GraphicTest, DefaultFontRendersChineseAndLatinGlyphs) {
    auto font = Font::Default();
    ASSERT_NE(font, nullptr) << "fontconfig found no CJK sans-serif face";
    for (char32_t cp : {U'关', U'卡', U'1', U'A'}) {
        const Glyph& g = font->GetGlyph(cp, 32);
        EXPECT_GT(g.size.x, 0) << int(cp);
        EXPECT_GT(g.advance, 0.0f);
    }
    Text* t = MakeText("关卡12", {400, 100});
    const UIDrawList list = Build();
    // Each glyph is a quad of two triangles, so four characters give 24 indices.
    EXPECT_EQ(list.indices.size(), 4u * 6u);
    EXPECT_TRUE(list.commands.at(0).alphaMask);
    // The label was given no font of its own, so it has to draw from the default font's atlas.
    EXPECT_EQ(list.commands.at(0).texture, font->atlas());
    EXPECT_EQ(t->lineCount(), 1);
}

TEST_F(GraphicTest, TextBreaksLinesAndWrapsInsideItsWidth) {
    Text* t = MakeText("one\ntwo", {400, 200});
    Build();
    EXPECT_EQ(t->lineCount(), 2);
    t->SetText("the quick brown fox jumps over the lazy dog");
    Build();
    EXPECT_GT(t->lineCount(), 2);
    const glm::vec4 b = Bounds(Build());
    // Bounds hold x in the first and z in the third component, so this is the drawn width; half a
    // pixel is allowed over the 400 of the rectangle.
    EXPECT_LE(b.z - b.x, 400.5f);
    t->SetText("关卡关卡关卡关卡关卡关卡关卡关卡关卡关卡关卡");  // no spaces: breaks between characters
    Build();
    EXPECT_GT(t->lineCount(), 1);
    // Without wrapping the same string stays on one line even though it is too long for the
    // rectangle.
    t->wrap = false;
    Build();
    EXPECT_EQ(t->lineCount(), 1);
}

// The translator changes what is drawn, at once and for labels already laid out, and
// never what the label holds.
TEST_F(GraphicTest, ATranslatorChangesTheDrawnTextNotTheLabelsOwn) {
    Text* t = MakeText("关卡12", {400, 100});
    EXPECT_EQ(Build().indices.size(), 4u * 6u);
    int calls = 0;
    // The translator is shared by all labels and this one refers to a local counter, so it has to
    // be removed again before the test returns.
    Text::SetTranslator([&calls](const std::string& s) {
        ++calls;
        return s == "关卡12" ? std::string("Level 12") : s;
    });
    // "Level 12" has eight characters but seven quads, because the space advances the pen without
    // drawing anything.
    EXPECT_EQ(Build().indices.size(), 7u * 6u) << "laid out again without a change of its own";
    EXPECT_EQ(t->text(), "关卡12");
    EXPECT_EQ(t->shownText(), "Level 12");
    Build();
    EXPECT_EQ(calls, 1) << "translated once per text, not per frame";
    t->SetText("A B");
    EXPECT_EQ(Build().indices.size(), 2u * 6u);
    Text::SetTranslator(nullptr);
    t->SetText("关卡12");
    EXPECT_EQ(Build().indices.size(), 4u * 6u);
    EXPECT_EQ(t->shownText(), "关卡12");
}

TEST_F(GraphicTest, AlignmentPlacesTheTextInsideTheRectangle) {
    Text* t = MakeText("Hi", {400, 200});
    // The 400 x 200 rectangle spans 340 to 740 across and 860 to 1060 upwards; the bounds below
    // are compared with these edges.
    const float left = 540 - 200, right = 540 + 200, bottom = 960 - 100, top = 960 + 100;
    t->alignment = TextAnchor::UpperLeft;
    glm::vec4 b = Bounds(Build());
    EXPECT_LT(b.x - left, 10.0f);
    EXPECT_LT(top - b.w, 20.0f);
    t->alignment = TextAnchor::MiddleCenter;
    b = Bounds(Build());
    EXPECT_NEAR((b.x - left) - (right - b.z), 0.0f, 4.0f);
    // Equal margins on both sides mean centred. The vertical tolerance is wider because "Hi" has
    // no descender, so its ink need not sit in the middle of the line.
    EXPECT_NEAR((b.y - bottom) - (top - b.w), 0.0f, 12.0f);
    t->alignment = TextAnchor::LowerRight;
    b = Bounds(Build());
    EXPECT_LT(right - b.z, 10.0f);
    EXPECT_LT(b.y - bottom, 20.0f);
}

TEST_F(GraphicTest, RichTextColourTagsTintTheirCharacters) {
    Text* t = MakeText("a<color=#ff0000>b</color><b>c</b><unknown>", {800, 100});
    t->color = {0, 0, 1, 1};
    EXPECT_EQ(t->PlainText(), "abc<unknown>");
    const UIDrawList list = Build();
    ASSERT_EQ(list.vertices.size(), 4u * 12u);  // a, b, c and the nine characters of the unknown tag
    // Four vertices per character: index 0 is a, 4 is b and 8 is c. The colour tag covers b alone,
    // and c is back to the label's blue because the bold tag does not tint.
    EXPECT_EQ(list.vertices[0].color, PackColor({0, 0, 1, 1}));
    EXPECT_EQ(list.vertices[4].color, PackColor({1, 0, 0, 1}));
    EXPECT_EQ(list.vertices[8].color, PackColor({0, 0, 1, 1}));
    t->richText = false;
    // With rich text off the tags count as ordinary characters.
    EXPECT_EQ(t->PlainText(), t->text());
}

TEST_F(GraphicTest, MissingFontLogsOnceAndDrawsNothing) {
    Log::Capture log;
    EXPECT_EQ(Font::Load("/no/such/font.ttf"), nullptr);
    EXPECT_EQ(Font::Load("/no/such/font.ttf"), nullptr);
    EXPECT_EQ(log.Count("missing font"), 1u);
    Text* t = MakeText("text", {200, 100});
    // A null font is accepted and leaves the label without geometry; it does not fall back to the
    // default font.
    t->SetFont(nullptr);
    EXPECT_TRUE(Build().vertices.empty());
}

}  // namespace

// The atlas starts small and grows before it clears: a page of large glyphs fits the
// grown atlas whole, each glyph still drawn from the texture it was packed in.
TEST(FontAtlasTest, AFullAtlasGrowsOnceThenClears) {
    auto font = Font::Default();
    ASSERT_NE(font, nullptr) << "fontconfig found no CJK sans-serif face";
    const int first = font->atlas()->width();
    // Taken before any glyph is packed here, so the later checks count only the atlas changes made
    // by this test.
    const std::uint64_t generation = font->generation();
    // Glyphs of about 200 x 200 pixels: 25 fill a 1024 atlas, about 100 a 2048 one.
    char32_t cp = 0x4E00;
    // Forty glyphs are more than the small atlas holds and fewer than the grown one does, which
    // forces exactly one growth.
    for (int i = 0; i < 40; ++i) EXPECT_GT(font->GetGlyph(cp++, 200).size.x, 0);
    EXPECT_EQ(first, 1024);
    EXPECT_EQ(font->atlas()->width(), 2048) << "grown, not cleared";
    EXPECT_EQ(font->generation(), generation + 1);
    // The last glyph packed above, asked for again after the growth.
    const Glyph& kept = font->GetGlyph(0x4E00 + 39, 200);
    EXPECT_GT(kept.uvMax.x, kept.uvMin.x);
    // With these the total is 160, beyond what a 2048 atlas can hold, so at least one more
    // generation has to follow.
    for (int i = 0; i < 120; ++i) font->GetGlyph(cp++, 200);
    EXPECT_EQ(font->atlas()->width(), 2048) << "the largest size is cleared instead";
    EXPECT_GT(font->generation(), generation + 1);
}
