/*
 * Runs HttpClient against an in-process loopback server and checks the result, status, body and
 * progress that each request reports. Start hooks both callbacks to an Outcome, and RunToEnd pumps
 * the main-thread queue until the completion arrives. Callbacks are delivered while the test
 * pumps, so a test decides when a finished transfer becomes visible to it. The cancel tests rely
 * on this by pausing a transfer, or by leaving the queue alone, before they call Cancel.
 */
#include "Engine/Net/HttpClient.h"

#include "Engine/Net/LoopbackHttpServer.h"
#include "Engine/Net/NetTestPump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

using namespace Engine;
using TestSupport::LoopbackHttpServer;
using TestSupport::PumpFor;
using TestSupport::PumpUntil;

namespace {

// Completions is a count rather than a flag, so that a request completing twice can be told from
// one completing once.
struct Outcome {
    int Completions = 0;
    HttpResponse Response;
    std::vector<std::pair<std::int64_t, std::int64_t>> Progress;
};

// The callbacks keep a reference to outcome, so it has to outlive the delivery of the completion.
std::shared_ptr<HttpOperation> Start(HttpRequest request, Outcome& outcome)
{
    return HttpClient::Send(
        std::move(request),
        [&outcome](const HttpResponse& r) {
            ++outcome.Completions;
            outcome.Response = r;
        },
        [&outcome](std::int64_t received, std::int64_t total) { outcome.Progress.emplace_back(received, total); });
}

HttpResponse RunToEnd(HttpRequest request, Outcome& outcome)
{
    auto op = Start(std::move(request), outcome);
    EXPECT_TRUE(PumpUntil([&] { return outcome.Completions > 0; }));
    // The wait above ends at the first completion. Pumping a little longer gives a wrong second
    // one time to arrive before the count is checked.
    PumpFor(std::chrono::milliseconds(20));
    EXPECT_EQ(outcome.Completions, 1);
    EXPECT_FALSE(op->IsBusy());
    return outcome.Response;
}

// The letters repeat every 26 bytes, so Bytes(28) ends in "ab". A lost 1 KiB chunk shifts the
// pattern by 10 letters and shows up in a comparison, which a constant fill would reveal by length
// alone.
std::string Bytes(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('a' + i % 26);
    return s;
}

} // namespace

TEST(HttpClient, DeliversBodyAndFinalProgressOnTheFrameLoop)
{
    LoopbackHttpServer server;
    server.Serve("/hello", {200, Bytes(5000)});
    server.Serve("/chunked", {200, Bytes(3000), true});
    for (const char* path : {"/hello", "/chunked"}) {
        Outcome outcome;
        const HttpResponse r = RunToEnd({server.Url(path)}, outcome);
        EXPECT_EQ(r.Result, HttpResult::Success) << path << ": " << r.Error;
        EXPECT_EQ(r.StatusCode, 200);
        EXPECT_EQ(r.Body, path == std::string("/hello") ? Bytes(5000) : Bytes(3000));
        ASSERT_FALSE(outcome.Progress.empty());
        EXPECT_EQ(outcome.Progress.back().first, static_cast<std::int64_t>(r.Body.size()));
        // A Content-Length gives the total in advance. A chunked answer has none, and the total is
        // then reported as -1.
        EXPECT_EQ(outcome.Progress.back().second, path == std::string("/hello") ? 5000 : -1);
    }
}

