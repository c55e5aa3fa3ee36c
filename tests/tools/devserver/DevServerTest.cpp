// The development backend on hostile input: pack names that would write outside its packs
// folder or over the version file, version lines whose numbers do not fit, fault rules
// with numbers out of bounds, a header that is not UTF-8, and delayed answers that must
// hold neither other requests nor the stop. The server runs as the real process.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/DevServerProcess.h"
#include "tools/devserver/PackBuilder.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Feeds the pack builder and a live development server input they must refuse or survive, and
// checks that a refusal changes nothing. The folder fixture lays out a fresh root with a version
// file and a small resources tree; the running fixture then starts a server process on that root
// and reaches it over loopback. Refusals on disk are judged by comparing snapshots of the whole
// test folder, and refusals over HTTP by the status, the one-line message and how ordinary
// requests are answered afterwards.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The folders come first because an ofstream does not create them. The stream is a temporary, so
// it is flushed and closed when the statement ends and the file can be read back at once.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Every file below `folder` with its content, to see that a refusal wrote nothing.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // Keys are relative paths in a sorted map, so two snapshots compare equal whatever order the
    // directory walk takes. Only regular files count; a folder alone does not change a snapshot.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files[fs::relative(e.path(), folder).generic_string()] = ReadFile(e.path());
    return files;
}

// Both trees sit below folder_, so a snapshot of folder_ also sees files written outside the packs
// folder. From root/packs, "../x" would land in root and "../../x" in folder_ itself, and either
// would show.
class DevServerFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* data = std::getenv("STONERIDGE_DATA_DIR");
        // The test's name keeps the tests apart when several run in one process and share the data
        // folder.
        folder_ = fs::path(data ? data : "/tmp") /
                  ("devserver-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        root_ = folder_ / "root";
        resources_ = folder_ / "resources";
        WriteFile(resources_ / "TextAsset" / "Notes.txt", "notes");
        // A version file with one unrelated pack is there from the start, so a refusal that still
        // rewrote it would show up in the snapshot.
        WriteFile(root_ / "packs" / PackBuilder::kVersionFile,
                  "{{version = 1}}\n{{id = shared},{md5 = 0123},{size = 5},{version = 2}}");
    }

    fs::path folder_, root_, resources_;
};

TEST_F(DevServerFolder, APackNameThatIsNoPlainFileNameIsRefusedBeforeAnythingIsWritten) {
    const std::string absolute = (folder_ / "elsewhere").string();
    // Besides paths that climb or are absolute, the list holds the version file's own name in two
    // spellings, which are one file where the file system ignores case, and "a}b", whose brace
    // would end a field of the version line early.
    const std::vector<std::string> names = {"../x", "../../x", absolute, "sub/ui", "AssetBundleVersion.txt",
                                            "assetbundleversion.TXT", ".hidden", "", "a}b", "ui pack",
                                            std::string(129, 'a')};
    // One snapshot serves the whole loop: as no name may write anything, the folder must still
    // equal it after the last one.
    const auto before = Snapshot(folder_);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto added = PackBuilder::AddPack(root_.string(), name, resources_.string());
        ASSERT_FALSE(added);
        EXPECT_NE(added.error().find("pack name"), std::string::npos) << added.error();
        EXPECT_EQ(added.error().find('\n'), std::string::npos);
        // The version file can be reached without building a pack, so the calls that set and look
        // up a line must refuse the same names as AddPack.
        EXPECT_FALSE(PackBuilder::SetVersionLine(root_.string(), {name, "0123", 5, 1}));
        EXPECT_FALSE(PackBuilder::LineOf(root_.string(), name, 1));
        EXPECT_EQ(Snapshot(folder_), before);
    }
    // A dependency is a pack name too.
    EXPECT_FALSE(PackBuilder::AddPack(root_.string(), "ui", resources_.string(), {"../shared"}));
    EXPECT_EQ(Snapshot(folder_), before);
    // The command says so in one line and fails.
    const std::string command = std::string(STONERIDGE_DEVSERVER) + " --root " + root_.string() +
                                " --add-pack ../x " + resources_.string() + " 2>" + (folder_ / "err").string();
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it is decoded first; a command
    // killed by a signal fails here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    const std::string error = ReadFile(folder_ / "err");
    EXPECT_NE(error.find("pack name \"../x\""), std::string::npos) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    fs::remove(folder_ / "err");
    EXPECT_EQ(Snapshot(folder_), before);
    // A plain name still makes its pack, beside the version file.
    ASSERT_TRUE(PackBuilder::AddPack(root_.string(), "ui.v2-a_b", resources_.string()));
    // Dots, hyphens and underscores inside a name are allowed, and the pack's file carries the
    // name as given, with no extension added.
    EXPECT_TRUE(fs::is_regular_file(root_ / "packs" / "ui.v2-a_b"));
}

