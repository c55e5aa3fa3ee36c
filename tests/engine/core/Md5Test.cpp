// The one MD5: the reference vectors, and the same digest however the bytes arrive
// (stored files hold these digests, so they must never move).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/Md5.h"

namespace {

TEST(Md5, GivesTheReferenceDigestsWholeInPiecesAndFromAStream) {
    const struct {
        std::string bytes;
        const char* hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(200000, 'x'), nullptr},  // longer than a stream block: checked against the whole
    };
    for (const auto& c : cases) {
        const std::string whole = engine::Md5::Of(c.bytes);
        if (c.hex) {
            EXPECT_EQ(whole, c.hex) << c.bytes;
        }
        engine::Md5 pieces;
        for (std::size_t i = 0; i < c.bytes.size(); i += 7) pieces.Update(std::string_view(c.bytes).substr(i, 7));
        EXPECT_EQ(pieces.Hex(), whole);
        std::istringstream stream(c.bytes);
        std::uintmax_t size = 0;
        const auto streamed = engine::Md5::OfStream(stream, &size);
        ASSERT_TRUE(streamed) << streamed.error();
        EXPECT_EQ(*streamed, whole);
        EXPECT_EQ(size, c.bytes.size());
    }
}

}  // namespace
