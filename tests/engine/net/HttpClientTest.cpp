// The HTTP client against loopback servers: methods, headers and bodies, status flags,
// refused, stalled and flooding servers, routines awaiting requests, and callbacks that
// only ever run from the frame's poll, and a pause that ends the network thread.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Paths.h"
#include "tests/support/SilentServer.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;

// The kernel keeps one entry here per thread of this process, so the count takes in threads that
// libraries start as well as those the test starts. It needs a mounted /proc.
int Threads() {
    int n = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// An answering server on a loopback port of its own, on its own thread.
class EchoServer {
  public:
    // The routes are set before the listening thread exists, so no request can meet a
    // half-configured server. The echo answer is method, probe header and body joined by single
    // spaces: an empty body still leaves the second space, as in "GET probe-1 ".
    EchoServer() {
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + " " + req.get_header_value("X-Probe") + " " + req.body,
                            "text/plain");
        };
        server_.Get("/echo", echo);
        server_.Post("/echo", echo);
        server_.Put("/echo", echo);
        // The captured digits become the status, so a test picks the answer by its path:
        // /status/404 answers 404.
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status body", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(10u << 20, 'x'), "text/plain");  // 10 MB, length known
        });
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // Sent without a length in advance, so a client learns the size only by counting what
            // arrives. The provider is called again with the offset reached so far: 160 pieces of
            // 64 KB make exactly 10 MB, and the next call ends the body through done().
            res.set_chunked_content_provider("text/plain",
                                             [](std::size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= (10u << 20)) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 const std::string chunk(64 * 1024, 'y');
                                                 // A failed write is passed back as false, which ends
                                                 // the transfer when the client has hung up early.
                                                 return sink.write(chunk.data(), chunk.size());
                                             });
        });
        // One request per connection, so stopping never waits for an idle kept-alive one.
        server_.set_keep_alive_max_count(1);
        // The system picks a free port, so several servers can run side by side. It must be known
        // before url() is used.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Bound and listening already: connections wait in the queue until the thread accepts.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~EchoServer() {
        // stop() makes the listening call return, and only then can the join finish. Destroying a
        // thread that is still joinable would terminate the test program.
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Gives each test a fresh application and client. Attaching the client lets app->Step() poll it,
// so the helpers get their answers by running frames; the network itself moves on in real time
// between them.
class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Time::Reset();
        app = std::make_unique<engine::Application>("Net");
        client = std::make_unique<engine::HttpClient>();
        client->AttachTo(*app);
    }
    void TearDown() override {
        // The client goes first, while the application it was attached to still exists.
        client.reset();
        app.reset();
    }
    // Steps frames until `done` holds or `limit` of real time passed; true when it held.
    template <class F>
    bool StepUntil(F done, std::chrono::milliseconds limit = 5000ms) {
        const auto end = std::chrono::steady_clock::now() + limit;
        // The condition is tested before the clock, so one that already holds succeeds without
        // running a frame, and one that comes true in the last step still counts. The short sleep
        // gives the network and server threads time between frames.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            app->Step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Sends and steps until the answer is in.
    HttpResponse Run(HttpRequest request) {
        std::optional<HttpResponse> answer;
        client->Send(std::move(request), [&](const HttpResponse& r) { answer = r; });
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void.
        // Without an answer the caller gets a default response and its own checks go on.
        EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }, 20000ms));
        return answer.value_or(HttpResponse{});
    }
    static HttpRequest Request(HttpMethod method, std::string url, std::string body = {}) {
        HttpRequest r;
        r.method = method;
        r.url = std::move(url);
        r.body = std::move(body);
        r.headers = {{"X-Probe", "probe-1"}};
        return r;
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::HttpClient> client;
};

