/*
 * Follows a screenshot request from its text argument to the PNG on disk. A table of arguments
 * checks the parsing alone; the fixture tests then parse a path, hand it to Request, draw frames
 * and look for the file. Requests go through static calls rather than an object the test owns, so
 * each one is carried through to Finish before the next is made.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Render/Backends/SoftwareBackend.h"
#include "Engine/Render/RenderFixture.h"
#include "Engine/Render/RenderPipeline.h"
#include "Engine/Render/Screenshot.h"

namespace {

namespace fs = std::filesystem;
using Engine::Screenshot;

TEST(ScreenshotArgument, ParsesFileAndOptionalFrame) {
    const struct {
        const char* arg;
        bool ok;
        const char* file;
        // 0 when the argument names no frame; an explicit "@0" is refused, so the two cannot be
        // confused.
        int frame;
    } cases[] = {
        {"out.png", true, "out.png", 0},
        {"out.png@5", true, "out.png", 5},
        {"shots/a@b.png", true, "shots/a@b.png", 0},  // not a number after '@': part of the name
        {"a@b.png@12", true, "a@b.png", 12},
        {"out.png@0", false, "", 0},
        {"out.png@-3", false, "", 0},
        {"s.png@abc", false, "", 0},   // a frame was meant: refused, not a file of that name
        {"shot@x", false, "", 0},
        {"out.png@3.5", false, "", 0},
        {"a@2x.png", true, "a@2x.png", 0},
        {"dir@1/shot.png", true, "dir@1/shot.png", 0},
        {"@4", false, "", 0},
        {"", false, "", 0},
    };
    for (const auto& c : cases) {
        const auto parsed = Screenshot::Parse(c.arg);
        ASSERT_EQ(parsed.has_value(), c.ok) << c.arg;
        // A refused argument has no value to dereference, so the file and frame columns of those
        // rows are never compared.
        if (!parsed) continue;
        EXPECT_EQ(parsed->file, c.file) << c.arg;
        EXPECT_EQ(parsed->frame, c.frame) << c.arg;
    }
}

class ScreenshotTest : public RenderTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The process id keeps test processes running side by side off each other's file; tests
        // within one process share the path.
        m_File = fs::temp_directory_path() / ("fuserelay_shot_" + std::to_string(::getpid()) + ".png");
        // A leftover file would break the checks that nothing has been written yet.
        fs::remove(m_File);
        Engine::RenderPipeline::SetBackend(Engine::CreateSoftwareBackend(60, 40));
        MakeMainCamera()->SetBackgroundColor(Engine::Color(0, 1, 0));
    }
    void TearDown() override {
        fs::remove(m_File);
        Fixture::TearDown();
    }
    fs::path m_File;
};

TEST_F(ScreenshotTest, TakenWhenTheRequestedFrameIsDrawn) {
    Screenshot::Request(*Screenshot::Parse(m_File.string() + "@2"));
    Frame();
    EXPECT_FALSE(fs::exists(m_File));
    Frame();
    ASSERT_TRUE(fs::exists(m_File));
    EXPECT_TRUE(Screenshot::WasWritten());
    EXPECT_FALSE(Screenshot::IsPending());
    const auto image = Engine::Texture::LoadPng(m_File);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 60);
    EXPECT_EQ(image->GetHeight(), 40);
    EXPECT_EQ(image->GetPixel(30, 20), (Engine::Color32{0, 255, 0, 255}));
    EXPECT_TRUE(Screenshot::Finish());  // nothing left to do
}

TEST_F(ScreenshotTest, AtTheEndOrForAFrameNeverReachedItIsTakenByFinish) {
    for (const std::string suffix : {"", "@99"}) {
        // Without this the second pass would find the first pass's file.
        fs::remove(m_File);
        Screenshot::Request(*Screenshot::Parse(m_File.string() + suffix));
        Frame();
        EXPECT_FALSE(fs::exists(m_File));
        EXPECT_TRUE(Screenshot::Finish());
        EXPECT_TRUE(fs::exists(m_File)) << suffix;
    }
    // Counted over both passes: the request without a frame adds no warning, "@99" adds one.
    EXPECT_EQ(Log.CountOf(Engine::LogType::Warning), 1u);  // frame 99 was never drawn

    // Built directly, without Parse; the missing directory makes the write fail, which Finish
    // reports as false.
    Screenshot::Request({"/nonexistent-dir/x.png", 0});
    EXPECT_FALSE(Screenshot::Finish());
}

TEST_F(ScreenshotTest, AHeadlessApplicationRunWritesAPngOfTheRequestedSize) {
    Engine::ApplicationOptions options;
    options.Headless = true;
    // Portrait and unlike the fixture's 60 x 40, so swapped sides or an image from the fixture's
    // backend would fail the size checks.
    options.WindowWidth = 54;
    options.WindowHeight = 96;
    ASSERT_TRUE(Engine::Application::Open(options));
    ASSERT_TRUE(Engine::RenderPipeline::InstallForApplication());
    EXPECT_EQ(Engine::RenderPipeline::GetBackend()->GetName(), "software");
    Screenshot::Request(*Screenshot::Parse(m_File.string()));
    EXPECT_EQ(Engine::Application::RunFrames(5, 1.0f / 60.0f), 5);
    EXPECT_EQ(Engine::RenderPipeline::GetFrameCount(), 5);
    // Taken while the application is still open; the file is read back after Shutdown.
    ASSERT_TRUE(Screenshot::Finish());
    Engine::Application::Shutdown();
    const auto image = Engine::Texture::LoadPng(m_File);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 54);
    EXPECT_EQ(image->GetHeight(), 96);
}

}  // namespace
