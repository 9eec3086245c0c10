/*
 * Exercises LayerCheck::CheckTree on small source trees that exist only while a test runs. Each
 * TreeCase lists the files to write and the breaches to expect; SmallTree puts the files on disk,
 * because the checker reads real files, and removes them again. The single parameterised test
 * turns each violation into "file:line: message" and compares the list with the case by position.
 * A new rule or edge case therefore needs just another entry in Cases().
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "LayerCheck.h"

namespace fs = std::filesystem;

namespace {

// Name becomes part of the test's name. Files maps a path relative to the tree's root to the
// file's whole text, so the line numbers in Breaches count the \n in that text.
struct TreeCase {
    const char* Name;
    std::map<std::string, std::string> Files;
    // What each breach's "file:line: message" contains, in path order; empty: the tree is clean.
    std::vector<std::string> Breaches;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name where it
// would otherwise dump the parameter.
void PrintTo(const TreeCase& c, std::ostream* out) { *out << c.Name; }

// Owns a directory on disk for as long as the object lives. All instances in one process use the
// same path, so only one may be alive at a time: a second would wipe the first one's files.
class SmallTree {
public:
    explicit SmallTree(const std::map<std::string, std::string>& files)
        : m_Root(fs::temp_directory_path() / ("layercheck-" + std::to_string(::getpid()))) {
        // Clears what an earlier process with the same id may have left, since a stray file would
        // add breaches of its own.
        fs::remove_all(m_Root);
        for (const auto& [path, text] : files) {
            // std::ofstream creates no directories, so the parents have to exist before the file
            // is opened.
            fs::create_directories((m_Root / path).parent_path());
            // The stream is a temporary: it is flushed and closed at the end of the statement,
            // before the checker opens the file.
            std::ofstream(m_Root / path) << text;
        }
    }
    ~SmallTree() { fs::remove_all(m_Root); }
    const fs::path& Root() const { return m_Root; }

private:
    fs::path m_Root;
};

// A function-local static, built on the first call, so the list is complete whenever the
// instantiation below asks for it.
const std::vector<TreeCase>& Cases() {
    // Breaches must stand in the order CheckTree reports them: those of single files by path, then
    // the module cycles by pair of modules. In the cycle case Engine/Render also includes
    // Engine/Core, but nothing leads back from there, so three breaches are expected and not four.
    static const std::vector<TreeCase> cases = {
        {"DownwardIncludesAndSystemHeadersPass",
         {{"Engine/Core/Log.h", "#pragma once\n#include <vector>\n#include <sys/stat.h>\n#include <unistd.h>\n"},
          {"Engine/Core/Log.cpp", "#include \"Engine/Core/Log.h\"\n#include \"Log.h\"\n"},
          {"Game/Level.cpp", "#include \"Engine/Core/Log.h\"\n#include \"Game/Level.h\"\n"},
          {"Game/Level.h", "#pragma once\n"},
          {"app/main.cpp", "#include \"Game/Level.h\"\n#include \"CommandLine.h\"\n"},
          {"app/CommandLine.h", "#pragma once\n"}},
         {}},
        {"AnUpwardIncludeFails",
         {{"Engine/Core/Log.cpp", "#include <string>\n#include \"Game/Level.h\"\n"},
          {"Game/Level.h", "#pragma once\n"}},
         {"Engine/Core/Log.cpp:2: Engine includes Game/Level.h of Game"}},
        {"ARelativeIncludeThatClimbsOutFails",
         {{"Sdk/Ads/Ad.cpp", "#include \"../../BaseLib/Common/Util.h\"\n"},
          {"BaseLib/Common/Util.h", "#pragma once\n"}},
         {"Sdk/Ads/Ad.cpp:1: Sdk includes BaseLib/Common/Util.h of BaseLib"}},
        {"ALibraryHeaderOutsideABackendFails",
         {{"Engine/Render/Image.cpp", "#include <png.h>\n"},
          {"Engine/Render/Backends/PngDecoder.cpp", "#include <png.h>\n#include <SDL.h>\n"},
          {"Engine/UI/Label.cpp", "#include \"SDL_ttf.h\"\n"}},
         {"Engine/Render/Image.cpp:1: <png.h> is a library's header",
          "Engine/UI/Label.cpp:1: \"SDL_ttf.h\" is not a file of the tree"}},
        {"AHeaderThatBringsInALibraryCountsAsOne",
         {{"Engine/Net/Backends/CurlLibrary.h", "#pragma once\n#include <curl/curl.h>\n"},
          {"Engine/Net/Backends/CurlWorker.cpp", "#include \"Engine/Net/Backends/CurlLibrary.h\"\n"},
          {"Engine/Net/HttpClient.h", "#pragma once\n#include \"Engine/Net/Backends/CurlLibrary.h\"\n"},
          {"Sdk/Remote.cpp", "#include \"Engine/Net/HttpClient.h\"\n"}},
         {"Engine/Net/HttpClient.h:2: Engine/Net/Backends/CurlLibrary.h brings in <curl/curl.h>",
          "Sdk/Remote.cpp:1: Engine/Net/HttpClient.h brings in <curl/curl.h>"}},
        {"TestsFollowTheirLayerAndMayUseLibraries",
         {{"tests/Support/Golden.h", "#pragma once\n"},
          {"tests/Engine/Core/LogCapture.h", "#pragma once\n#include <gtest/gtest.h>\n#include <SDL.h>\n"},
          {"tests/Game/LevelTest.cpp",
           "#include \"Engine/Core/LogCapture.h\"\n#include \"Support/Golden.h\"\n#include \"Game/Level.h\"\n"},
          {"tests/Engine/Core/SceneTest.cpp", "#include \"Game/Level.h\"\n"},
          {"Game/Level.h", "#pragma once\n"}},
         {"tests/Engine/Core/SceneTest.cpp:1: Engine includes Game/Level.h of Game"}},
        {"SourcesNeverIncludeTests",
         {{"Game/Level.cpp", "#include \"../tests/Support/Golden.h\"\n"}, {"tests/Support/Golden.h", "#pragma once\n"}},
         {"Game/Level.cpp:1: Game includes test code (tests/Support/Golden.h)"}},
        {"EngineModulesIncludeEachOtherInNoCycle",
         {{"Engine/Render/Texture.cpp", "#include \"Engine/Resources/Log.h\"\n#include \"Engine/Core/Object.h\"\n"},
          {"Engine/Resources/Log.h", "#pragma once\n#include \"Engine/Platform/Paths.h\"\n"},
          {"Engine/Platform/Paths.h", "#pragma once\n#include \"Engine/Render/Sprite.h\"\n"},
          {"Engine/Render/Sprite.h", "#pragma once\n#include \"Engine/Core/Object.h\"\n"},
          {"Engine/Core/Object.h", "#pragma once\n"}},
         {"Engine/Platform/Paths.h:2: Engine/Platform includes Engine/Render/Sprite.h, while Engine/Render leads back",
          "Engine/Render/Texture.cpp:1: Engine/Render includes Engine/Resources/Log.h, while Engine/Resources leads "
          "back",
          "Engine/Resources/Log.h:2: Engine/Resources includes Engine/Platform/Paths.h, while Engine/Platform leads "
          "back"}},
        {"IncludesInBlockCommentsAreNotRead",
         {{"Engine/Core/Log.cpp", "/* for example:\n#include \"Game/Level.h\"\n*/\n#include <vector>\n"},
          {"Game/Level.h", "#pragma once\n"}},
         {}},
    };
    return cases;
}

class LayerCheckTree : public testing::TestWithParam<TreeCase> {};

TEST_P(LayerCheckTree, ReportsEveryBreachWithItsFileAndLine) {
    // Has to stay alive until CheckTree returns, as its destructor deletes the files.
    const SmallTree tree(GetParam().Files);
    const std::vector<LayerCheck::Violation> found = LayerCheck::CheckTree(tree.Root());
    std::vector<std::string> lines;
    for (const LayerCheck::Violation& v : found)
        lines.push_back(v.File + ":" + std::to_string(v.Line) + ": " + v.Message);
    // Stops the test on a differing count, which catches surplus breaches and keeps Breaches[i]
    // below within range. For a clean tree this is the whole check, and the message lists what was
    // found.
    ASSERT_EQ(lines.size(), GetParam().Breaches.size()) << testing::PrintToString(lines);
    // Looks for a part of the line only, so a case can leave out the explanation that ends a
    // message.
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find(GetParam().Breaches[i]), std::string::npos) << lines[i];
}

// GoogleTest needs these names to be unique and made of letters, digits and underscores, which
// binds TreeCase::Name.
INSTANTIATE_TEST_SUITE_P(Rules, LayerCheckTree, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.Name); });

}  // namespace