TEST_F(HttpClientTest, SendsEachMethodWithItsHeaderAndBody) {
    EchoServer server;
    const struct {
        HttpMethod method;
        std::string body, expected;
    } cases[] = {
        {HttpMethod::Get, "", "GET probe-1 "},
        {HttpMethod::Post, "{\"a\":1}", "POST probe-1 {\"a\":1}"},
        {HttpMethod::Put, "put body", "PUT probe-1 put body"},
    };
    for (const auto& c : cases) {
        const HttpResponse r = Run(Request(c.method, server.url("/echo"), c.body));
        EXPECT_EQ(r.status, 200) << c.expected;
        EXPECT_TRUE(r.ok()) << r.Describe();
        EXPECT_EQ(r.body, c.expected);
    }
}

TEST_F(HttpClientTest, ErrorStatusesAreAnswersWithTheHttpErrorFlag) {
    EchoServer server;
    // 302 is here as the edge below the error range: it comes back as it is, with its body and no
    // error flag. 204 is the one status whose body is not compared, since HTTP allows it none.
    for (long status : {200L, 204L, 302L, 400L, 404L, 500L, 503L}) {
        const HttpResponse r =
            Run(Request(HttpMethod::Get, server.url("/status/" + std::to_string(status))));
        EXPECT_EQ(r.status, status);
        EXPECT_FALSE(r.isNetworkError) << status;
        EXPECT_EQ(r.isHttpError, status >= 400) << status;
        if (status != 204) {
            EXPECT_EQ(r.body, "status body") << status;
        }
    }
}

TEST_F(HttpClientTest, ARefusedConnectionIsANetworkError) {
    const int port = testsupport::RefusingPort();
    const HttpResponse r =
        Run(Request(HttpMethod::Post, "http://127.0.0.1:" + std::to_string(port) + "/x", "{}"));
    EXPECT_TRUE(r.isNetworkError);
    EXPECT_FALSE(r.timedOut);
    // No HTTP answer was read, so the status stays 0 and the reason is in the error text. A
    // refusal is told apart from a stall by timedOut.
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpClientTest, AStalledServerEndsAtTheTimeOutWhileFramesRun) {
    testsupport::SilentServer silent;
    HttpRequest request = Request(HttpMethod::Get, silent.url() + "never");
    request.timeoutSeconds = 0.3f;
    std::optional<HttpResponse> answer;
    long long frames = 0;
    client->Send(request, [&](const HttpResponse& r) { answer = r; });
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(StepUntil([&] {
        // StepUntil asks once before each frame, so counting the questions counts the frames, plus
        // the last question that finds the answer.
        ++frames;
        return answer.has_value();
    }));
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(answer->isNetworkError);
    EXPECT_TRUE(answer->timedOut) << answer->error;
    // The clock starts after Send, so the measured wait may fall a little short of the 0.3 s; the
    // bound leaves room for that.
    EXPECT_GE(waited, 0.25);
    // One accepted connection shows that the time-out struck while waiting for the answer, not
    // while connecting, and that the request was not tried again.
    EXPECT_EQ(silent.accepted(), 1);
    // Frames went on meanwhile: the loop was never held by the request.
    EXPECT_GT(frames, 20);
}

TEST_F(HttpClientTest, AnAnswerAboveTheCapFailsWithNothingKept) {
    EchoServer server;
    // The first path announces its 10 MB beforehand, the second gives no length, so the 1 MB cap
    // has to hold both for a declared size and for bytes counted on arrival.
    for (const char* path : {"/big", "/big-chunked"}) {
        HttpRequest request = Request(HttpMethod::Get, server.url(path));
        request.maxResponseBytes = 1u << 20;
        const HttpResponse r = Run(request);
        EXPECT_TRUE(r.isNetworkError) << path;
        EXPECT_TRUE(r.tooLarge) << path;
        EXPECT_TRUE(r.body.empty()) << path;
        EXPECT_NE(r.error.find("larger than"), std::string::npos) << r.error;
    }
}

TEST_F(HttpClientTest, CallbacksRunFromThePollNeverInsideSend) {
    bool called = false;
    HttpResponse got;
    // None of these can become an HTTP request. Even so the failure is held back until the poll,
    // so a caller need not expect its callback while still inside Send. A single direct Poll must
    // deliver it, with no frames or waiting in between.
    for (const char* url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "not a url", ""}) {
        called = false;
        client->Send(Request(HttpMethod::Get, url), [&](const HttpResponse& r) {
            called = true;
            got = r;
        });
        EXPECT_FALSE(called) << url;
        client->Poll();
        EXPECT_TRUE(called) << url;
        EXPECT_TRUE(got.isNetworkError) << url;
    }
}

