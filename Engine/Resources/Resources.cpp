#include "Engine/Resources/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <iterator>
#include <map>
#include <source_location>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Task.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Render/Texture.h"
#include "Engine/Resources/AssetsPath.h"
#include "Engine/Resources/TextAsset.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

struct State {
    fs::path root;
    bool rootSet = false;
    std::map<std::string, std::weak_ptr<void>> cache;  // "<kind>:<normalised path>"
};

State& GetState() {
    static State state;
    return state;
}
// The default root, and nothing remembered.
const StateReset c_Reset{ResetStage::Modules, [] { GetState() = State{}; }};

template <class T>
std::shared_ptr<T> Cached(const std::string& key) {
    auto& cache = GetState().cache;
    const auto it = cache.find(key);
    if (it == cache.end()) return nullptr;
    auto live = it->second.lock();
    if (!live) cache.erase(it);
    return std::static_pointer_cast<T>(live);
}

template <class T>
std::shared_ptr<T> Remember(const std::string& key, std::shared_ptr<T> asset) {
    if (asset) GetState().cache[key] = asset;
    return asset;
}

// Any thread. One open, one size query and one read of that size: a stream read a character at
// a time, and seeking to learn the size cost more than the file system.
std::optional<std::string> ReadFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &info) == 0 && info.st_size >= 0) {
        std::string contents(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t done = 0;
        while (done < contents.size()) {
            const ssize_t got = ::read(fd, contents.data() + done, contents.size() - done);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        if (done == contents.size()) bytes = std::move(contents);
    }
    ::close(fd);
    return bytes;
}

void LogMissing(const char* kind, std::string_view path) {
    Debug::LogWarning(std::string("Resources: no ") + kind + " at '" + std::string(path) + "'");
}

bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

Vector2 ReadVector2(const JsonValue& v, Vector2 fallback) {
    if (!v.IsArray() || v.Size() != 2) return fallback;
    return {v[0].AsFloat(fallback.x), v[1].AsFloat(fallback.y)};
}

Vector4 ReadVector4(const JsonValue& v) {
    if (!v.IsArray() || v.Size() != 4) return {};
    return {v[0].AsFloat(), v[1].AsFloat(), v[2].AsFloat(), v[3].AsFloat()};
}

// The manifest entry for a sprite file of the folder, or null.
const JsonValue* FindManifestEntry(const JsonValue& manifest, const std::string& name) {
    for (const JsonValue& entry : manifest["sprites"].Items())
        if (entry["name"].AsString() == name) return &entry;
    return nullptr;
}

std::optional<JsonValue> LoadManifest(const std::string& folder) {
    static constexpr std::string_view kManifest[] = {".spriteatlas"};
    const auto file = Resources::FindFile(folder, kManifest);
    if (!file) return std::nullopt;
    const auto text = ReadFile(*file);
    std::string error;
    auto manifest = text ? JsonValue::Parse(*text, &error) : std::nullopt;
    if (!manifest) Debug::LogError("Resources: bad atlas manifest '" + folder + "': " + error);
    return manifest;
}

std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> texture, const JsonValue* entry, const std::string& name) {
    Vector2 pivot{0.5f, 0.5f};
    float ppu = 100.0f;
    Vector4 border;
    if (entry) {
        pivot = ReadVector2((*entry)["pivot"], pivot);
        ppu = (*entry)["pixelsPerUnit"].AsFloat(ppu);
        border = ReadVector4((*entry)["border"]);
    }
    auto sprite = Sprite::Create(std::move(texture), pivot, ppu, border);
    if (sprite) sprite->SetName(name);
    return sprite;
}

std::pair<std::string, std::string> SplitFolder(const std::string& normalized) {
    const auto slash = normalized.rfind('/');
    if (slash == std::string::npos) return {std::string(), normalized};
    return {normalized.substr(0, slash), normalized.substr(slash + 1)};
}

// A log line kept to be written later, so work done ahead (or on a worker) logs in the order a
// one-by-one load would.
struct HeldLine {
    std::string text;
    std::source_location where;
};

