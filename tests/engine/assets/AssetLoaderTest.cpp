// Loading built-in resources by path: every kind from files, root order, and bad content
// (missing files, invalid JSON, wrong descriptors, broken pictures) giving null and one
// log line that names the file and the problem.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"

#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// `depth` levels of `open` around `inner`, closed again.
std::string Nested(std::size_t depth, const char* open, const char* inner, const char* close) {
    // Nested(2, "[", "", "]") gives "[[]]". With an empty inner text the innermost pair is itself
    // an empty array, so the number of JSON levels equals the depth.
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += open;
    text += inner;
    for (std::size_t i = 0; i < depth; ++i) text += close;
    return text;
}

// Gives a test two empty resource roots of its own on disk and points the loader at them. Put and
// PutPng fill the roots, and the tests then load by extensionless path.
class Roots : public ::testing::Test {
protected:
    void SetUp() override {
        std::string leaf = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterized test's name holds a slash, as in
        // "LoadGivesNullAndOneLineNamingFileAndProblem/MissingFile"; left in, it would split the
        // folder name into an extra level.
        for (char& c : leaf)
            if (c == '/') c = '_';
        base_ = fs::path(Paths::DataFolder()) / ("assets-" + leaf);
        // TearDown leaves the files on disk, so a previous run's files are cleared here. Otherwise
        // a stale file could satisfy a lookup that the test expects to fail.
        fs::remove_all(base_);
        first_ = base_ / "first";
        second_ = base_ / "second";
        fs::create_directories(first_);
        fs::create_directories(second_);
        // The order is part of the contract: first_ is searched before second_, which
        // FirstRootWinsAndKindsPickTheirExtensions depends on.
        AssetLoader::SetRoots({first_.string(), second_.string()});
    }
    // The roots are set through a static call and outlive the fixture object, so they are emptied
    // here to keep the next test from finding this one's files.
    void TearDown() override { AssetLoader::SetRoots({}); }
    fs::path Put(const fs::path& root, const std::string& relative, const std::string& bytes) {
        const fs::path file = root / relative;
        fs::create_directories(file.parent_path());
        // Binary mode keeps the bytes exactly as given, which matters for broken content. The
        // temporary stream closes at the end of the statement, so the file is complete on disk
        // before a test loads it.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    // A width x height picture whose pixel (x, y from the top) is (x*10, y*10, 7, 255).
    fs::path PutPng(const fs::path& root, const std::string& relative, int w, int h) {
        // Four bytes per pixel, rows packed without padding. Widening w first makes the whole
        // product a std::size_t calculation rather than an int one.
        std::vector<unsigned char> px(std::size_t(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned char* p = &px[(std::size_t(y) * w + x) * 4];
                // The colour encodes the position, so a swapped axis or flipped row shows up in a
                // test. Values stay distinct up to coordinate 25; 26 would give 260, which wraps
                // to 4 in a byte.
                p[0] = static_cast<unsigned char>(x * 10);
                p[1] = static_cast<unsigned char>(y * 10);
                p[2] = 7;
                p[3] = 255;
            }
        const fs::path file = root / relative;
        fs::create_directories(file.parent_path());
        // The last argument is the row stride in bytes, and a result of 0 means the write failed.
        // This must be an EXPECT: the ASSERT macros return without a value, which a function
        // returning a path cannot do.
        EXPECT_NE(stbi_write_png(file.c_str(), w, h, 4, px.data(), w * 4), 0);
        return file;
    }
    fs::path base_, first_, second_;
};

// Notes exists in both roots and Only just in the second, so the test covers both precedence and
// falling through to a later root. The load paths carry no extension: text is found as .txt or
// .csv, data as .asset.
TEST_F(Roots, FirstRootWinsAndKindsPickTheirExtensions) {
    Put(first_, "TextAsset/Notes.txt", "first");
    Put(second_, "TextAsset/Notes.txt", "second");
    Put(second_, "TextAsset/Only.csv", "a,b");
    Put(first_, "DataAsset/Map_1.asset", R"({"id": 1})");
    auto notes = AssetLoader::LoadText("TextAsset/Notes");
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->text(), "first");
    EXPECT_EQ(notes->kind(), AssetKind::Text);
    EXPECT_EQ(notes->loadPath(), "TextAsset/Notes");
    // loadPath() stays as the caller wrote it, while file() is the real path with root and
    // extension, which also proves which root was used.
    EXPECT_EQ(notes->file(), (first_ / "TextAsset/Notes.txt").string());
    ASSERT_TRUE(AssetLoader::LoadText("TextAsset/Only"));
    EXPECT_EQ(AssetLoader::LoadText("TextAsset/Only")->text(), "a,b");
    auto level = AssetLoader::LoadData("DataAsset/Map_1");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->root().at("id"), 1);
}

