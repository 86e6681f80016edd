/*
 * Runs the HTTP client against a loopback server whose endpoints answer, fail, stall, trickle or
 * never stop, and checks how each transfer is classified. Failures without a usable reply count as
 * connection errors, error statuses and absent files as protocol errors, and bodies refused by the
 * ceiling or the sink as data errors. Blocking requests return their response directly, while
 * asynchronous ones complete when the test pumps the main thread. Further tests cover forced
 * offline mode, reachability and URL helpers.
 */
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"

#include "CaseNames.h"
#include "LoopbackServer.h"
#include "PackServer.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::net::HttpRequest;
using engine::net::HttpResult;

/// A loopback server with the endpoints the client cases need.
class EchoServer {
public:
    // The routes are all registered before the server starts, so no request can arrive while the
    // table is still being filled.
    EchoServer() {
        auto& server = http_.routes();
        server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server.Get("/header", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type"), "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        // A body without end, as fast as the line takes it.
        server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                // The block is static so that it is built once and shared by the repeated calls of
                // the provider. A write that fails returns false, which ends the otherwise endless
                // stream once the client has hung up.
                static const std::string block(64 * 1024, 'x');
                return sink.write(block.data(), block.size());
            });
        });
        // A few bytes every tenth of a second, for ever: never a stall, never done.
        server.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                // Four bytes every 100 ms make at most about 40 bytes per second.
                return sink.write("abcd", 4);
            });
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'b'), "application/octet-stream");
        });
        // Answers only when the server goes, long after any client time-out of these tests.
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // The handler waits here, so the client gets neither a status nor a body for as long
            // as its own limits run.
            http_.held().hold();
            res.set_content("late", "text/plain");
        });
        http_.start();
    }

    std::string url(const std::string& path) const { return http_.base() + path; }

private:
    testsupport::LoopbackServer http_;
};

