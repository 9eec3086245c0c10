// Reading and replacing files in a folder someone else may have prepared: nothing waits on a
// FIFO or a device, nothing is written through a link or a hard link planted at a temporary
// name, and a failed replace leaves the file as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>

#include "Engine/Platform/SafeFile.h"

namespace {

namespace fs = std::filesystem;
using Engine::SafeFile;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::span<const std::uint8_t> Span(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "safefile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_Dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_Dir, ignored);
    }
    fs::path m_Dir;
};

TEST_F(SafeFileTest, ReadsOnlyRegularFilesWithinTheBoundAndNeverWaits) {
    std::ofstream(m_Dir / "file") << "hello";
    std::ofstream(m_Dir / "big") << std::string(101, 'b');
    ASSERT_EQ(::mkfifo((m_Dir / "fifo").c_str(), 0644), 0);
    fs::create_symlink(m_Dir / "file", m_Dir / "link");
    const struct {
        fs::path File;
        bool FollowLink;
        SafeFile::ReadStatus Status;
        std::string Content;  // or a piece of the reason
    } cases[] = {
        {m_Dir / "file", true, SafeFile::ReadStatus::Read, "hello"},
        {m_Dir / "missing", true, SafeFile::ReadStatus::Missing, ""},
        {m_Dir / "big", true, SafeFile::ReadStatus::Failed, "larger than 100 bytes"},
        {m_Dir / "fifo", true, SafeFile::ReadStatus::Failed, "a FIFO"},
        {m_Dir, true, SafeFile::ReadStatus::Failed, "a directory"},
        {"/dev/zero", true, SafeFile::ReadStatus::Failed, "a device"},
        {m_Dir / "link", true, SafeFile::ReadStatus::Read, "hello"},
        {m_Dir / "link", false, SafeFile::ReadStatus::Failed, "a symbolic link"},
    };
    for (const auto& c : cases) {
        auto read = std::async(std::launch::async, [&] { return SafeFile::ReadRegular(c.File.string(), 100, c.FollowLink); });
        ASSERT_EQ(read.wait_for(std::chrono::seconds(5)), std::future_status::ready) << c.File << " blocked";
        const SafeFile::ReadResult result = read.get();
        EXPECT_EQ(result.Status, c.Status) << c.File;
        if (c.Status == SafeFile::ReadStatus::Read)
            EXPECT_EQ(std::string(result.Bytes.begin(), result.Bytes.end()), c.Content) << c.File;
        else
            EXPECT_NE(result.Error.find(c.Content), std::string::npos) << c.File << ": " << result.Error;
    }
}

// Whatever is planted at the temporary name (a link, a hard link to another file, a FIFO, a
// leftover) is removed, never written through; a link at the target itself is replaced too.
TEST_F(SafeFileTest, ReplaceWritesThroughNothingPlantedBesideTheTarget) {
    const fs::path target = m_Dir / "record.dat";
    const fs::path temporary = m_Dir / "record.dat.tmp";
    const fs::path victim = m_Dir / "victim";
    const std::vector<std::pair<std::string, std::function<void()>>> plants = {
        {"a link at the temporary name", [&] { fs::create_symlink(victim, temporary); }},
        {"a dangling link at the temporary name", [&] { fs::create_symlink(m_Dir / "nowhere", temporary); }},
        {"a hard link at the temporary name", [&] { fs::create_hard_link(victim, temporary); }},
        {"a FIFO at the temporary name", [&] { ASSERT_EQ(::mkfifo(temporary.c_str(), 0644), 0); }},
        {"a leftover temporary", [&] { std::ofstream(temporary) << "half"; }},
        {"a link at the target", [&] { fs::create_symlink(victim, target); }},
    };
    for (const auto& [name, plant] : plants) {
        fs::remove(target);
        std::ofstream(victim, std::ios::trunc) << "victim";
        plant();
        EXPECT_EQ(SafeFile::Replace(target.string(), Span("record")), "") << name;
        EXPECT_EQ(Slurp(victim), "victim") << name;
        EXPECT_FALSE(fs::is_symlink(target)) << name;
        EXPECT_EQ(Slurp(target), "record") << name;
        EXPECT_FALSE(fs::exists(fs::symlink_status(temporary))) << name;
        EXPECT_FALSE(fs::exists(m_Dir / "nowhere")) << name;
    }
}

TEST_F(SafeFileTest, AFailedReplaceLeavesTheFileAndNoTemporary) {
    const fs::path target = m_Dir / "record.dat";
    std::ofstream(target) << "before";
    SafeFile::SetWriteHookForTests([](int, const void*, std::size_t) -> long {
        errno = ENOSPC;
        return -1;
    });
    const std::string error = SafeFile::Replace(target.string(), Span("after"));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_EQ(Slurp(target), "before");
    EXPECT_FALSE(fs::exists(m_Dir / "record.dat.tmp"));

    SafeFile::SetWriteHookForTests({});
    fs::create_directories(m_Dir / "record.dat.tmp" / "inside");  // cannot be removed
    EXPECT_NE(SafeFile::Replace(target.string(), Span("after")).find("record.dat.tmp"), std::string::npos);
    EXPECT_EQ(Slurp(target), "before");
    // A device given as an output is written into, and its failure said.
    EXPECT_NE(SafeFile::WriteOutput("/dev/full", Span("x")).find("No space left on device"), std::string::npos);
}

}  // namespace