// The accepting side of the depth boundary; the JustTooDeep row in kBad is the refusing side, one
// level further. Change the limit's meaning and one of the two fails.
TEST_F(Roots, JsonAtTheDepthLimitLoads) {
    const std::size_t limit = AssetLoader::kMaxJsonDepth;
    Put(first_, "DataAsset/Edge.json", Nested(limit, "[", "", "]"));
    auto data = AssetLoader::LoadData("DataAsset/Edge");
    ASSERT_TRUE(data);
    const nlohmann::json* at = &data->root();
    // Starts at 1 because root() is already the outermost array. With a limit of 3, "[[[]]]" needs
    // two steps to reach the empty innermost array.
    for (std::size_t i = 1; i < limit; ++i) at = &(*at)[0];
    EXPECT_TRUE(at->is_array() && at->empty());
}

// Covers both comment forms, a line comment before the root value and a block comment between
// members. Strict JSON allows neither.
TEST_F(Roots, DataAssetsAllowComments) {
    Put(first_, "DataAsset/Timing.json", "// seconds\n{\"interval\": 1.5, /* by links */ \"steps\": [1, 0.8]}");
    auto data = AssetLoader::LoadData("DataAsset/Timing");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->root().at("interval").get<float>(), 1.5f);
    EXPECT_EQ(data->root().at("steps").size(), 2u);
}

TEST_F(Roots, SpriteCoversTheWholePictureWithPivotLowerLeft) {
    PutPng(first_, "Sprite/Logo.png", 3, 2);
    auto sprite = AssetLoader::LoadSprite("Sprite/Logo");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name(), "Logo");
    EXPECT_EQ(sprite->rect(), glm::vec4(0, 0, 3, 2));
    EXPECT_EQ(sprite->pivot(), glm::vec2(0, 0));
    const Picture& pic = *sprite->picture();
    ASSERT_EQ(pic.width, 3);
    ASSERT_EQ(pic.height, 2);
    // 3 * 2 pixels at 4 bytes each. The size is asserted before At reads into the pixels.
    ASSERT_EQ(pic.Pixels().size(), 24u);
    EXPECT_EQ(pic.At(2, 1)[0], 20);  // rows stay in file order: row 1 is the lower one
    EXPECT_EQ(pic.At(2, 1)[1], 10);
    EXPECT_EQ(pic.At(0, 0)[2], 7);
}