TEST_F(DevServerFolder, AVersionLineWhoseNumberDoesNotFitIsRefusedNamingTheFileAndPack) {
    struct Case {
        const char* version;
        bool refused;
        unsigned after;  // when accepted: the version the changed pack gets
    };
    // A changed pack's version goes up by one, so 3 becomes 4 and 0 becomes 1. 4294967295 is the
    // largest 32-bit value and would wrap round to 0, which is why it is refused although it can
    // be read.
    const std::vector<Case> cases = {
        {"99999999999999999999999", true, 0},  // past every integer type
        {"4294967296", true, 0},               // past the game's 32 bits
        {"4294967295", true, 0},               // fits, but cannot go up
        {"-1", true, 0},
        {"abc", true, 0},
        {"3x", true, 0},
        {"3", false, 4},
        {"0", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const fs::path file = root_ / "packs" / PackBuilder::kVersionFile;
        // The file is written anew for each case because an accepted case changes it. The recorded
        // md5 has four characters and so cannot equal a real digest, which makes the pack count as
        // changed.
        WriteFile(file, "{{version = 1}}\n{{id = ui},{md5 = 0123},{size = 5},{version = " + std::string(c.version) +
                            "}}");
        // An accepted case leaves a pack file behind. It goes before the snapshot is taken, so
        // each case starts from the same folder.
        fs::remove(root_ / "packs" / "ui");
        const auto before = Snapshot(folder_);
        const auto added = PackBuilder::AddPack(root_.string(), "ui", resources_.string());
        if (c.refused) {
            ASSERT_FALSE(added);
            EXPECT_NE(added.error().find(file.string()), std::string::npos) << added.error();
            EXPECT_NE(added.error().find("pack ui"), std::string::npos) << added.error();
            EXPECT_EQ(added.error().find('\n'), std::string::npos);
            EXPECT_EQ(Snapshot(folder_), before);
        } else {
            ASSERT_TRUE(added) << added.error();
            EXPECT_EQ(added->version, c.after);
        }
    }
}

// Adds a server process of its own to each test, so fault rules and recorded requests do not carry
// over from one test to the next.
class DevServerRunning : public DevServerFolder {
  protected:
    void SetUp() override {
        // The base must run first: root_ is empty until then, and the server is started on it.
        DevServerFolder::SetUp();
        server_ = std::make_unique<testsupport::DevServerProcess>(root_.string());
        // A fatal failure in SetUp keeps Google Test from running the test body, so no test talks
        // to a server that did not start.
        ASSERT_TRUE(server_->running());
    }
    // The read timeout limits how long a test hangs when an answer does not come. A test that
    // waits on purpose passes a longer one.
    httplib::Client Client(int readSeconds = 10) {
        httplib::Client c("127.0.0.1", server_->port());
        c.set_read_timeout(readSeconds, 0);
        c.set_connection_timeout(5, 0);
        return c;
    }

    std::unique_ptr<testsupport::DevServerProcess> server_;
};

TEST_F(DevServerRunning, ARuleOrATimeWithANumberOutOfBoundsIsRefusedInOneLine) {
    struct Case {
        std::string body;
        std::string named;
    };
    // 600001 is one past the longest delay, which is accepted further down. 4294967796 is
    // 4294967296 + 500, so cut to 32 bits it would pass for the ordinary status 500. The quoted
    // "3000" and 1.5 show that only whole JSON numbers will do.
    const std::vector<Case> cases = {
        {R"({"path": "/user", "delayMs": 2000000000})", "delayMs"},
        {R"({"path": "/user", "delayMs": 600001})", "delayMs"},
        {R"({"path": "/user", "delayMs": -1})", "delayMs"},
        {R"({"path": "/user", "delayMs": "3000"})", "delayMs"},
        {R"({"path": "/user", "delayMs": 1.5})", "delayMs"},
        {R"({"path": "/user", "times": 0})", "times"},  // would never run out
        {R"({"path": "/user", "times": -2})", "times"},
        {R"({"path": "/user", "status": 99})", "status"},
        {R"({"path": "/user", "status": 4294967796})", "status"},
        {R"({"path": "/user", "bodyBytes": 1000000000000})", "bodyBytes"},
        {R"({"delayMs": 10})", "path"},
        {R"(not json)", "parse"},
    };
    auto client = Client();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const auto r = client.Post("/devserver/rules", c.body, "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400);
        // rfind with position 0 matches only at the start, so this asks for the prefix and not
        // just for the words somewhere in the body.
        EXPECT_EQ(r->body.rfind("bad rule: ", 0), 0u) << r->body;
        EXPECT_NE(r->body.find(c.named), std::string::npos) << r->body;
        EXPECT_EQ(r->body.find('\n'), std::string::npos) << r->body;
    }
    for (const char* time : {"soon", "99999999999999999999999", "-5", ""}) {
        SCOPED_TRACE(time);
        const auto r = client.Put("/devserver/time", time, "text/plain");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400) << r->body;
    }
    // Nothing refused took effect: the user record and the clock answer as usual.
    const auto user = client.Post("/user", "{}", "application/json");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->status, 200);
    const auto time = client.Get("/levelData/getTime");
    ASSERT_TRUE(time);
    // atoll gives 0 for text that does not start with a number, so an error text in place of the
    // time fails as well.
    EXPECT_GT(std::atoll(time->body.c_str()), 1700000000);
    // The bounds themselves are rules, and a count runs out.
    auto accepted = client.Post("/devserver/rules", R"({"path": "/user", "status": 503, "times": 2})", "application/json");
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->status, 200) << accepted->body;
    std::vector<int> statuses;
    for (int i = 0; i < 3; ++i) statuses.push_back(client.Post("/user", "{}", "application/json")->status);
    // The rule is used up by two requests, and the third gets the normal answer again.
    EXPECT_EQ(statuses, (std::vector<int>{503, 503, 200}));
    // No request in this test goes to /x, so the ten-minute delay is accepted without anything
    // having to wait for it.
    accepted = client.Post("/devserver/rules", R"({"path": "/x", "delayMs": 600000, "bodyBytes": 67108864})",
                           "application/json");
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->status, 200) << accepted->body;
}

