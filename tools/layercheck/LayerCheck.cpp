/*
 * Finds #include lines that break the layering rule by reading source text, without running a
 * preprocessor. Checker lists the tree's files, resolves each include to a file of the tree or to
 * none, and judges it by the two paths alone: layer, tests and Backends/ are all read off folder
 * names. Includes of single files are judged as they are read, while edges between Engine's
 * modules are collected and searched for cycles at the end. Paths are kept relative to the root
 * throughout, and parsed includes and library lookups are cached by path, as many files share the
 * same headers.
 */
#include "LayerCheck.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string_view>

namespace fs = std::filesystem;

namespace LayerCheck {
namespace {

// Bottom to top; app is the program itself and nothing includes it.
constexpr std::array<std::string_view, 5> kLayers = {"Engine", "Sdk", "BaseLib", "Game", "app"};

// The C and POSIX headers the code may use anywhere; C++'s own headers have no extension.
const std::set<std::string, std::less<>> kSystemHeaders = {
    "assert.h",  "cxxabi.h", "dlfcn.h",  "errno.h",  "execinfo.h", "fcntl.h", "grp.h",
    "ifaddrs.h", "limits.h", "poll.h",   "pwd.h",    "signal.h",   "spawn.h", "stddef.h",
    "stdint.h",  "stdio.h",  "stdlib.h", "string.h", "unistd.h",
};
// The closing slash makes these match whole folder names: "net/if.h" is the system's,
// "network/x.h" is not.
constexpr std::array<std::string_view, 5> kSystemFolders = {"sys/", "net/", "netinet/", "arpa/", "linux/"};

// One #include line: its number counted from 1, the text between the delimiters, and whether these
// were <...>.
struct Include {
    int Line = 0;
    std::string Name;
    bool Angled = false;
};

// What a path alone says about a file. Layer is an index into kLayers, so a greater number means a
// higher layer.
struct FileInfo {
    std::optional<int> Layer;  // none: shared test support, or outside the layers
    bool Test = false;
    bool Backend = false;
};

// Forward slashes on every platform, so that cache keys and messages do not depend on it.
std::string Slashed(const fs::path& path) { return path.generic_string(); }

std::optional<int> LayerNamed(std::string_view name) {
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

// Reads nothing from disk. "tests/Game/LevelTest.cpp" is a test of layer 3,
// "tests/Support/Golden.h" a test of no layer, and "Engine/Net/Backends/CurlWorker.cpp" a backend
// file of layer 0.
FileInfo Describe(const fs::path& relative) {
    FileInfo info;
    auto part = relative.begin();
    if (part == relative.end()) return info;
    if (*part == "tests") {
        info.Test = true;
        if (++part == relative.end()) return info;
    }
    info.Layer = LayerNamed(part->string());
    // Backends counts at any depth of the path.
    for (const fs::path& each : relative)
        if (each == "Backends") info.Backend = true;
    return info;
}

bool IsSystemHeader(std::string_view name) {
    // Neither slash nor dot, as in "vector": one of C++'s own headers. "png.h" goes on to the
    // lists below and is found in neither.
    if (name.find('/') == std::string_view::npos && name.find('.') == std::string_view::npos) return true;
    if (kSystemHeaders.contains(name)) return true;
    return std::any_of(kSystemFolders.begin(), kSystemFolders.end(),
                       [&](std::string_view folder) { return name.starts_with(folder); });
}

std::vector<Include> ReadIncludes(const fs::path& file) {
    // Anchored to the line's start, so an #include behind // does not match. Group 1 is the
    // opening delimiter, group 2 the name. Conditions such as #if are not evaluated: the includes
    // of both branches count.
    static const std::regex line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    bool inComment = false;
    for (int number = 1; std::getline(in, text); ++number) {
        // Block comments only matter where one starts a line; an #include inside one is not real.
        if (inComment) {
            if (text.find("*/") != std::string::npos) inComment = false;
            continue;
        }
        if (const std::size_t start = text.find_first_not_of(" \t");
            start != std::string::npos && text.compare(start, 2, "/*") == 0) {
            inComment = text.find("*/", start + 2) == std::string::npos;
            continue;
        }
        std::smatch match;
        if (std::regex_search(text, match, line)) out.push_back({number, match[2].str(), match[1].str() == "<"});
    }
    return out;
}

// Holds the state of one run: the root, the caches, the module edges and the violations found so
// far.
class Checker {
public:
    explicit Checker(fs::path root) : m_Root(std::move(root)) {}

    // Collects the files, checks each, then looks for cycles. It moves the result out, so it is
    // meant to be called once per Checker.
    std::vector<Violation> Run() {
        std::vector<fs::path> files;
        for (std::string_view folder : {"Engine", "Sdk", "BaseLib", "Game", "app", "tests"}) {
            const fs::path top = m_Root / folder;
            // A tree need not have every folder; the iterator would throw on a missing one.
            if (!fs::is_directory(top)) continue;
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top)) {
                const fs::path& path = entry.path();
                if (entry.is_regular_file() && (path.extension() == ".h" || path.extension() == ".cpp"))
                    files.push_back(path.lexically_relative(m_Root));
            }
        }
        // The order decides more than the report: NoteModuleEdge keeps the first include it meets
        // for a pair of modules, so sorting also fixes which line a cycle is reported at.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) Check(file);
        // Needs the edges of all files, so it cannot run before the loop is done.
        CheckModuleCycles();
        return std::move(m_Violations);
    }

private:
    void Check(const fs::path& file) {
        const FileInfo info = Describe(file);
        // Without a layer there is nothing to compare with, as for tests/Support. Such files are
        // still followed when another file includes them.
        if (!info.Layer) return;
        for (const Include& include : Includes(file)) {
            const std::optional<fs::path> target = Resolve(file, info, include);
            // Outside the tree, <...> may name a system header anywhere and a library's header in
            // tests and Backends/. A quoted name that is not found is a breach everywhere.
            if (!target) {
                if (include.Angled && IsSystemHeader(include.Name)) continue;
                if (!include.Angled)
                    Report(
                        file, include,
                        "\"" + include.Name + "\" is not a file of the tree; a library's header is included as <...>");
                else if (!info.Test && !info.Backend)
                    Report(
                        file, include,
                        "<" + include.Name + "> is a library's header: only a file in a Backends/ folder includes one");
                continue;
            }
            CheckLayer(file, info, include, *target);
            NoteModuleEdge(file, info, include, *target);
            // Tests and backend files are exempt from the library rule only, so the layer and
            // module steps come before this line.
            if (info.Test || info.Backend) continue;
            if (const std::optional<std::string> library = LibraryBroughtIn(*target))
                Report(
                    file, include,
                    Slashed(*target) + " brings in <" + *library + ">: only a file in a Backends/ folder includes it");
        }
    }

