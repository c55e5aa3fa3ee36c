// The map-text writer of the catalogue and the file digests it records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Paths.h"
#include "tools/pipeline/CatalogueLine.h"
#include "tools/pipeline/FileDigest.h"

namespace tools {
namespace {

TEST(CatalogueLine, WritesPairsInInsertionOrder) {
    EXPECT_EQ(CatalogueLine().ToString(), "{}");
    EXPECT_EQ(CatalogueLine().Add("id", "x").ToString(), "{{id = x}}");
    EXPECT_EQ(CatalogueLine().Add("type", "Sprite").Add("id", "UI_LOGO").Add("atlas", "").ToString(),
              "{{type = Sprite},{id = UI_LOGO},{atlas = }}");
    // Values are written as they are, " = " and braces included; a repeated key is kept twice.
    EXPECT_EQ(CatalogueLine().Add("a", "b = c").Add("a", "{d}").ToString(), "{{a = b = c},{a = {d}}}");
}

struct DigestCase {
    std::string bytes;
    const char* md5;
};

TEST(FileDigest, KnownDigestsOfTextsAndFiles) {
    const DigestCase cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        // Longer than one read block, so the blocks must chain.
        {std::string(100000, 'a'), "1af6d6f2f682f76f80e606aeaaee1680"},
    };
    const std::string file = engine::Paths::DataFolder() + "/digest.bin";
    for (const auto& c : cases) {
        EXPECT_EQ(FileDigest::Md5(c.bytes), c.md5);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        const auto digest = FileDigest::Of(file);
        ASSERT_TRUE(digest) << digest.error();
        EXPECT_EQ(digest->md5, c.md5);
        EXPECT_EQ(digest->size, c.bytes.size());
    }
}

TEST(FileDigest, MissingFileNamesItInTheError) {
    const auto digest = FileDigest::Of("no/such/file.png");
    EXPECT_FALSE(digest);
    EXPECT_NE(digest.error().find("no/such/file.png"), std::string::npos) << digest.error();
}

}  // namespace
}  // namespace tools