// Whether a folder on the way from the root to the file is a link. The root is canonical and a
// normalised path has no "." or "..", so without links the joined path is the file's real one.
bool FolderIsLink(const fs::path& root, const std::string& normalizedPath) {
    fs::path at = root;
    const fs::path relative(normalizedPath);
    for (auto part = relative.begin(); part != relative.end() && std::next(part) != relative.end(); ++part) {
        at /= *part;
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(at, ec);
        if (ec || fs::is_symlink(status)) return true;  // unsure counts as a link: resolved below
    }
    return false;
}

// FindFile without the log and the shared state, so workers can use it; refusals are held.
std::optional<fs::path> Locate(const fs::path& root, const std::string& normalizedPath,
                               std::span<const std::string_view> extensions, std::vector<HeldLine>& held) {
    if (root.empty()) return std::nullopt;
    std::error_code ec;
    for (std::string_view ext : extensions) {
        const fs::path candidate = root / (normalizedPath + std::string(ext));
        const fs::file_status own = fs::symlink_status(candidate, ec);
        if (!fs::exists(own)) continue;
        // The common case costs one lstat per folder: canonicalising every file read every link
        // of the whole path (above a thousand failed readlink calls for the game's art).
        if (fs::is_regular_file(own) && !FolderIsLink(root, normalizedPath)) return candidate;
        if (!fs::is_regular_file(candidate, ec)) continue;
        // A link inside the assets may point anywhere; only what really lies inside counts.
        const fs::path real = fs::canonical(candidate, ec);
        if (ec) continue;
        const auto [rootEnd, realIt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
        if (rootEnd != root.end()) {
            held.push_back({"Resources: '" + normalizedPath + "' leads outside the assets",
                            std::source_location::current()});
            continue;
        }
        return real;
    }
    return std::nullopt;
}

void Replay(std::vector<HeldLine>& held) {
    for (const HeldLine& line : held) Debug::LogWarning(line.text, line.where);
    held.clear();
}

}  // namespace

const fs::path& Resources::GetRoot() {
    State& state = GetState();
    return state.rootSet ? state.root : AssetsPath::GetAssetsDirectory();
}

void Resources::SetRoot(fs::path root) {
    State& state = GetState();
    std::error_code ec;
    state.rootSet = !root.empty();
    state.root = root.empty() ? fs::path() : fs::weakly_canonical(root, ec);
    state.cache.clear();
}

void Resources::ClearCache() { GetState().cache.clear(); }

std::optional<std::string> Resources::NormalizePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return std::nullopt;
    std::string out;
    std::string segment;
    auto flush = [&]() -> bool {
        if (segment == "..") return false;
        if (!segment.empty() && segment != ".") {
            if (!out.empty()) out += '/';
            out += segment;
        }
        segment.clear();
        return true;
    };
    for (char c : path) {
        if (c == '\0' || c == ':') return std::nullopt;
        if (c == '/' || c == '\\') {
            if (!flush()) return std::nullopt;
        } else {
            segment += c;
        }
    }
    if (!flush() || out.empty()) return std::nullopt;
    return out;
}

std::optional<fs::path> Resources::FindFile(const std::string& normalizedPath,
                                            std::span<const std::string_view> extensions) {
    std::vector<HeldLine> held;
    auto file = Locate(GetRoot(), normalizedPath, extensions, held);
    Replay(held);
    return file;
}