TEST(HttpClient, FailuresAreReportedAsFailures)
{
    LoopbackHttpServer server;
    server.Serve("/gone", {410, "gone"});
    server.Serve("/big", {200, Bytes(4096)});
    server.Serve("/bigchunked", {200, Bytes(4096), true});
    server.Serve("/stall", {200, Bytes(4096), false, 100});
    LoopbackHttpServer::Route hugeHeader, badStatus;
    // Raw bypasses the server's own header writing, which is how a 1 MiB header and a status line
    // without a number can be sent.
    hugeHeader.Raw = "HTTP/1.1 200 OK\r\nX-Filler: " + Bytes(1 << 20) + "\r\nContent-Length: 2\r\n\r\nhi";
    badStatus.Raw = "HTTP/1.1 abc\r\nContent-Length: 2\r\n\r\nhi";
    server.Serve("/hugeheader", hugeHeader);
    server.Serve("/badstatus", badStatus);

    int closedPort;
    {
        LoopbackHttpServer closed;
        closedPort = std::stoi(closed.Url("").substr(17));
    }

    struct Case {
        HttpRequest Request;
        HttpResult Expected;
        // 200 where a good status line came in before the failure, 0 where the request was refused
        // or no usable status arrived.
        long Status;
    };
    // The limit is half of the 4096-byte bodies. With a Content-Length the excess is known from
    // the header; in the chunked answer it only shows as the bytes are counted.
    auto limited = [&](const char* path) {
        HttpRequest r{server.Url(path)};
        r.MaxResponseBytes = 2048;
        return r;
    };
    HttpRequest stalled{server.Url("/stall")};
    // Far shorter than the 20 seconds the server may hold a body, so the client's timeout ends
    // this request first.
    stalled.Timeout = std::chrono::milliseconds(300);
    HttpRequest httpsOnly{server.Url("/big")};
    httpsOnly.HttpsOnly = true;

    const Case cases[] = {
        {{server.Url("/missing")}, HttpResult::HttpError, 404},
        {{server.Url("/gone")}, HttpResult::HttpError, 410},
        {limited("/big"), HttpResult::TooLarge, 200},
        {limited("/bigchunked"), HttpResult::TooLarge, 200},
        {stalled, HttpResult::Timeout, 200},
        {httpsOnly, HttpResult::InvalidUrl, 0},
        {{"ftp://127.0.0.1/file.txt"}, HttpResult::InvalidUrl, 0},
        {{"file:///etc/passwd"}, HttpResult::InvalidUrl, 0},
        {{"127.0.0.1/no-scheme"}, HttpResult::InvalidUrl, 0},
        {{"http://127.0.0.1/with space"}, HttpResult::InvalidUrl, 0},
        {{""}, HttpResult::InvalidUrl, 0},
        {{"http://127.0.0.1:" + std::to_string(closedPort) + "/"}, HttpResult::NetworkError, 0},
        // Faults of the answer, not of the memory or the URL, and said so.
        {{server.Url("/hugeheader")}, HttpResult::TooLarge, 200},
        {{server.Url("/badstatus")}, HttpResult::NetworkError, 0},
    };
    for (const Case& c : cases) {
        Outcome outcome;
        const HttpResponse r = RunToEnd(c.Request, outcome);
        EXPECT_EQ(r.Result, c.Expected) << c.Request.Url << ": " << ToString(r.Result) << " " << r.Error;
        EXPECT_EQ(r.StatusCode, c.Status) << c.Request.Url;
        EXPECT_FALSE(r.Error.empty()) << c.Request.Url;
        EXPECT_EQ(r.Error.find("Out of memory"), std::string::npos) << c.Request.Url << ": " << r.Error;
    }
    server.Release();
}

TEST(HttpClient, CancelMidTransferCompletesOnceAsCancelled)
{
    LoopbackHttpServer server;
    server.Serve("/slow", {200, Bytes(10240), false, 1536});
    Outcome outcome;
    auto op = Start({server.Url("/slow")}, outcome);
    // The server pauses after 1536 of 10240 bytes. Waiting for exactly that progress places the
    // cancel in the middle of the body.
    ASSERT_TRUE(PumpUntil([&] { return !outcome.Progress.empty() && outcome.Progress.back().first == 1536; }));
    EXPECT_TRUE(op->IsBusy());
    op->Cancel();
    // A second Cancel must change nothing: the completion count below still has to be one.
    op->Cancel();
    // Nothing is pumped between the cancel and this count, so a larger count at the end would mean
    // progress was delivered after cancelling.
    const size_t progressAtCancel = outcome.Progress.size();
    server.Release();
    ASSERT_TRUE(PumpUntil([&] { return outcome.Completions > 0; }));
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(outcome.Completions, 1);
    EXPECT_EQ(outcome.Response.Result, HttpResult::Cancelled);
    EXPECT_EQ(outcome.Progress.size(), progressAtCancel);
    EXPECT_FALSE(op->IsBusy());
}

// The test thread sleeps without pumping, so a successful result can be waiting in the queue when
// Cancel is called. The cancel has to win over it.
TEST(HttpClient, CancelAfterTheWorkerFinishedStillCancels)
{
    LoopbackHttpServer server;
    server.Serve("/small", {200, "x"});
    Outcome outcome;
    auto op = Start({server.Url("/small")}, outcome);
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // done on the worker, not yet delivered
    op->Cancel();
    ASSERT_TRUE(PumpUntil([&] { return outcome.Completions > 0; }));
    EXPECT_EQ(outcome.Response.Result, HttpResult::Cancelled);
}

TEST(HttpClient, StreamsBodyIntoFile)
{
    LoopbackHttpServer server;
    // Chunked and much larger than one 1 KiB piece: 68 full chunks and one of 368 bytes, which
    // must land in the file in order.
    server.Serve("/file", {200, Bytes(70000), true});
    const auto path = std::filesystem::temp_directory_path() / "fuserelay_http_stream.bin";
    HttpRequest request{server.Url("/file")};
    request.ResponseFile = path.string();
    Outcome outcome;
    const HttpResponse r = RunToEnd(request, outcome);
    ASSERT_EQ(r.Result, HttpResult::Success) << r.Error;
    EXPECT_TRUE(r.Body.empty());
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, Bytes(70000));
    std::filesystem::remove(path);
}