// A game without a window never draws: loading a sprite reads the picture's size only,
// its pixels are decoded when its texture is first drawn and freed once uploaded. A
// picture that no longer decodes then shows transparent, with one line naming the file.
TEST_F(Roots, PicturePixelsAreDecodedWhenFirstDrawn) {
    PutPng(first_, "Sprite/Late.png", 3, 2);
    const fs::path broken = PutPng(first_, "Sprite/Broken.png", 4, 4);
    auto late = AssetLoader::LoadSprite("Sprite/Late");
    auto damaged = AssetLoader::LoadSprite("Sprite/Broken");
    ASSERT_TRUE(late && damaged);
    EXPECT_EQ(late->sprite()->texture()->width(), 3);
    // The width is known while rgba is still empty, which shows that loading took the size without
    // decoding.
    EXPECT_TRUE(late->picture()->rgba.empty());
    // Asking the texture for its data is what triggers decoding; the result lands in the shared
    // picture's rgba, as the next check shows.
    const std::uint8_t* pixels = late->sprite()->texture()->data();
    EXPECT_EQ(late->picture()->rgba.size(), 24u);
    // Pixel (2, 1) of a picture 3 wide starts at byte (1 * 3 + 2) * 4 = 20, and its red is 2 * 10
    // = 20.
    EXPECT_EQ(pixels[(1 * 3 + 2) * 4 + 0], 20);
    // Once uploaded the pixels are freed, and decoded again when asked for.
    late->sprite()->texture()->Uploaded();
    EXPECT_TRUE(late->picture()->rgba.empty());
    // The same pixel's green byte, 1 * 10. Reading it again after the release proves that the
    // picture can be decoded a second time from its file.
    EXPECT_EQ(late->sprite()->texture()->data()[(1 * 3 + 2) * 4 + 1], 10);

    // 33 bytes are the 8-byte signature plus the 25-byte IHDR chunk: 4 for length, 4 for type, 13
    // of data and 4 of checksum.
    std::string header(33, '\0');  // a PNG's signature and header: the size stays readable
    // The header must be read before the next line, which truncates the same file on opening. The
    // sprite was loaded while the file was whole, so only the later decoding meets the damage.
    std::ifstream(broken, std::ios::binary).read(header.data(), 33);
    std::ofstream(broken, std::ios::binary | std::ios::trunc) << header;
    // Started after the loads, so the single line counted below can come only from the failed
    // decode.
    Log::Capture capture;
    const std::uint8_t* none = damaged->sprite()->texture()->data();
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].text.find(broken.string()), std::string::npos) << capture.lines()[0].text;
    // A failed decode still fills a full-size buffer, 4 * 4 pixels of 4 zero bytes, so the pointer
    // handed out covers the whole picture.
    EXPECT_EQ(damaged->picture()->rgba, std::vector<std::uint8_t>(4 * 4 * 4, 0));
    // Byte 3 is the first pixel's alpha; 0 makes it transparent.
    EXPECT_EQ(none[3], 0);
}

// Sprite "a" leaves out its pivot and "b" gives one, so both the default and the explicit case are
// covered. The picture is 8 x 4, which keeps the texture coordinates exact fractions.
TEST_F(Roots, AtlasCutsNamedSpritesFromOnePicture) {
    PutPng(first_, "Sprite/AtlasPicture.png", 8, 4);
    Put(first_, "SpriteAtlas/Main.json",
        R"({"picture": "Sprite/AtlasPicture", "sprites": [{"name": "a", "rect": [0, 0, 4, 4]},
            {"name": "b", "rect": [4, 1, 4, 3], "pivot": [2, 1.5]}]})");
    auto atlas = AssetLoader::LoadSpriteAtlas("SpriteAtlas/Main");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->sprites().size(), 2u);
    auto b = atlas->GetSprite("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->rect(), glm::vec4(4, 1, 4, 3));
    EXPECT_EQ(b->pivot(), glm::vec2(2, 1.5f));
    EXPECT_EQ(b->picture(), atlas->picture());  // one picture shared, not copied per sprite
    // Without a "pivot" key the pivot is the lower-left corner.
    EXPECT_EQ(atlas->GetSprite("a")->pivot(), glm::vec2(0, 0));
    // Sprite names are matched case-sensitively, and an unknown name gives null.
    EXPECT_FALSE(atlas->GetSprite("B"));
    // The interface sprites share one texture; rectangles flip from lower-left to top-left.
    auto ub = b->sprite();
    ASSERT_TRUE(ub);
    EXPECT_EQ(ub->texture(), atlas->GetSprite("a")->sprite()->texture());
    EXPECT_EQ(ub->size(), glm::vec2(4, 3));
    // Texture rows run top-down: the bottom edge, y = 1 from the lower left, is 3/4 down.
    EXPECT_EQ(ub->uvMin(), glm::vec2(0.5f, 0.75f));
    // The right edge is (4 + 4) / 8 = 1. The top edge is y = 1 + 3 = 4 from the bottom, so v is 1
    // - 4 / 4 = 0. uvMin's v is therefore larger than uvMax's: min means the lower-left corner,
    // not the smaller number.
    EXPECT_EQ(ub->uvMax(), glm::vec2(1.0f, 0.0f));
    EXPECT_EQ(b->sprite(), ub);  // made once
}