// Builds a request with just the URL set, leaving the limits at their defaults for the tests to
// change one by one.
HttpRequest at(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

/// A port on which nothing listens: bound once, then closed.
int closedPort() {
    httplib::Server probe;
    const int port = probe.bind_to_any_port("127.0.0.1");
    return port;
}

// One GET and its expected outcome. A status of 0 means that no reply arrived.
struct GetCase {
    const char* name;
    const char* path;
    double timeout;
    HttpResult result;
    long status;
};

void PrintTo(const GetCase& c, std::ostream* os) {
    *os << c.name << " (GET " << c.path << ")";
}

// One server serves a whole suite instead of being started for each test. GoogleTest treats the
// parameterised cases and the TEST_F tests on this class as separate suites, so the setup can run
// once for each, and the TEST_F tests must not call GetParam.
class HttpGetTest : public ::testing::TestWithParam<GetCase> {
protected:
    static void SetUpTestSuite() { server_ = new EchoServer(); }
    static void TearDownTestSuite() {
        delete server_;
        // Clearing the pointer keeps a stale server from being used between the teardown of one
        // suite and the setup of the next.
        server_ = nullptr;
    }
    static EchoServer* server_;
};
EchoServer* HttpGetTest::server_ = nullptr;

TEST_P(HttpGetTest, EndsWithTheExpectedResult) {
    const auto& c = GetParam();
    HttpRequest request{server_->url(c.path), {{"Content-Type", "application/json"}}, c.timeout, 5.0};
    const auto response = engine::net::performGet(request);
    EXPECT_EQ(response.result, c.result) << response.error;
    EXPECT_EQ(response.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpGetTest,
    ::testing::Values(GetCase{"ok", "/ok", 5.0, HttpResult::Success, 200},
                      GetCase{"notFound", "/missing", 5.0, HttpResult::ProtocolError, 404},
                      GetCase{"serverError", "/broken", 5.0, HttpResult::ProtocolError, 500},
                      GetCase{"timeOut", "/slow", 1.0, HttpResult::ConnectionError, 0}),
    testsupport::CaseName{});

// The endpoint sends nothing, so the one-second stall limit ends the transfer. The cancelled flag
// stays false because it reports a stop asked for by the caller, not one forced by a limit.
TEST(HttpGet, AStalledTransferIsGivenUp) {
    EchoServer server;
    HttpRequest request = at(server.url("/slow"));
    request.stallSeconds = 1;
    const auto response = engine::net::performGet(request);
    EXPECT_EQ(response.result, HttpResult::ConnectionError);
    EXPECT_FALSE(response.cancelled);
}

struct CeilingCase {
    const char* name;
    const char* path;
    std::int64_t maxBytes;
};

void PrintTo(const CeilingCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case gets a server of its own, which goes away with the fixture.
class SizeCeilingTest : public ::testing::TestWithParam<CeilingCase> {
protected:
    EchoServer server_;
};

TEST_P(SizeCeilingTest, CutsTheBodyOffAsADataError) {
    HttpRequest request = at(server_.url(GetParam().path));
    request.maxBytes = GetParam().maxBytes;
    // A long time-out makes sure that the ceiling is what ends the endless stream. Running out of
    // time would give a connection error instead.
    request.timeoutSeconds = 60.0;
    const auto response = engine::net::performGet(request);
    EXPECT_EQ(response.result, HttpResult::DataProcessingError) << response.error;
    EXPECT_NE(response.error.find("larger than " + std::to_string(GetParam().maxBytes) + " bytes"),
              std::string::npos)
        << response.error;
    // The part received before the cut is not handed out, so a caller can't mistake it for a whole
    // body.
    EXPECT_TRUE(response.body.empty());
}

// The two rows exceed the ceiling in different ways. The chunked stream announces no length and
// passes 1 << 20 = 1048576 bytes after 16 blocks of 64 KiB, while the other body of 5000 bytes is
// a single byte over 4999.
INSTANTIATE_TEST_SUITE_P(Bodies, SizeCeilingTest,
                         ::testing::Values(CeilingCase{"endlessStream", "/endless", 1 << 20},
                                           CeilingCase{"announcedTooLarge", "/big", 4999}),
                         testsupport::CaseName{});

// The ceiling is inclusive: a body of 5000 bytes passes with a limit of 5000.
TEST(HttpGet, ABodyAtItsCeilingIsWhole) {
    EchoServer server;
    HttpRequest request = at(server.url("/big"));
    request.maxBytes = 5000;
    const auto response = engine::net::performGet(request);
    ASSERT_TRUE(response.ok()) << response.error;
    EXPECT_EQ(response.body.size(), 5000u);
}

TEST(HttpGet, ATrickleBelowTheMinimumSpeedIsGivenUp) {
    EchoServer server;
    HttpRequest request = at(server.url("/trickle"));
    // The trickle brings at most about 40 bytes per second, under the 100 asked for here, so it
    // counts as a stall although data keeps arriving.
    request.minBytesPerSecond = 100;
    request.stallSeconds = 1;
    const auto response = engine::net::performGet(request);
    EXPECT_EQ(response.result, HttpResult::ConnectionError);
    EXPECT_FALSE(response.cancelled);
}

TEST_F(HttpGetTest, SendsTheRequestHeader) {
    HttpRequest request{server_->url("/header"), {{"Content-Type", "application/json"}}, 5.0, 5.0};
    const auto response = engine::net::performGet(request);
    ASSERT_TRUE(response.ok()) << response.error;
    EXPECT_EQ(response.body, "application/json");
}

TEST_F(HttpGetTest, AsyncGetCompletesOnTheMainThreadWithTheBody) {
    auto op = engine::net::getAsync(HttpRequest{server_->url("/ok"), {}, 5.0, 5.0});
    // The operation can't be done yet, however fast the server is, because completion is delivered
    // by pumping this thread and that starts on the next line.
    EXPECT_FALSE(op.isDone());
    ASSERT_TRUE(testsupport::pumpUntil([&] { return op.isDone(); }));
    ASSERT_TRUE(op.succeeded());
    EXPECT_EQ(op.result().body, "hello");
}

TEST_F(HttpGetTest, AsyncGetReportsATimeOutAsAConnectionError) {
    auto op = engine::net::getAsync(HttpRequest{server_->url("/slow"), {}, 1.0, 1.0});
    ASSERT_TRUE(testsupport::pumpUntil([&] { return op.isDone(); }));
    EXPECT_FALSE(op.succeeded());
    // A failed operation still carries its response, so the kind of error can be read after
    // succeeded() has returned false.
    EXPECT_EQ(op.result().result, HttpResult::ConnectionError);
}

TEST(HttpGet, RefusedConnectionIsAConnectionError) {
    const int port = closedPort();
    const auto response =
        engine::net::performGet(HttpRequest{"http://127.0.0.1:" + std::to_string(port) + "/x", {}, 2.0, 2.0});
    EXPECT_EQ(response.result, HttpResult::ConnectionError);
    // No server has replied, so the error text is all that explains the failure and must not be
    // empty.
    EXPECT_FALSE(response.error.empty());
}

TEST(HttpGet, ReadsFileUrlsAndReportsMissingFiles) {
    const testsupport::TempFolder scratch("diff-http-file-url");
    const auto& folder = scratch.path();
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the request reads it.
    std::ofstream(folder / "a file.txt") << "on disk";
    // The space in the name is encoded by joinUrl and has to be decoded again when the file is
    // opened, so this covers both directions.
    const auto ok =
        engine::net::performGet(at(engine::net::joinUrl("file://" + folder.string(), "a file.txt")));
    ASSERT_TRUE(ok.ok()) << ok.error;
    EXPECT_EQ(ok.body, "on disk");
    // An absent file gives the same result as a 404 from a server.
    const auto missing = engine::net::performGet(at("file://" + folder.string() + "/none.txt"));
    EXPECT_EQ(missing.result, HttpResult::ProtocolError);
}

// The sink returns false for the first piece of the body, which aborts a transfer that would
// otherwise succeed.
TEST(HttpGet, ASinkThatRefusesEndsTheTransferAsADataError) {
    EchoServer server;
    const auto response =
        engine::net::performGet(at(server.url("/ok")), [](std::string_view) { return false; });
    EXPECT_EQ(response.result, HttpResult::DataProcessingError);
}

TEST(HttpGet, ACancelledTransferStopsAndSaysSo) {
    EchoServer server;
    // The flag is set before the transfer starts, so the outcome doesn't depend on timing. The
    // endpoint wouldn't answer by itself.
    std::atomic<bool> cancel{true};
    const auto response = engine::net::performGet(at(server.url("/slow")), {}, &cancel);
    EXPECT_TRUE(response.cancelled);
    EXPECT_FALSE(response.ok());
}

// Forced offline mode is global, so TearDown has to lift it or the later network tests would fail
// too.
class Offline : public ::testing::Test {
protected:
    void SetUp() override { engine::net::setForcedOffline(true); }
    void TearDown() override { engine::net::setForcedOffline(false); }
};

TEST_F(Offline, NetworkUrlsFailWithoutAnyRequest) {
    // The server is really running, so the failure can come only from the forced mode. File URLs
    // stay reachable because they need no network.
    EchoServer server;
    const auto response = engine::net::performGet(at(server.url("/ok")));
    EXPECT_EQ(response.result, HttpResult::ConnectionError);
    EXPECT_EQ(response.error, "offline");
    EXPECT_EQ(engine::net::internetReachability(), engine::net::NetworkReachability::NotReachable);
    EXPECT_FALSE(engine::net::isReachable(server.url("/ok")));
    EXPECT_TRUE(engine::net::isReachable("file:///tmp/pack"));
}

// No server is started for these addresses: file and loopback URLs, IPv4 or IPv6, count as
// reachable without one.
TEST(Reachability, FileAndLoopbackContentIsReachable) {
    EXPECT_TRUE(engine::net::isReachable("file:///tmp/pack"));
    EXPECT_TRUE(engine::net::isReachable("http://127.0.0.1:9/content"));
    EXPECT_TRUE(engine::net::isReachable("http://[::1]:9/content"));
}

TEST(HttpNames, ResultNamesAreThoseTheLogsPrint) {
    EXPECT_EQ(engine::net::httpResultName(HttpResult::Success), "Success");
    EXPECT_EQ(engine::net::httpResultName(HttpResult::ConnectionError), "ConnectionError");
    EXPECT_EQ(engine::net::httpResultName(HttpResult::ProtocolError), "ProtocolError");
    EXPECT_EQ(engine::net::httpResultName(HttpResult::DataProcessingError), "DataProcessingError");
}

TEST(Urls, JoinEncodesSegmentsAndFilePathsDecode) {
    // Slashes in the relative path stay separators, while the space becomes %20 and the hash %23.
    // A bare hash would start a fragment and cut the file name short.
    EXPECT_EQ(engine::net::joinUrl("http://h/c/", "levels/a b#1.jpg"), "http://h/c/levels/a%20b%231.jpg");
    EXPECT_EQ(engine::net::fileUrlPath("file:///tmp/my%20pack/x"), "/tmp/my pack/x");
    EXPECT_TRUE(engine::net::isFileUrl("file:///x"));
    EXPECT_FALSE(engine::net::isFileUrl("https://x"));
}

} // namespace