namespace {

// What differs between asset types: the files they come from and how their bytes become an
// asset. Build runs on the frame-loop thread (assets are Objects).
template <class T>
struct AssetKind;

template <>
struct AssetKind<TextAsset> {
    static constexpr const char* kName = "text asset";
    static constexpr const char* kKey = "text:";
    static constexpr std::string_view kExtensions[] = {
        ".txt", ".json", ".xml", ".bytes", ".csv", ".html", ".htm", ".yaml", ".fnt"};
    static std::shared_ptr<TextAsset> Build(const std::string& path, std::string bytes) {
        return std::make_shared<TextAsset>(std::move(bytes), SplitFolder(path).second);
    }
};

template <>
struct AssetKind<JsonAsset> {
    static constexpr const char* kName = "settings asset";
    static constexpr const char* kKey = "json:";
    static constexpr std::string_view kExtensions[] = {".json"};
    static std::shared_ptr<JsonAsset> Build(const std::string& path, const std::string& bytes) {
        std::string error;
        auto root = JsonValue::Parse(bytes, &error);
        if (!root) {
            Debug::LogError("Resources: bad JSON in '" + path + "': " + error);
            return nullptr;
        }
        return std::make_shared<JsonAsset>(std::move(*root), SplitFolder(path).second);
    }
};

template <>
struct AssetKind<Texture> {
    static constexpr const char* kName = "texture";
    static constexpr const char* kKey = "texture:";
    static constexpr std::string_view kExtensions[] = {".png", ".jpg"};
    static std::shared_ptr<Texture> Build(const std::string& path, std::string bytes) {
        auto texture = Texture::DecodeBytes(std::move(bytes));
        if (texture) texture->SetName(SplitFolder(path).second);
        return texture;
    }
};

template <>
struct AssetKind<Sprite> {
    static constexpr const char* kName = "sprite";
    static constexpr const char* kKey = "sprite:";
    static constexpr std::string_view kExtensions[] = {".png", ".jpg"};
    static std::shared_ptr<Sprite> Build(const std::string& path, std::string bytes) {
        const std::string textureKey = std::string(AssetKind<Texture>::kKey) + path;
        auto texture = Cached<Texture>(textureKey);
        if (!texture) texture = Remember(textureKey, AssetKind<Texture>::Build(path, std::move(bytes)));
        if (!texture) return nullptr;
        const auto [folder, name] = SplitFolder(path);
        const auto manifest = folder.empty() ? std::nullopt : LoadManifest(folder);
        const JsonValue* entry = manifest ? FindManifestEntry(*manifest, name) : nullptr;
        return MakeSprite(std::move(texture), entry, name);
    }
};

// One sprite file of an atlas, found and read off the frame loop (a PNG's pixels are decoded when
// first drawn, see Texture). Prepare is all a worker runs: no Object, cache or log is touched there.
struct TextureJob {
    std::string path;  // normalised
    std::vector<HeldLine> held;
    bool read = false;
    std::string bytes;
    bool used = false;

    void Prepare(const fs::path& root) noexcept {
        try {
            const auto file = Locate(root, path, AssetKind<Texture>::kExtensions, held);
            auto contents = file ? ReadFile(*file) : std::nullopt;
            if (!contents) return;
            read = true;
            bytes = std::move(*contents);
        } catch (...) {  // out of memory: the file counts as unreadable
            read = false;
        }
    }
};

using TextureJobs = std::map<std::string, TextureJob>;  // by normalised path

// Up to this many threads find and read files at once (the calling thread among them).
constexpr unsigned kMaxDecoders = 8;

void PrepareAll(TextureJobs& jobs) {
    std::vector<TextureJob*> queue;
    for (auto& [path, job] : jobs) queue.push_back(&job);
    if (queue.empty()) return;
    const fs::path root = Resources::GetRoot();
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < queue.size(); i = next++) queue[i]->Prepare(root);
    };
    const std::size_t threads = std::min<std::size_t>(
        {queue.size(), std::max(1u, std::thread::hardware_concurrency()), kMaxDecoders});
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer threads; the calling thread still does the rest
        }
    }
    work();
    for (std::thread& helper : helpers) helper.join();
}

// The sprite path an entry names, or nullopt (and its log line when assembling) when refused.
std::optional<std::string> SpritePathOf(const std::string& atlasPath, const JsonValue& entry) {
    const std::string file = entry["file"].AsString();
    // The manifest is data: a file entry naming another folder is not followed.
    if (!IsPlainFileName(file) || entry["name"].AsString().empty()) return std::nullopt;
    return atlasPath + "/" + fs::path(file).stem().string();
}

// Adds a job for every sprite of the manifest that neither the sprite nor the texture cache holds.
void PlanTextures(const std::string& atlasPath, const JsonValue& manifest, TextureJobs& jobs) {
    for (const JsonValue& entry : manifest["sprites"].Items()) {
        const auto spritePath = SpritePathOf(atlasPath, entry);
        if (!spritePath || Cached<Sprite>(std::string(AssetKind<Sprite>::kKey) + *spritePath)) continue;
        const auto normalized = Resources::NormalizePath(*spritePath);
        if (!normalized || Cached<Texture>(std::string(AssetKind<Texture>::kKey) + *normalized)) continue;
        jobs.try_emplace(*normalized).first->second.path = *normalized;
    }
}