// Guards against identifying a texture by its picture's address. Once a picture is freed, the next
// may be allocated at the same place and would then receive the old texture. Twenty rounds make
// such reuse likely, though no single round guarantees it.
TEST_F(Roots, EachPictureGetsItsOwnTextureEvenAtAReusedAddress) {
    PutPng(first_, "Sprite/Small.png", 2, 2);
    PutPng(first_, "Sprite/Wide.png", 3, 1);
    for (int i = 0; i < 20; ++i) {
        std::shared_ptr<Texture> kept;
        {
            auto small = AssetLoader::LoadSprite("Sprite/Small");
            ASSERT_TRUE(small);
            // Holding the texture past the inner scope keeps the old one alive, so a wrong match
            // by address would have something to return.
            kept = small->sprite()->texture();  // outlives its picture
        }
        auto wide = AssetLoader::LoadSprite("Sprite/Wide");
        ASSERT_TRUE(wide);
        // The two pictures differ in width, so a stale texture would report 2 here instead of 3.
        ASSERT_EQ(wide->sprite()->texture()->width(), 3) << "round " << i;
        EXPECT_NE(wide->sprite()->texture(), kept);
    }
}

TEST_F(Roots, MaterialFontAndGraphDescriptors) {
    Put(first_, "Materials/Blue.json",
        R"({"shader": "flat", "color": [0.2, 0.4, 1], "texture": "Sprite/Back", "floats": {"_Gloss": 0.5},
            "colors": {"_Rim": [1, 1, 1, 0.5]}})");
    Put(first_, "Font/Chinese.json", R"({"family": "WenQuanYi Micro Hei", "file": "wqy-microhei.ttc", "face": 0, "size": 48})");
    Put(first_, "TreeGraph/Entry.json", R"({"root": {"task": "Sequence", "children": []}})");

    auto m = AssetLoader::LoadMaterial("Materials/Blue");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader, "flat");
    // Three colour components are enough; alpha then becomes 1. The "_Rim" entry below gives all
    // four.
    EXPECT_EQ(m->color, glm::vec4(0.2f, 0.4f, 1.0f, 1.0f));
    // The texture is kept as a load path. No Sprite/Back picture is written here, so the material
    // must load without resolving it.
    EXPECT_EQ(m->texture, "Sprite/Back");
    EXPECT_EQ(m->floats.at("_Gloss"), 0.5f);
    EXPECT_EQ(m->colors.at("_Rim"), glm::vec4(1, 1, 1, 0.5f));

    auto f = AssetLoader::LoadFont("Font/Chinese");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->family, "WenQuanYi Micro Hei");
    // The descriptor carries the font file's name as text; the test puts no such file in the
    // roots.
    EXPECT_EQ(f->fontFile, "wqy-microhei.ttc");
    EXPECT_EQ(f->pixelSize, 48);

    auto g = AssetLoader::LoadTreeGraph("TreeGraph/Entry");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->kind(), AssetKind::TreeGraph);
    EXPECT_EQ(g->root().at("root").at("task"), "Sequence");

    // The generic entry point hands out the same kinds, for loaders with one target per entry.
    EXPECT_TRUE(std::dynamic_pointer_cast<const MaterialAsset>(AssetLoader::Load("Materials/Blue", AssetKind::Material)));
    // The cast checks the concrete class behind the generic pointer, which a plain null check
    // would not.
    EXPECT_TRUE(std::dynamic_pointer_cast<const TreeGraphAsset>(AssetLoader::Load("TreeGraph/Entry", AssetKind::TreeGraph)));
    EXPECT_FALSE(AssetLoader::Load("Materials/Blue", AssetKind::Sprite));  // no Materials/Blue.png
}