    // Expects info.Layer to be set, which Check makes sure of. Engine/Core/Log.cpp (0) including
    // Game/Level.h (3) is a breach, and the other way round is not.
    void CheckLayer(const fs::path& file, const FileInfo& info, const Include& include, const fs::path& target) {
        const FileInfo to = Describe(target);
        const std::string layer(kLayers[*info.Layer]);
        // Comes first because a file such as tests/Game/X.h has a layer too and would otherwise be
        // judged by that alone.
        if (to.Test && !info.Test) {
            Report(file, include, layer + " includes test code (" + Slashed(target) + ")");
        } else if (to.Layer && *to.Layer > *info.Layer) {
            Report(file, include,
                   layer + " includes " + Slashed(target) + " of " + std::string(kLayers[*to.Layer]) +
                       ": a layer includes only its own and those below it (Engine -> Sdk -> BaseLib -> Game -> app)");
        } else if (!to.Layer && !to.Test) {
            Report(file, include, layer + " includes " + Slashed(target) + ", which belongs to no layer");
        }
    }

    // Engine's modules (Engine/Core, Engine/Render, ...) form a stack of their own: no two of them
    // include each other, however indirectly. The first include of each edge is kept, to be named.
    void NoteModuleEdge(const fs::path& file, const FileInfo& info, const Include& include, const fs::path& target) {
        // Index 0 is Engine. Tests are left out, so they may join modules that must not include
        // each other.
        if (info.Test || *info.Layer != 0) return;
        const std::optional<std::string> from = EngineModule(file);
        const std::optional<std::string> to = EngineModule(target);
        if (!from || !to || *from == *to) return;
        // try_emplace leaves an existing edge alone. Message holds just the included path for now;
        // CheckModuleCycles builds the full sentence from it.
        m_ModuleEdges.try_emplace({*from, *to}, Violation{Slashed(file), include.Line, Slashed(target)});
    }

    // "Engine/Core/Log.h" gives "Engine/Core"; a file outside Engine/ gives nothing.
    static std::optional<std::string> EngineModule(const fs::path& file) {
        auto part = file.begin();
        if (part == file.end() || *part != "Engine" || ++part == file.end()) return std::nullopt;
        const fs::path module = *part;
        if (++part == file.end()) return std::nullopt;  // a file directly under Engine/
        return "Engine/" + module.string();
    }

