/*
 * Checks which downloads TextureDownloader turns into a texture, using a local HTTP server with
 * prepared replies. Fetch starts one download, runs frames until it ends, and returns what the
 * callback received, so a null result stands for a refusal.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "BaseLib/Framework/Presentation/TextureEx.h"
#include "Engine/Core/Task.h"
#include "Engine/Net/LoopbackHttpServer.h"
#include "Engine/Render/Texture.h"
#include "PanelsFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;
namespace fs = std::filesystem;

// Gets real PNG data by saving a texture and reading the file back. The process id in the name
// keeps test processes running side by side from overwriting each other's file.
std::string PngBytes(int width, int height) {
    const fs::path file = fs::temp_directory_path() / ("texture_download_" + std::to_string(::getpid()) + ".png");
    Engine::Texture(width, height).SavePng(file);
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    fs::remove(file);
    return bytes;
}

class TextureDownload : public PanelsTest::Fixture {
protected:
    void SetUp() override {
        PanelsTest::Fixture::SetUp();
        // The local server speaks plain HTTP, which the HTTPS-only rule would otherwise refuse
        // before the content checks are reached.
        TextureDownloader::SetPlainHttpAllowed(true);
    }
    void TearDown() override { Server.Release(); }
    // Runs one download to its end on the frame loop; the texture handed over, or null.
    std::shared_ptr<Engine::Texture> Fetch(const std::string& url) {
        // Stays null both when the callback receives null and when it is never called.
        std::shared_ptr<Engine::Texture> texture;
        const Engine::Routine routine = Engine::Tasks::Run(
            TextureDownloader::Download(url, [&texture](std::shared_ptr<Engine::Texture> t) { texture = std::move(t); }));
        // The time limit makes a stuck download fail the check below instead of blocking the test
        // run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (routine.IsRunning() && std::chrono::steady_clock::now() < deadline) Frame();
        EXPECT_FALSE(routine.IsRunning()) << url;
        return texture;
    }
    TestSupport::LoopbackHttpServer Server;
};

TEST_F(TextureDownload, OnlyABoundedPngOrJpegBecomesATexture) {
    const std::string png = PngBytes(2, 1);
    Server.Serve("/pic.png", {200, png});
    Server.Serve("/chunked.png", {200, png, true});
    Server.Serve("/text", {200, "<html>not an image</html>"});
    Server.Serve("/pic.gif", {200, "GIF89a\x01\x00\x01\x00"});
    // The body is a valid picture, so only the 404 status can be the reason for refusing it.
    Server.Serve("/gone.png", {404, png});
    // Starts with a valid PNG and adds c_MaxBytes zero bytes, so the total passes the limit by
    // exactly the size of the picture.
    Server.Serve("/huge.png", {200, png + std::string(std::size_t(TextureDownloader::c_MaxBytes), '\0'), true});

    const std::shared_ptr<Engine::Texture> texture = Fetch(Server.Url("/pic.png"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 2);
    EXPECT_EQ(texture->GetHeight(), 1);
    EXPECT_NE(Fetch(Server.Url("/chunked.png")), nullptr);
    for (const char* path : {"/text", "/pic.gif", "/gone.png", "/huge.png"})
        EXPECT_EQ(Fetch(Server.Url(path)), nullptr) << path;
}

TEST_F(TextureDownload, FetchesHttpsOnly) {
    Server.Serve("/pic.png", {200, PngBytes(1, 1)});
    TextureDownloader::SetPlainHttpAllowed(false);
    for (const std::string& url : {Server.Url("/pic.png"), std::string("file:///etc/hostname"), std::string("not a url")})
        EXPECT_EQ(Fetch(url), nullptr) << url;
    // A count of zero shows that the plain HTTP address was turned down before a request was sent,
    // not after its reply arrived.
    EXPECT_EQ(Server.RequestCount(), 0);
}

}  // namespace
