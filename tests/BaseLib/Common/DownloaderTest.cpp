/*
 * Runs the downloader against a local HTTP server and checks the events raised, the progress
 * reported and the files left on disk. Each test starts a download, pumps until the recorder has
 * seen what it waits for, then compares the counters and the directory listing. A response that
 * the server holds partway keeps a transfer open long enough to cancel it. Tests that expect
 * exactly one event pump a little longer, so that a late second one would be counted.
 */
#include "BaseLib/Common/Downloader.h"

#include "Engine/Net/LoopbackHttpServer.h"
#include "Engine/Net/NetTestPump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using Vunel::BaseLib::Common::Net::Downloader;
using TestSupport::LoopbackHttpServer;
using TestSupport::PumpFor;
using TestSupport::PumpUntil;
namespace fs = std::filesystem;

namespace {

struct Recorder {
    int Completed = 0, Cancelled = 0, Error = 0;
    // Starts at -1, a value no real percentage has, so an untouched recorder differs from one that
    // was told 0.
    float Percent = -1;
    std::string Text;

    // The handlers capture this, so the recorder must stay at the same address for as long as the
    // downloader can raise events.
    void Attach(Downloader& d)
    {
        d.Completed.Add([this] { ++Completed; });
        d.Cancelled.Add([this] { ++Cancelled; });
        d.Error.Add([this] { ++Error; });
        d.Progressing.Add([this](float percent, const std::string& text) {
            Percent = percent;
            Text = text;
        });
    }
    // Counts just the ways a download can end; progress is left out, so a finished download adds
    // exactly 1.
    int Events() const { return Completed + Cancelled + Error; }
};

// A file that can't be opened reads as an empty string, so a comparison with expected contents
// fails without a separate check that the file exists.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DownloaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep runs in parallel processes out of each other's
        // directories.
        m_Dir = fs::temp_directory_path()
            / ("fuserelay_downloader_" + std::to_string(::getpid()) + "_"
               + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
        m_Server.Serve("/media/clip.mp4", {200, std::string(10240, 'v')});
        // The last value makes the server stop after 1536 bytes and hold the rest until Release is
        // called.
        m_Server.Serve("/slow/clip.mp4", {200, std::string(10240, 's'), false, 1536});
        // The server's addresses are plain http, which a downloader refuses unless this is set;
        // the refusal test leaves it off on a second downloader to show that.
        m_Downloader.SetPlainHttpAllowed(true);
        m_Recorder.Attach(m_Downloader);
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the test body early, perhaps before its own Release, so a held
        // response is let go here as well.
        m_Server.Release();
        fs::remove_all(m_Dir);
    }

    // Lists directories as well as files, relative to the test directory. The iteration order is
    // unspecified, so the names are sorted before they are compared.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(m_Dir))
            names.push_back(fs::relative(entry.path(), m_Dir).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_Dir;
    LoopbackHttpServer m_Server;
    Downloader m_Downloader;
    Recorder m_Recorder;
};

} // namespace

TEST_F(DownloaderTest, CompletedDownloadAppearsUnderTheTargetName)
{
    // The Promoting directory does not exist yet; the listing at the end shows that the download
    // creates it.
    const fs::path target = m_Dir / "Promoting" / "app.mp4";
    m_Downloader.DownloadAsync(m_Server.Url("/media/clip.mp4"), target.string());
    EXPECT_TRUE(m_Downloader.IsBusy());
    ASSERT_TRUE(PumpUntil([&] { return m_Recorder.Events() > 0; }));
    PumpFor(std::chrono::milliseconds(20));
    EXPECT_EQ(m_Recorder.Completed, 1);
    EXPECT_EQ(m_Recorder.Events(), 1);
    EXPECT_FALSE(m_Downloader.IsBusy());
    EXPECT_EQ(m_Recorder.Percent, 100.0f);
    // 10240 bytes are 10 units of 1024.
    EXPECT_EQ(m_Recorder.Text, "10 / 10Kb");
    EXPECT_EQ(ReadFile(target), std::string(10240, 'v'));
    EXPECT_EQ(Files(), (std::vector<std::string>{"Promoting", "Promoting/app.mp4"}));
}

TEST_F(DownloaderTest, ServerErrorRaisesErrorAndKeepsTheOldFile)
{
    const fs::path target = m_Dir / "app.mp4";
    std::ofstream(target) << "old";
    // No response was registered for this path, so the request ends in an error.
    m_Downloader.DownloadAsync(m_Server.Url("/missing.mp4"), target.string());
    ASSERT_TRUE(PumpUntil([&] { return m_Recorder.Events() > 0; }));
    PumpFor(std::chrono::milliseconds(20));
    EXPECT_EQ(m_Recorder.Error, 1);
    EXPECT_EQ(m_Recorder.Events(), 1);
    EXPECT_EQ(ReadFile(target), "old");
    // The old file is the sole entry, so the failed attempt leaves no partial file beside it.
    EXPECT_EQ(Files(), std::vector<std::string>{"app.mp4"});
}