// The web app calls the backend from its page's origin: the browser asks first (a
// preflight) and then reads an answer only when it allows that origin.
TEST_F(DevServerRunning, APageFromAnotherOriginMayCallIt) {
    auto client = Client();
    const httplib::Headers fromPage = {{"Origin", "http://127.0.0.1:8022"}};
    const auto preflight = client.Options("/user", {{"Origin", "http://127.0.0.1:8022"},
                                                    {"Access-Control-Request-Method", "POST"},
                                                    {"Access-Control-Request-Headers", "content-type"}});
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "*");
    EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Headers"), "*");
    // This is both the real cross-origin request and the look at the record: the preflight was
    // sent before it and would be listed by now.
    const auto answer = client.Get("/devserver/received", fromPage);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "*");
    EXPECT_EQ(answer->body.find("OPTIONS"), std::string::npos) << "a preflight is not a request to record";
}

TEST_F(DevServerRunning, AHeaderThatIsNotUtf8IsAnsweredAndRecorded) {
    // The request is written by hand on a plain socket, so the header's bytes reach the server
    // exactly as spelled here.
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(server_->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // 0xff and 0xfe occur in no UTF-8 text. "Connection: close" makes the server end the
    // connection after its answer, which is what ends the reading loop below.
    const std::string request =
        "POST /user HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Player: Ana\xff\xfe\r\nContent-Length: 2\r\n"
        "Connection: close\r\n\r\n{}";
    ASSERT_EQ(::send(sock, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    std::string answer;
    char block[4096];
    for (ssize_t n; (n = ::recv(sock, block, sizeof block, 0)) > 0;) answer.append(block, static_cast<std::size_t>(n));
    ::close(sock);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    const auto received = server_->ReceivedAt("/user");
    ASSERT_EQ(received.size(), 1u) << received.dump();
    // Each bad byte turns into one U+FFFD, EF BF BD in UTF-8, so two bytes give two of them and
    // "Ana" stays as it was.
    EXPECT_EQ(received[0]["headers"]["X-Player"], "Ana\xef\xbf\xbd\xef\xbf\xbd");  // replacement characters
    EXPECT_EQ(received[0]["body"], "{}");
}

TEST_F(DevServerRunning, ADelayedAnswerHoldsNeitherOtherRequestsNorTheStop) {
    auto client = Client();
    // The longest delay there is, for every request of the path: more waiting requests
    // than a fixed pool of threads would have.
    const auto rule = client.Post("/devserver/rules", R"({"path": "/levelData/getTime", "delayMs": 600000, "times": -1})",
                                  "application/json");
    ASSERT_TRUE(rule);
    ASSERT_EQ(rule->status, 200) << rule->body;
    constexpr int kWaiting = 24;
    std::atomic<int> answered{0};
    std::vector<std::thread> waiting;
    for (int i = 0; i < kWaiting; ++i)
        waiting.emplace_back([&] {
            // Each thread has its own client and so its own connection. The 60 seconds outlast the
            // rest of the test, so it is the server's stop that ends these requests and not their
            // own timeout.
            auto c = Client(60);
            if (c.Get("/levelData/getTime")) ++answered;
        });
    // Every waiting request has arrived, and the others are still answered meanwhile.
    for (int tries = 0; tries < 500 && server_->ReceivedAt("/levelData/getTime").size() < kWaiting; ++tries)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(server_->ReceivedAt("/levelData/getTime").size(), static_cast<std::size_t>(kWaiting));
    const auto user = client.Post("/user", "{}", "application/json");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->status, 200);
    EXPECT_EQ(answered.load(), 0);
    // SIGTERM ends the waits and the process.
    int status = -1;
    // Ten seconds are far less than the 600 seconds of the delay, so a stop that sat the delays
    // out would not make it.
    const bool ended = server_->Terminate(10s, &status);
    EXPECT_TRUE(ended);
    // The status says something only once the process has ended.
    if (ended) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    server_.reset();  // a server that did not stop is killed, so the waiting requests end
    for (std::thread& t : waiting) t.join();
}

}  // namespace
}  // namespace tools
