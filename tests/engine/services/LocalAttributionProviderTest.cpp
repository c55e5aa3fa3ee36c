// The local attribution provider: events appended as JSON lines in order, events sent
// before initialisation held until it, and the developer key never written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/Paths.h"
#include "engine/services/LocalAttributionProvider.h"

namespace {

// Drives the provider through Init and SendEvent and compares what lands in its log file, one JSON
// object per line. The fixture removes the file before each test, so line counts start from zero.
// Events sent too early are held in memory, and the Init that succeeds writes them out ahead of
// later ones.
std::vector<nlohmann::json> ReadLines(const std::string& file, std::string* raw = nullptr) {
    std::ifstream in(file);
    std::vector<nlohmann::json> out;
    std::string line, all;
    while (std::getline(in, line)) {
        all += line + "\n";
        // parse throws on malformed text, so a broken or half-written line fails the test.
        out.push_back(nlohmann::json::parse(line));
    }
    if (raw) *raw = all;
    return out;
}

class LocalAttributionProviderTest : public ::testing::Test {
  protected:
    void SetUp() override { std::filesystem::remove(file); }
    const std::string file =
        engine::Paths::DataFolder() + "/" + engine::LocalAttributionProvider::kFileName;
};

TEST_F(LocalAttributionProviderTest, EventsWaitForInitialisationThenAppendInOrder) {
    engine::LocalAttributionProvider attribution;
    EXPECT_EQ(attribution.file(), file);
    attribution.SendEvent("winlevel_1", {{"winlevel", "1"}});
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(attribution.waitingCount(), 1u);

    const std::string key = "AbCdEfGhIjKlMnOpQrStUv";
    attribution.SetDevKey(key);
    attribution.Init(key, "AttributionCallbacks");
    attribution.SendEvent("ad_1", {{"ad", "1"}});
    std::string raw;
    const auto lines = ReadLines(file, &raw);
    // The held event is written by Init, hence before ad_1.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "winlevel_1");
    EXPECT_EQ(lines[0]["values"], nlohmann::json({{"winlevel", "1"}}));
    EXPECT_EQ(lines[1]["name"], "ad_1");
    EXPECT_EQ(lines[1]["values"]["ad"], "1");
    EXPECT_TRUE(lines[1]["time"].is_number());
    // Searches the raw text, so the key would be found in any field or name.
    EXPECT_EQ(raw.find(key), std::string::npos);

    // A second provider over the same file appends after them (the file is a log).
    engine::LocalAttributionProvider again;
    again.Init(key, "AttributionCallbacks");
    again.SendEvent("ad_2", {{"ad", "2"}});
    // Two lines from the first provider and one from the second.
    EXPECT_EQ(ReadLines(file).size(), 3u);
}

TEST_F(LocalAttributionProviderTest, WithoutAKeyNothingIsWritten) {
    engine::LocalAttributionProvider attribution;
    attribution.Init("", "AttributionCallbacks");
    EXPECT_FALSE(attribution.initialised());
    attribution.SendEvent("ad_1", {{"ad", "1"}});
    EXPECT_FALSE(std::filesystem::exists(file));
    attribution.Init("AbCdEfGhIjKlMnOpQrStUv", "AttributionCallbacks");
    // The event sent after the refused Init was held, not lost, and is written exactly once.
    EXPECT_EQ(ReadLines(file).size(), 1u);
}

}  // namespace
