/*
 * Checks the text, URL, path and file helpers, mostly with tables that pair an input with each
 * expected verdict. The table loops name the current row in a trace, so a failure points to its
 * input. The tests that touch the disk work below a temporary directory that the fixture creates
 * before and removes after each of them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BaseLib/Common/StringEx.h"
#include "BaseLib/Common/Verify.h"

namespace {

namespace fs = std::filesystem;
using namespace Vunel::BaseLib::Common;

TEST(StringEx, TextValidityTable) {
    // The three verdicts differ in strictness. isValid wants a character that is not blank,
    // isStringValid rejects just null and empty text, and isInteger accepts digits alone: "042"
    // passes, "-1" and "4 2" do not.
    struct Case { const char* text; bool isValid; bool isStringValid; bool isInteger; };
    const Case cases[] = {
        {nullptr, false, false, false}, {"", false, false, false},  {" ", false, true, false},
        {"\t", false, true, false},     {"a", true, true, false},   {" a ", true, true, false},
        {"042", true, true, true},      {"4 2", true, true, false}, {"-1", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "<null>");
        EXPECT_EQ(StringEx::IsValid(c.text), c.isValid);
        EXPECT_EQ(Verify::IsStringValid(c.text), c.isStringValid);
        // IsInteger gets an empty text in place of null, so the null row repeats the result of the
        // empty one here.
        EXPECT_EQ(StringEx::IsInteger(c.text ? c.text : ""), c.isInteger);
    }
}

// Texts are UTF-8, and every Unicode white-space character is blank, as on the texts' platform.
// Zero-width characters are not; a malformed byte sequence is no white space either (a decoder
// makes it a replacement character), so a text holding one is valid and keeps it.
TEST(StringEx, UnicodeWhiteSpaceTable) {
    // trimmedAll is the text with its blanks removed everywhere, between letters too. It is empty
    // exactly in the rows that are not valid.
    struct Case { const char* name; const char* text; bool isValid; const char* trimmedAll; };
    // The malformed rows check that a broken sequence does not swallow what follows. In the last
    // row the lead byte F0 stands alone, the next three bytes are a complete hair space and are
    // removed, and F0 remains.
    const Case cases[] = {
        {"no-break space", "\u00A0", false, ""},
        {"next line", "\u0085", false, ""},
        {"ogham space mark", "\u1680", false, ""},
        {"en quad", "\u2000", false, ""},
        {"hair space", "\u200A", false, ""},
        {"line separator", "\u2028", false, ""},
        {"paragraph separator", "\u2029", false, ""},
        {"narrow no-break space", "\u202F", false, ""},
        {"medium mathematical space", "\u205F", false, ""},
        {"ideographic space", "\u3000", false, ""},
        {"vertical tab, form feed, CR, LF", "\v\f\r\n", false, ""},
        {"mixed blanks", " \u3000\t\u00A0\u2003", false, ""},
        {"zero-width space", "\u200B", true, "\u200B"},
        {"byte order mark", "\uFEFF", true, "\uFEFF"},
        {"ASCII unit separator", "\x1F", true, "\x1F"},
        {"letters between wide blanks", "\u3000a\u00A0b\u2029", true, "ab"},
        {"CJK text", "\u706B \u3000\u82B1", true, "\u706B\u82B1"},
        {"emoji", "\U0001F366 ", true, "\U0001F366"},
        {"stray continuation byte", "\x80", true, "\x80"},
        {"lone no-break lead byte", " \xC2", true, "\xC2"},
        {"overlong space", "\xC0\xA0", true, "\xC0\xA0"},
        {"truncated ideographic space", "\xE3\x80", true, "\xE3\x80"},
        {"surrogate", "\xED\xA0\x80", true, "\xED\xA0\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", true, "\xF4\x90\x80\x80"},
        {"blank after a broken lead", "\xF0\xE2\x80\x8A", true, "\xF0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StringEx::IsValid(c.text), c.isValid);
        EXPECT_EQ(StringEx::TrimAll(c.text), c.trimmedAll);
        // Title casing returns no value for a blank text, so having a value must agree with
        // isValid.
        EXPECT_EQ(StringEx::ToTitleCase(c.text).has_value(), c.isValid);
        EXPECT_TRUE(Verify::IsStringValid(c.text));  // only empty counts there
    }
    EXPECT_FALSE(StringEx::IsInteger("\u00A0"));
    // Trim works on the two ends only; the blank between the letters stays.
    EXPECT_EQ(StringEx::Trim("\u3000\u00A0 a b\u2029\n"), "a b");
    EXPECT_EQ(StringEx::Trim("\xC2 a\xC2"), "\xC2 a\xC2");  // broken bytes are no blank to trim
    EXPECT_EQ(StringEx::Trim("\u2028\u2029"), "");
}

TEST(StringEx, UrlTable) {
    // Parsing and validity are separate results: the function can fill in the URI and still return
    // false, as for a path with an unescaped blank or a broken escape.
    struct Case { const char* url; bool valid; bool parses; };
    const Case cases[] = {
        {"https://example.com/promo/clip.mp4", true, true},
        {"http://example.com:8080/a%20b?q=1#top", true, true},
        {"mailto:someone@example.com", true, true},
        {"example.com/clip.mp4", false, false},           // not absolute
        {"/data/clip.mp4", false, false},                 // a rooted path is no URI here
        {"https://example.com/a b.mp4", false, true},     // parses, but not escaped as written
        {"https://example.com/%zz", false, true},         // broken escape
        {"https://", false, false},                       // no host
        {"https:example.com", false, false},
        {"https://exa mple.com/", false, false},
        {"https://example.com:99999/", false, false},
        {"  ", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Declared inside the loop so that a URI from an earlier row cannot pass for the result of
        // this one.
        std::optional<Uri> uri;
        EXPECT_EQ(StringEx::IsValidURL(c.url, uri), c.valid);
        EXPECT_EQ(uri.has_value(), c.parses);
    }
    std::optional<Uri> uri;
    // Scheme and host come back in lower case. Query and fragment lose their leading mark, and the
    // last segment is taken from the path alone.
    ASSERT_TRUE(StringEx::IsValidURL("HTTPS://Example.com:8443/v/clip.mp4?x=1#f", uri));
    EXPECT_EQ(uri->Scheme, "https");
    EXPECT_EQ(uri->Host, "example.com");
    EXPECT_EQ(uri->Port, 8443);
    EXPECT_EQ(uri->Path, "/v/clip.mp4");
    EXPECT_EQ(uri->Query, "x=1");
    EXPECT_EQ(uri->Fragment, "f");
    EXPECT_EQ(uri->GetLastSegment(), "clip.mp4");
}

TEST(StringEx, ExtensionAndDirectoryNameTable) {
    // The extension keeps its dot, but a trailing dot counts as none. A dot in a directory name is
    // ignored, and a name that starts with its only dot is all extension. The directory of a file
    // at the root is the root itself.
    struct Case { const char* path; const char* extension; const char* directory; };
    const Case cases[] = {
        {"a/b/clip.mp4", ".mp4", "a/b"}, {"a/b/clip", "", "a/b"}, {"a/b.c/clip", "", "a/b.c"},
        {"a/clip.", "", "a"},            {"/clip.mp4", ".mp4", "/"}, {"clip.mp4", ".mp4", ""},
        {"a/.hidden", ".hidden", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(StringEx::GetExtension(c.path), c.extension);
        EXPECT_EQ(StringEx::GetDirectoryName(c.path), c.directory);
    }
}

struct StringExFiles : ::testing::Test {
    // The test's name is part of the path, so tests of one run do not share a directory.
    fs::path root = fs::temp_directory_path() /
                    ("stringex_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(root); }
    void TearDown() override { fs::remove_all(root); }
    void Touch(const fs::path& p) {
        // Opening a stream does not create missing directories, so the parents are made first. The
        // temporary stream closes at the end of its statement, which leaves a finished file.
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }
};

TEST_F(StringExFiles, IsPathAndIsDirectoryJudgeByExtensionAndCreateOnlyDirectories) {
    // Neither of the two levels exists yet, so creating this path also shows that nested
    // directories are made.
    const std::string missing = (root / "Data" / "Local").string();
    EXPECT_TRUE(StringEx::IsPath(missing + "/Config.dat", false));
    EXPECT_FALSE(fs::exists(missing));
    // Without an extension the text is no file path, and the request to create must then leave the
    // disk untouched.
    EXPECT_FALSE(StringEx::IsPath(missing + "/Config", true));
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(StringEx::IsPath(missing + "/Config.dat", true));
    EXPECT_TRUE(fs::is_directory(missing));

    const std::string fresh = (root / "Roaming").string();
    // True for a directory that does not exist: here the name decides, not the disk.
    EXPECT_TRUE(StringEx::IsDirectory(fresh, false));
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_TRUE(StringEx::IsDirectory(fresh, true));
    EXPECT_TRUE(fs::is_directory(fresh));
    // The reverse of IsPath: a name with an extension is refused as a directory and nothing is
    // created.
    EXPECT_FALSE(StringEx::IsDirectory((root / "Promo.dir").string(), true));
    EXPECT_FALSE(fs::exists(root / "Promo.dir"));

    Touch(root / "plainfile");  // a file where a directory is asked for
    // The name alone would pass, but a file already occupies it.
    EXPECT_FALSE(StringEx::IsDirectory((root / "plainfile").string(), true));
    EXPECT_FALSE(StringEx::IsDirectory("", true));
}

TEST_F(StringExFiles, DeleteAllFilesByExtensionThenWithFolders) {
    Touch(root / "old.mp4");
    Touch(root / "OLD2.MP4");
    Touch(root / "keep.txt");
    Touch(root / "sub" / "inner.mp4");
    // The count is 1 because the pattern respects case and skips OLD2.MP4, while the deletion by
    // extension below ignores case and removes it.
    EXPECT_EQ(StringEx::GetFileCount(root.string(), "*.mp4", StringEx::SearchOption::TopDirectoryOnly), 1);
    // Four files; the folder "sub" is not counted.
    EXPECT_EQ(StringEx::GetFileCount(root.string(), "*", StringEx::SearchOption::AllDirectories), 4);

    StringEx::DeleteAllFiles(root.string(), ".mp4", false);
    EXPECT_FALSE(fs::exists(root / "old.mp4"));
    EXPECT_FALSE(fs::exists(root / "OLD2.MP4"));
    EXPECT_TRUE(fs::exists(root / "keep.txt"));
    EXPECT_TRUE(fs::exists(root / "sub" / "inner.mp4"));

    // No extension means every file, and true takes the folders as well. The root itself must
    // survive, since is_empty throws on a missing path.
    StringEx::DeleteAllFiles(root.string(), std::nullopt, true);
    EXPECT_TRUE(fs::is_empty(root));
    StringEx::DeleteAllFiles((root / "missing").string(), std::nullopt, true);  // nothing, no error
}

TEST(StringEx, TextHelpers) {
    EXPECT_TRUE(StringEx::EqualsIgnoreCase(std::nullopt, std::nullopt));
    EXPECT_FALSE(StringEx::EqualsIgnoreCase("a", std::nullopt));
    EXPECT_TRUE(StringEx::EqualsIgnoreCase(".MP4", ".mp4"));
    EXPECT_TRUE(Verify::Equals("", "", false));
    // An absent text differs from an empty one.
    EXPECT_FALSE(Verify::Equals("", std::nullopt, false));
    EXPECT_FALSE(Verify::Equals("Ab", "ab", false));
    EXPECT_TRUE(Verify::Equals("Ab", "ab", true));
    EXPECT_EQ(StringEx::TrimAll(" a \tb\nc "), "abc");
    // A word wholly in capitals is kept, so NASA stays while wORLD becomes World.
    EXPECT_EQ(StringEx::ToTitleCase("hello wORLD of NASA"), "Hello World Of NASA");
    EXPECT_EQ(StringEx::ToTitleCase(" "), std::nullopt);
    const std::string strings[] = {"a", " "};
    // Each element must be non-empty, and a blank one is enough. A span without elements fails.
    EXPECT_TRUE(Verify::IsStringValid(std::span<const std::string>(strings)));
    const std::string withEmpty[] = {"a", ""};
    EXPECT_FALSE(Verify::IsStringValid(std::span<const std::string>(withEmpty)));
    EXPECT_FALSE(Verify::IsStringValid(std::span<const std::string>()));
}

TEST(Verify, IsKeyValidWantsTheExactType) {
    // The stored type must match exactly: 3 is held as int, so asking for long fails. An empty any
    // holds no value and matches no int.
    const std::unordered_map<std::string, std::any> table{{"Level", 3}, {"Name", std::string("x")}, {"Empty", std::any()}};
    EXPECT_TRUE(Verify::IsKeyValid(&table, "Level", &typeid(int)));
    EXPECT_FALSE(Verify::IsKeyValid(&table, "Level", &typeid(long)));
    EXPECT_FALSE(Verify::IsKeyValid(&table, "Empty", &typeid(int)));
    EXPECT_FALSE(Verify::IsKeyValid(&table, "", &typeid(int)));
    EXPECT_FALSE(Verify::IsKeyValid(nullptr, "Level", &typeid(int)));
}

}  // namespace