TEST_F(HttpClientTest, ACallbackMaySendTheNextRequestAndACancelledOneNeverAnswers) {
    EchoServer server;
    std::vector<std::string> bodies;
    client->Send(Request(HttpMethod::Post, server.url("/echo"), "first"),
                 [&](const HttpResponse& r) {
                     bodies.push_back(r.body);
                     // Sending from inside a callback changes the client's set of requests while
                     // an answer is being handed out, which the client has to bear.
                     client->Send(Request(HttpMethod::Post, server.url("/echo"), "second"),
                                  [&](const HttpResponse& r2) { bodies.push_back(r2.body); });
                 });
    bool cancelledCalled = false;
    const auto id = client->Send(Request(HttpMethod::Get, server.url("/echo")),
                                 [&](const HttpResponse&) { cancelledCalled = true; });
    // The first Cancel finds the request still waiting; the second finds nothing under that id and
    // says so. No frame has run since Send, so the answer cannot have been delivered before.
    EXPECT_TRUE(client->Cancel(id));
    EXPECT_FALSE(client->Cancel(id));
    ASSERT_TRUE(StepUntil([&] { return bodies.size() == 2; }));
    EXPECT_EQ(bodies[0], "POST probe-1 first");
    EXPECT_EQ(bodies[1], "POST probe-1 second");
    // A few more frames give a late answer to the cancelled request the chance to show itself.
    app->StepFrames(3);
    EXPECT_FALSE(cancelledCalled);
    EXPECT_EQ(client->inFlight(), 0u);
}

// A routine awaiting a request, and one whose owner goes before the answer.
struct Asker : engine::Component {
    // Not owned. It must be set before Ask starts, since the routine uses it on its way to the
    // first wait.
    engine::HttpClient* client = nullptr;
    std::string url;
    std::optional<HttpResponse> got;
    engine::Routine Ask() {
        HttpRequest request;
        request.url = url;
        request.headers = {{"X-Probe", "routine"}};
        // The routine is suspended here and `got` stays empty until a later frame resumes it with
        // the response.
        got = co_await client->Fetch(request);
    }
};

TEST_F(HttpClientTest, ARoutineAwaitsTheAnswerAcrossFrames) {
    EchoServer server;
    auto* asker = engine::GameObject::Create("Asker")->AddComponent<Asker>();
    asker->client = client.get();
    asker->url = server.url("/echo");
    asker->StartRoutine(asker->Ask());
    EXPECT_FALSE(asker->got.has_value());
    ASSERT_TRUE(StepUntil([&] { return asker->got.has_value(); }));
    EXPECT_EQ(asker->got->body, "GET routine ");

    // Its owner destroyed mid-request: the request ends on its own, nothing is touched.
    auto* gone = engine::GameObject::Create("Gone")->AddComponent<Asker>();
    gone->client = client.get();
    gone->url = server.url("/echo");
    gone->StartRoutine(gone->Ask());
    // The routine is already waiting on its request when its owner goes. After the step `gone` may
    // no longer be read, so the test watches the client's count of requests instead.
    app->scene().Destroy(&gone->gameObject());
    app->Step();
    ASSERT_TRUE(StepUntil([&] { return client->inFlight() == 0; }));
}

TEST_F(HttpClientTest, AnAnswerSavedToAFileKeepsNothingInMemory) {
    EchoServer server;
    const std::string file = engine::Paths::DataFolder() + "/saved-answer.txt";
    HttpRequest request = Request(HttpMethod::Post, server.url("/echo"), "to the file");
    request.saveTo = file;
    const HttpResponse r = Run(request);
    EXPECT_TRUE(r.ok()) << r.Describe();
    EXPECT_TRUE(r.body.empty());
    // The size is counted although the body is empty: "POST probe-1 " is 13 bytes and "to the
    // file" is 11, together 24.
    EXPECT_EQ(r.bytesReceived, 24);
    std::ifstream in(file);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "POST probe-1 to the file");
}