TEST_F(DownloaderTest, ProgressTextThenCancelMidTransfer)
{
    const fs::path target = m_Dir / "app.mp4";
    m_Downloader.DownloadAsync(m_Server.Url("/slow/clip.mp4"), target.string());
    // 1536 of 10240 bytes arrive, then the server holds the rest.
    ASSERT_TRUE(PumpUntil([&] { return m_Recorder.Text == "1 / 10Kb"; })) << m_Recorder.Text;
    // 1536 / 10240 is 15 percent, while the text rounds 1.5 Kb down to 1.
    EXPECT_EQ(m_Recorder.Percent, 15.0f);
    EXPECT_TRUE(m_Downloader.IsBusy());
    m_Downloader.Cancle();
    ASSERT_TRUE(PumpUntil([&] { return m_Recorder.Events() > 0; }));
    // The rest of the body is let through after the cancel, to show that late data neither
    // completes the download nor creates a file.
    m_Server.Release();
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(m_Recorder.Cancelled, 1);
    EXPECT_EQ(m_Recorder.Events(), 1);
    EXPECT_FALSE(m_Downloader.IsBusy());
    EXPECT_TRUE(Files().empty());
}

TEST_F(DownloaderTest, CancleStopsOnlyTheNewestDownload)
{
    const fs::path first = m_Dir / "first.mp4";
    const fs::path second = m_Dir / "second.mp4";
    m_Downloader.DownloadAsync(m_Server.Url("/slow/clip.mp4"), first.string());
    m_Downloader.DownloadAsync(m_Server.Url("/slow/clip.mp4"), second.string());
    // Both requests must have reached the server before the cancel, so that two transfers are
    // really open. Neither can finish before Release, which makes the outcome independent of
    // timing.
    ASSERT_TRUE(PumpUntil([&] { return m_Server.RequestCount() == 2; }));
    m_Downloader.Cancle();
    m_Server.Release();
    ASSERT_TRUE(PumpUntil([&] { return m_Recorder.Events() == 2; }));
    EXPECT_EQ(m_Recorder.Cancelled, 1);
    EXPECT_EQ(m_Recorder.Completed, 1);
    EXPECT_EQ(Files(), std::vector<std::string>{"first.mp4"});
}

TEST_F(DownloaderTest, SaveDirectoryFormsNameTheFile)
{
    // The given name takes its extension from the URL's path without the query, giving promo.mp4.
    // With no name, as in the next call, the URL's own file name is used.
    m_Downloader.DownloadAsync(m_Server.Url("/media/clip.mp4?v=2"), m_Dir.string(), std::string("promo"));
    m_Downloader.DownloadAsync(m_Server.Url("/media/clip.mp4"), (m_Dir / "Sub").string(), std::nullopt);
    ASSERT_TRUE(PumpUntil([&] { return m_Recorder.Events() == 2; }));
    EXPECT_EQ(m_Recorder.Completed, 2);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Sub", "Sub/clip.mp4", "promo.mp4"}));
}

TEST_F(DownloaderTest, RefusedRequestsRaiseNothingAndWriteNothing)
{
    const std::string dir = m_Dir.string();
    Downloader httpsOnly;
    Recorder httpsOnlyRecorder;
    httpsOnlyRecorder.Attach(httpsOnly);
    httpsOnly.DownloadAsync(m_Server.Url("/media/clip.mp4"), dir + "/plain.mp4");

    // In order: no scheme, a space in the URL, a scheme other than http, an empty URL, a target
    // without an extension, one ending in a dot, and an empty target.
    const std::pair<std::string, std::string> refused[] = {
        {"127.0.0.1/media/clip.mp4", dir + "/a.mp4"},
        {m_Server.Url("/media/my clip.mp4"), dir + "/b.mp4"},
        {"ftp://127.0.0.1/clip.mp4", dir + "/c.mp4"},
        {"", dir + "/d.mp4"},
        {m_Server.Url("/media/clip.mp4"), dir + "/NoExtension"},
        {m_Server.Url("/media/clip.mp4"), dir + "/Trailing."},
        {m_Server.Url("/media/clip.mp4"), ""},
    };
    for (const auto& [url, path] : refused)
        m_Downloader.DownloadAsync(url, path);
    // These calls use the directory form: a directory that looks like a file name, a URL without
    // an extension, a URL without a file name, encoded slashes that would climb out of the
    // directory, and a blank name.
    m_Downloader.DownloadAsync(m_Server.Url("/media/clip.mp4"), dir + "/folder.txt", std::string("x"));
    m_Downloader.DownloadAsync(m_Server.Url("/media/noextension"), dir, std::string("x"));
    m_Downloader.DownloadAsync(m_Server.Url("/media/"), dir, std::nullopt);
    m_Downloader.DownloadAsync(m_Server.Url("/media/..%2F..%2Fescape.mp4"), dir + "/Sub", std::nullopt);
    m_Downloader.DownloadAsync(m_Server.Url("/media/clip.mp4"), dir, std::string(" "));

    EXPECT_FALSE(m_Downloader.IsBusy());
    EXPECT_FALSE(httpsOnly.IsBusy());
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(m_Recorder.Events() + httpsOnlyRecorder.Events(), 0);
    EXPECT_EQ(m_Recorder.Text, "");
    // Refusal happens before any connection is made, so the server has seen nothing.
    EXPECT_EQ(m_Server.RequestCount(), 0);
    EXPECT_EQ(Files(), std::vector<std::string>{"Sub"}); // the directory exists; no file was written
}