// Resources::Load<Texture>(path), with the file's work already done by its job.
std::shared_ptr<Texture> LoadPreparedTexture(const std::string& path, TextureJobs& jobs) {
    const auto normalized = Resources::NormalizePath(path);
    const auto it = normalized ? jobs.find(*normalized) : jobs.end();
    // A second use of one file (its texture failed, or the cache let it go) loads the plain way.
    if (it == jobs.end() || it->second.used) return Resources::Load<Texture>(path);
    TextureJob& job = it->second;
    job.used = true;
    const std::string key = std::string(AssetKind<Texture>::kKey) + *normalized;
    if (auto cached = Cached<Texture>(key)) return cached;
    Replay(job.held);
    std::shared_ptr<Texture> texture;
    if (job.read) texture = AssetKind<Texture>::Build(*normalized, std::move(job.bytes));
    if (!texture) return LogMissing(AssetKind<Texture>::kName, path), nullptr;
    return Remember(key, std::move(texture));
}

// The atlas of a parsed manifest, its sprites made and cached in the manifest's order.
std::shared_ptr<SpriteAtlas> AssembleAtlas(const std::string& path, const JsonValue& manifest, TextureJobs& jobs) {
    auto atlas = std::make_shared<SpriteAtlas>(manifest.Find("name") ? manifest["name"].AsString()
                                                                     : SplitFolder(path).second);
    for (const JsonValue& entry : manifest["sprites"].Items()) {
        const auto spritePath = SpritePathOf(path, entry);
        if (!spritePath) {
            Debug::LogError("Resources: atlas '" + path + "' lists a bad sprite entry");
            continue;
        }
        const std::string name = entry["name"].AsString();
        const std::string spriteKey = std::string(AssetKind<Sprite>::kKey) + *spritePath;
        auto sprite = Cached<Sprite>(spriteKey);
        if (!sprite) {
            auto texture = LoadPreparedTexture(*spritePath, jobs);
            if (!texture) continue;
            sprite = Remember(spriteKey, MakeSprite(std::move(texture), &entry, name));
        }
        if (!atlas->Add(sprite)) Debug::LogWarning("Resources: atlas '" + path + "' lists '" + name + "' twice");
    }
    return atlas;
}

template <>
struct AssetKind<SpriteAtlas> {
    static constexpr const char* kName = "sprite atlas";
    static constexpr const char* kKey = "atlas:";
    static constexpr std::string_view kExtensions[] = {".spriteatlas"};
    // The sprite files are read and decoded in parallel; everything else happens here, in order.
    static std::shared_ptr<SpriteAtlas> Build(const std::string& path, const std::string& bytes) {
        std::string error;
        const auto manifest = JsonValue::Parse(bytes, &error);
        if (!manifest) {
            Debug::LogError("Resources: bad atlas manifest '" + path + "': " + error);
            return nullptr;
        }
        TextureJobs jobs;
        PlanTextures(path, *manifest, jobs);
        PrepareAll(jobs);
        return AssembleAtlas(path, *manifest, jobs);
    }
};

template <class T>
std::shared_ptr<T> LoadNow(std::string_view path) {
    using Kind = AssetKind<T>;
    const auto normalized = Resources::NormalizePath(path);
    if (!normalized) return LogMissing(Kind::kName, path), nullptr;
    const std::string key = Kind::kKey + *normalized;
    if (auto cached = Cached<T>(key)) return cached;
    const auto file = Resources::FindFile(*normalized, Kind::kExtensions);
    auto bytes = file ? ReadFile(*file) : std::nullopt;
    auto asset = bytes ? Kind::Build(*normalized, std::move(*bytes)) : nullptr;
    if (!asset) return LogMissing(Kind::kName, path), nullptr;
    return Remember(key, std::move(asset));
}