// One row of the bad-content table. The fields are plain pointers, so any text they point to must
// live as long as the tests run.
struct BadContent {
    const char* name;
    AssetKind kind;
    const char* file;  // written below the first root; null: nothing is written
    const char* bytes;
    const char* loadPath;
    const char* problem;  // text the one log line must hold
};

// JSON nested past the loader's limit: every JSON kind refuses it before a reader walks it.
const std::string kDeepArrays = Nested(100000, "[", "", "]");
// The smallest refused depth, so an off-by-one in the limit check shows here while the far deeper
// inputs would still pass.
const std::string kJustTooDeep = Nested(AssetLoader::kMaxJsonDepth + 1, "[", "", "]");
const std::string kDeepObjects = Nested(100000, "{\"a\": ", "1", "}");
// Every repetition adds two levels, an object and its "children" array, so this text nests about
// 200000 deep.
const std::string kDeepTemplate = Nested(100000, "{\"children\": [", "{}", "]}");
// The "shader" key is present so that the loader cannot complain about that instead; the depth
// alone is wrong.
const std::string kDeepMaterial = "{\"shader\": \"flat\", \"floats\": " + Nested(50000, "{\"x\": ", "1", "}") + "}";

// Must stay below the deep strings: globals in one source file are initialized in order, and the
// rows take c_str() of those strings. Each name becomes part of a test name, so it must be unique
// and hold only letters, digits or underscores.
const BadContent kBad[] = {
    {"MissingFile", AssetKind::Data, nullptr, "", "DataAsset/Nothing", "no file DataAsset/Nothing (.json or .asset)"},
    {"InvalidJson", AssetKind::Data, "DataAsset/Broken.json", "{\"amount\": 50,", "DataAsset/Broken", "invalid JSON"},
    {"TruncatedGraph", AssetKind::TreeGraph, "TreeGraph/A.json", "{\"root\": [", "TreeGraph/A", "invalid JSON"},
    {"GraphNotObject", AssetKind::TreeGraph, "TreeGraph/B.json", "[1, 2]", "TreeGraph/B", "must be a JSON object"},
    {"NotAPicture", AssetKind::Sprite, "Sprite/Fake.png", "just text", "Sprite/Fake", "not a picture"},
    {"EmptyPicture", AssetKind::Sprite, "Sprite/Empty.png", "", "Sprite/Empty", "not a picture"},
    {"MaterialNoShader", AssetKind::Material, "Materials/M.json", "{\"color\": [1, 1, 1]}", "Materials/M", "\"shader\""},
    {"MaterialBadColor", AssetKind::Material, "Materials/C.json", "{\"shader\": \"flat\", \"color\": [1, \"red\"]}",
     "Materials/C", "\"color\" must be 3 or 4 numbers"},
    {"MaterialUnknownKey", AssetKind::Material, "Materials/K.json", "{\"shader\": \"flat\", \"colour\": [1, 1, 1]}",
     "Materials/K", "unknown key \"colour\""},
    {"FontNoFamily", AssetKind::Font, "Font/F.json", "{\"size\": 12}", "Font/F", "\"family\""},
    {"FontBadFace", AssetKind::Font, "Font/G.json", "{\"family\": \"x\", \"face\": -1}", "Font/G", "\"face\""},
    {"AtlasNoPicture", AssetKind::SpriteAtlas, "SpriteAtlas/X.json", "{\"picture\": \"Sprite/None\", \"sprites\": []}",
     "SpriteAtlas/X", "no picture \"Sprite/None\""},
    {"TemplateInvalidJson", AssetKind::Template, "Prefabs/T.json", "{\"name\": }", "Prefabs/T", "invalid JSON"},
    {"DeepDataAsset", AssetKind::Data, "DataAsset/Deep.json", kDeepArrays.c_str(), "DataAsset/Deep", "nested deeper than"},
    {"JustTooDeep", AssetKind::Data, "DataAsset/Edge.json", kJustTooDeep.c_str(), "DataAsset/Edge", "nested deeper than"},
    {"DeepTreeGraph", AssetKind::TreeGraph, "TreeGraph/Deep.json", kDeepObjects.c_str(), "TreeGraph/Deep",
     "nested deeper than"},
    {"DeepTemplate", AssetKind::Template, "Prefabs/Deep.json", kDeepTemplate.c_str(), "Prefabs/Deep", "nested deeper than"},
    {"DeepMaterial", AssetKind::Material, "Materials/Deep.json", kDeepMaterial.c_str(), "Materials/Deep",
     "nested deeper than"},
};