TEST_F(HttpClientTest, ManyRequestsRunAtOnce) {
    testsupport::SilentServer silent;
    int ended = 0;
    for (int i = 0; i < 8; ++i) {
        HttpRequest request = Request(HttpMethod::Get, silent.url() + std::to_string(i));
        request.timeoutSeconds = 1.0f;
        // Only time-outs are counted, so a request that failed in another way would leave the
        // count below 8 and the wait would run out.
        client->Send(request, [&](const HttpResponse& r) { ended += r.timedOut ? 1 : 0; });
    }
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(StepUntil([&] { return ended == 8; }, 10000ms));
    // All eight waited out their time-out together (one after another would take 8 s).
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 4.0);
    // All eight connections reached the server, so none spent its time-out queued inside the
    // client.
    EXPECT_EQ(silent.accepted(), 8);
}

// The network thread moves transfers on by itself: an answer arrives whole while no frame
// runs (so no frame ever reads it), and the next poll only hands it over.
TEST_F(HttpClientTest, AnAnswerArrivesWhileNoFrameRuns) {
    EchoServer server;
    const std::string file = engine::Paths::DataFolder() + "/unpolled-answer.bin";
    // A file left by an earlier run would already have the full size and end the wait below before
    // anything arrived.
    std::filesystem::remove(file);
    HttpRequest request = Request(HttpMethod::Get, server.url("/big-chunked"));
    request.saveTo = file;
    // The cap is raised above the 10 MB answer, which must come through whole here.
    request.maxResponseBytes = 20u << 20;
    std::optional<HttpResponse> answer;
    client->Send(request, [&](const HttpResponse& r) { answer = r; });
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    std::error_code ec;
    // On failure, such as the file not existing yet, file_size returns the largest possible value
    // and sets `ec`. The comparison alone would then end the loop, so `ec` is tested after it; a
    // successful call clears it again.
    while (std::filesystem::file_size(file, ec) < (10u << 20) || ec) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "nothing arrived without frames";
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_FALSE(answer.has_value());  // callbacks still wait for a poll
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->ok()) << answer->Describe();
    EXPECT_EQ(answer->bytesReceived, 10 << 20);
}

// A process about to fork pauses its client: the network thread ends with every request
// still waiting (their callbacks never run), and the next request starts a thread again.
TEST_F(HttpClientTest, APauseEndsTheNetworkThreadAndTheNextRequestStartsOne) {
    // Counted before any server runs: they have threads of their own.
    const int running = Threads();
    EXPECT_FALSE(client->paused());
    client->Pause();
    EXPECT_TRUE(client->paused());
    // The client has its thread before any request was sent, and it must be gone by the time Pause
    // returns, since the count is taken at once.
    EXPECT_EQ(Threads(), running - 1);
    client->Pause();  // a second pause changes nothing
    EXPECT_EQ(Threads(), running - 1);

    testsupport::SilentServer silent;
    EchoServer server;
    bool stalledAnswered = false;
    // Sending is what lifts the pause; there is no separate call to resume. The silent server
    // keeps this request waiting, so the next pause finds one in flight.
    client->Send(Request(HttpMethod::Get, silent.url()), [&](const HttpResponse&) { stalledAnswered = true; });
    EXPECT_FALSE(client->paused());
    EXPECT_EQ(client->inFlight(), 1u);
    client->Pause();
    EXPECT_EQ(client->inFlight(), 0u);
    // A full round trip shows that the restarted thread really carries requests, beyond the flag
    // having changed. Its frames would also deliver the dropped request's callback if it had
    // survived the pause.
    const HttpResponse r = Run(Request(HttpMethod::Post, server.url("/echo"), "after"));
    EXPECT_EQ(r.body, "POST probe-1 after");
    EXPECT_FALSE(client->paused());
    app->Step();
    EXPECT_FALSE(stalledAnswered);
}

}  // namespace