    // Every edge whose modules reach each other: each is one side of a cycle to break.
    void CheckModuleCycles() {
        std::map<std::string, std::set<std::string>> next;
        for (const auto& [edge, where] : m_ModuleEdges) next[edge.first].insert(edge.second);
        // Walks the edges from one module with an explicit stack. The set of seen modules is what
        // ends the walk when the graph has a cycle.
        const auto reaches = [&](const std::string& from, const std::string& to) {
            std::set<std::string> seen;
            std::vector<std::string> open = {from};
            while (!open.empty()) {
                const std::string at = open.back();
                open.pop_back();
                if (at == to) return true;
                if (seen.insert(at).second) open.insert(open.end(), next[at].begin(), next[at].end());
            }
            return false;
        };
        for (const auto& [edge, where] : m_ModuleEdges) {
            // An edge lies on a cycle exactly when its target leads back to its source. With
            // Render -> Resources -> Platform -> Render and Render -> Core, the first three are
            // reported and Render -> Core is not.
            if (!reaches(edge.second, edge.first)) continue;
            m_Violations.push_back({where.File, where.Line,
                                    edge.first + " includes " + where.Message + ", while " + edge.second +
                                        " leads back to " + edge.first + ": Engine's modules include no cycle"});
        }
    }

    // Where the compiler would find it: beside the including file; for tests, under tests/; then in
    // a layer's folder (what the layers' include paths hold). Nothing of the tree found: nullopt.
    std::optional<fs::path> Resolve(const fs::path& file, const FileInfo& info, const Include& include) const {
        // Tried in order, and the first that exists wins, so a file beside the including one hides
        // a file of the same name under tests/.
        std::vector<fs::path> candidates;
        if (!include.Angled) candidates.push_back(file.parent_path() / include.Name);
        if (info.Test) candidates.push_back(fs::path("tests") / include.Name);
        const fs::path name(include.Name);
        if (!name.empty() && LayerNamed(name.begin()->string())) candidates.push_back(name);
        for (const fs::path& candidate : candidates) {
            // Folds the dots before the layer is read from the path:
            // "Sdk/Ads/../../BaseLib/Common/Util.h" becomes "BaseLib/Common/Util.h". A path that
            // still starts with ".." lies outside the root and is passed over.
            const fs::path normal = candidate.lexically_normal();
            if (normal.empty() || *normal.begin() == "..") continue;
            if (fs::is_regular_file(m_Root / normal)) return normal;
        }
        return std::nullopt;
    }

    // The first library header a file of ours reaches through its includes, if any.
    std::optional<std::string> LibraryBroughtIn(const fs::path& file) {
        const std::string key = Slashed(file);
        // An empty result is cached as well, so finding the key is the answer, whatever the value.
        if (const auto known = m_Libraries.find(key); known != m_Libraries.end()) return known->second;
        m_Libraries[key] = std::nullopt;  // an include cycle ends here
        const FileInfo info = Describe(file);
        std::optional<std::string> found;
        for (const Include& include : Includes(file)) {
            if (const std::optional<fs::path> target = Resolve(file, info, include)) {
                // Follows the chain depth first: Sdk/Remote.cpp includes HttpClient.h, which
                // includes CurlLibrary.h, which names <curl/curl.h>, and that name is handed back
                // up unchanged.
                found = LibraryBroughtIn(*target);
            } else if (include.Angled && !IsSystemHeader(include.Name)) {
                found = include.Name;
            }
            if (found) break;
        }
        m_Libraries[key] = found;
        return found;
    }

    // Parses each file once per run. Callers loop over the returned reference while
    // LibraryBroughtIn adds further files to the map; this works because std::map does not move
    // its elements on insertion. A container that does would break those loops.
    const std::vector<Include>& Includes(const fs::path& file) {
        const std::string key = Slashed(file);
        auto read = m_Includes.find(key);
        if (read == m_Includes.end()) read = m_Includes.emplace(key, ReadIncludes(m_Root / file)).first;
        return read->second;
    }

    // Records a breach at an include's line. CheckModuleCycles adds its own directly, as it holds
    // an edge and no Include.
    void Report(const fs::path& file, const Include& include, std::string message) {
        m_Violations.push_back({Slashed(file), include.Line, std::move(message)});
    }

    fs::path m_Root;
    // Keyed by the path relative to the root, as m_Libraries is.
    std::map<std::string, std::vector<Include>> m_Includes;
    // nullopt stands for a file that brings in no library, and also for one whose lookup is still
    // going on.
    std::map<std::string, std::optional<std::string>> m_Libraries;
    std::map<std::pair<std::string, std::string>, Violation> m_ModuleEdges;  // its first include
    std::vector<Violation> m_Violations;
};

}  // namespace

// A new Checker for each call, so nothing cached from one tree reaches the next.
std::vector<Violation> CheckTree(const fs::path& root) { return Checker(root).Run(); }

}  // namespace LayerCheck