// GoogleTest finds this by argument-dependent lookup and prints a failing row by name; otherwise
// it would dump the struct's raw bytes.
void PrintTo(const BadContent& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface because Roots already derives from Test; TestWithParam would bring in a
// second Test base.
class BadFiles : public Roots, public ::testing::WithParamInterface<BadContent> {};

TEST_P(BadFiles, LoadGivesNullAndOneLineNamingFileAndProblem) {
    const BadContent& c = GetParam();
    // When a row writes no file, the load path stands in for the file name, so the later check
    // remains valid.
    std::string file = c.loadPath;
    if (c.file) file = Put(first_, c.file, c.bytes).string();
    Log::Capture capture;
    EXPECT_FALSE(AssetLoader::Load(c.loadPath, c.kind));
    // Exactly one line, so a problem is neither swallowed nor reported twice. ASSERT stops the
    // test before lines()[0] is read from an empty list.
    ASSERT_EQ(capture.lines().size(), 1u);
    const auto& line = capture.lines()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.text.find(c.loadPath), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(file), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(c.problem), std::string::npos) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Content, BadFiles, ::testing::ValuesIn(kBad),
                         [](const auto& param) { return std::string(param.param.name); });

// The descriptor sits in the first root and its pictures in the second, so the folder is looked up
// across the roots rather than beside the descriptor.
TEST_F(Roots, FolderAtlasMakesOneSpritePerPicture) {
    PutPng(second_, "UGUIAtlas/Main/btn_b.png", 2, 3);
    PutPng(second_, "UGUIAtlas/Main/btn_a.png", 5, 1);
    Put(second_, "UGUIAtlas/Main/readme.txt", "not a picture, not a sprite");
    Put(first_, "SpriteAtlas/Main.json", R"({"folder": "UGUIAtlas/Main"})");
    auto atlas = AssetLoader::LoadSpriteAtlas("SpriteAtlas/Main");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->sprites().size(), 2u);
    // btn_b was written first, yet btn_a comes first here: the sprites are ordered by name, not by
    // creation.
    EXPECT_EQ(atlas->sprites()[0]->name(), "btn_a");
    auto b = atlas->GetSprite("btn_b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->rect(), glm::vec4(0, 0, 2, 3));
    EXPECT_EQ(b->pivot(), glm::vec2(0, 0));
    EXPECT_EQ(b->picture()->width, 2);

    // The descriptor is valid and found; only the folder it names is absent, and that alone must
    // make the whole atlas null.
    Put(first_, "SpriteAtlas/Gone.json", R"({"folder": "UGUIAtlas/Gone"})");
    Log::Capture capture;
    EXPECT_FALSE(AssetLoader::LoadSpriteAtlas("SpriteAtlas/Gone"));
    EXPECT_TRUE(capture.Contains("no folder \"UGUIAtlas/Gone\""));
}

TEST_F(Roots, AtlasSpriteOutsideThePictureIsRefused) {
    PutPng(first_, "Sprite/Small.png", 4, 4);
    // The rectangle starts inside the picture but ends at 2 + 4 = 6, beyond its 4 pixels in both
    // directions. One such sprite refuses the whole atlas.
    Put(first_, "SpriteAtlas/S.json", R"({"picture": "Sprite/Small", "sprites": [{"name": "big", "rect": [2, 2, 4, 4]}]})");
    Log::Capture capture;
    EXPECT_FALSE(AssetLoader::LoadSpriteAtlas("SpriteAtlas/S"));
    EXPECT_TRUE(capture.Contains("sprite \"big\" lies outside the picture"));
}

}  // namespace
}  // namespace engine
