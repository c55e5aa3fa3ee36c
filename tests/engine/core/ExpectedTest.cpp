// Expected and SR_ASSERT: a failure carries its reason, reading a failure's value traps.
#include "engine/core/Expected.h"

#include <gtest/gtest.h>

namespace {

// Only empty text becomes a failure; std::stoi throws on text without a leading number, so callers
// pass digits or nothing.
engine::Expected<int> Parse(const std::string& text) {
    if (text.empty()) return engine::Fail("empty text");
    return std::stoi(text);
}

TEST(ExpectedTest, ValueAndFailureAreExclusive) {
    auto ok = Parse("12");
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, 12);
    EXPECT_TRUE(ok.error().empty());
    auto bad = Parse("");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), "empty text");
    EXPECT_EQ(bad.value_or(-1), -1);
    // A default-made Expected<void> is a success.
    engine::Expected<void> done;
    EXPECT_TRUE(done);
    engine::Expected<void> failed = engine::Fail("disk full");
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error(), "disk full");
}

TEST(ExpectedDeathTest, ReadingTheValueOfAFailureTraps) {
    // This style runs the test binary afresh for the child process instead of just forking.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto bad = Parse("");
    // The pattern is a regular expression, hence the escaped parentheses.
    EXPECT_DEATH((void)bad.value(), "Expected::value\\(\\) on a failure");
}

}  // namespace