// The file is read on the thread pool; the asset is made back on the frame loop.
template <class T>
Task<std::shared_ptr<T>> LoadLater(std::string path) {
    using Kind = AssetKind<T>;
    const auto normalized = Resources::NormalizePath(path);
    if (!normalized) {
        LogMissing(Kind::kName, path);
        co_return nullptr;
    }
    const std::string key = Kind::kKey + *normalized;
    if (auto cached = Cached<T>(key)) co_return cached;
    const auto file = Resources::FindFile(*normalized, Kind::kExtensions);
    std::optional<std::string> bytes;
    if (file) {
        co_await Tasks::SwitchToThreadPool();
        bytes = ReadFile(*file);
        co_await Tasks::SwitchToMainThread();
    }
    // Another load may have finished meanwhile; the asset stays shared.
    if (auto cached = Cached<T>(key)) co_return cached;
    auto asset = bytes ? Kind::Build(*normalized, std::move(*bytes)) : nullptr;
    if (!asset) {
        LogMissing(Kind::kName, path);
        co_return nullptr;
    }
    co_return Remember(key, std::move(asset));
}

}  // namespace

std::vector<std::shared_ptr<SpriteAtlas>> Resources::LoadAtlases(const std::vector<std::string>& paths) {
    using Kind = AssetKind<SpriteAtlas>;
    // What LoadNow does up to Build, with its log lines held for the second pass.
    struct Plan {
        std::optional<std::string> normalized;
        std::vector<HeldLine> held;
        bool read = false;
        std::optional<JsonValue> manifest;
        std::string error;
    };
    std::vector<Plan> plans(paths.size());
    TextureJobs jobs;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        Plan& plan = plans[i];
        plan.normalized = NormalizePath(paths[i]);
        if (!plan.normalized || Cached<SpriteAtlas>(Kind::kKey + *plan.normalized)) continue;
        const auto file = Locate(GetRoot(), *plan.normalized, Kind::kExtensions, plan.held);
        const auto bytes = file ? ReadFile(*file) : std::nullopt;
        if (!bytes) continue;
        plan.read = true;
        plan.manifest = JsonValue::Parse(*bytes, &plan.error);
        if (plan.manifest) PlanTextures(*plan.normalized, *plan.manifest, jobs);
    }
    PrepareAll(jobs);

    std::vector<std::shared_ptr<SpriteAtlas>> atlases;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        Plan& plan = plans[i];
        if (!plan.normalized) {
            atlases.push_back((LogMissing(Kind::kName, paths[i]), nullptr));
            continue;
        }
        const std::string key = Kind::kKey + *plan.normalized;
        // Cached before, or made earlier in this batch under another spelling of its path.
        if (auto cached = Cached<SpriteAtlas>(key)) {
            atlases.push_back(std::move(cached));
            continue;
        }
        Replay(plan.held);
        std::shared_ptr<SpriteAtlas> atlas;
        if (plan.read && !plan.manifest)
            Debug::LogError("Resources: bad atlas manifest '" + *plan.normalized + "': " + plan.error);
        else if (plan.read)
            atlas = AssembleAtlas(*plan.normalized, *plan.manifest, jobs);
        if (!atlas) LogMissing(Kind::kName, paths[i]);
        atlases.push_back(Remember(key, std::move(atlas)));
    }
    return atlases;
}

#define FUSERELAY_RESOURCE_TYPE(T)                                                                          \
    template <>                                                                                             \
    std::shared_ptr<T> Resources::Load<T>(std::string_view path) {                                          \
        return LoadNow<T>(path);                                                                            \
    }                                                                                                       \
    template <>                                                                                             \
    Task<std::shared_ptr<T>> Resources::LoadAsync<T>(std::string path) {                                    \
        return LoadLater<T>(std::move(path));                                                               \
    }

FUSERELAY_RESOURCE_TYPE(TextAsset)
FUSERELAY_RESOURCE_TYPE(JsonAsset)
FUSERELAY_RESOURCE_TYPE(Texture)
FUSERELAY_RESOURCE_TYPE(Sprite)
FUSERELAY_RESOURCE_TYPE(SpriteAtlas)

#undef FUSERELAY_RESOURCE_TYPE

}  // namespace Engine
