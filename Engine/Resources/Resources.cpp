#include "Engine/Resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <system_error>

#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Render/Texture.h"
#include "Engine/Resources/AssetsPath.h"
#include "Engine/Resources/ResourceLog.h"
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

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

void LogMissing(const char* kind, std::string_view path) {
    ResourceLog::Warning(std::string("Resources: no ") + kind + " at '" + std::string(path) + "'");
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
    const auto file = Resources::FindFile(folder, {".spriteatlas"});
    if (!file) return std::nullopt;
    const auto text = ReadFile(*file);
    std::string error;
    auto manifest = text ? JsonValue::Parse(*text, &error) : std::nullopt;
    if (!manifest) ResourceLog::Error("Resources: bad atlas manifest '" + folder + "': " + error);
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
                                            std::initializer_list<std::string_view> extensions) {
    const fs::path& root = GetRoot();
    if (root.empty()) return std::nullopt;
    std::error_code ec;
    for (std::string_view ext : extensions) {
        const fs::path candidate = root / (normalizedPath + std::string(ext));
        if (!fs::is_regular_file(candidate, ec)) continue;
        // A link inside the assets may point anywhere; only what really lies inside counts.
        const fs::path real = fs::canonical(candidate, ec);
        if (ec) continue;
        const auto [rootEnd, realIt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
        if (rootEnd != root.end()) {
            ResourceLog::Warning("Resources: '" + normalizedPath + "' leads outside the assets");
            continue;
        }
        return real;
    }
    return std::nullopt;
}

template <>
std::shared_ptr<TextAsset> Resources::Load<TextAsset>(std::string_view path) {
    const auto normalized = NormalizePath(path);
    if (!normalized) return LogMissing("text asset", path), nullptr;
    const std::string key = "text:" + *normalized;
    if (auto cached = Cached<TextAsset>(key)) return cached;
    const auto file = FindFile(*normalized, {".txt", ".json", ".xml", ".bytes", ".csv", ".html", ".htm", ".yaml", ".fnt"});
    auto text = file ? ReadFile(*file) : std::nullopt;
    if (!text) return LogMissing("text asset", path), nullptr;
    return Remember(key, std::make_shared<TextAsset>(std::move(*text), SplitFolder(*normalized).second));
}

template <>
std::shared_ptr<JsonAsset> Resources::Load<JsonAsset>(std::string_view path) {
    const auto normalized = NormalizePath(path);
    if (!normalized) return LogMissing("settings asset", path), nullptr;
    const std::string key = "json:" + *normalized;
    if (auto cached = Cached<JsonAsset>(key)) return cached;
    const auto file = FindFile(*normalized, {".json"});
    const auto text = file ? ReadFile(*file) : std::nullopt;
    if (!text) return LogMissing("settings asset", path), nullptr;
    std::string error;
    auto root = JsonValue::Parse(*text, &error);
    if (!root) {
        ResourceLog::Error("Resources: bad JSON in '" + *normalized + "': " + error);
        return nullptr;
    }
    return Remember(key, std::make_shared<JsonAsset>(std::move(*root), SplitFolder(*normalized).second));
}

template <>
std::shared_ptr<Texture> Resources::Load<Texture>(std::string_view path) {
    const auto normalized = NormalizePath(path);
    if (!normalized) return LogMissing("texture", path), nullptr;
    const std::string key = "texture:" + *normalized;
    if (auto cached = Cached<Texture>(key)) return cached;
    const auto file = FindFile(*normalized, {".png", ".jpg"});
    auto texture = file ? Texture::LoadPng(*file) : nullptr;
    if (!texture) return LogMissing("texture", path), nullptr;
    return Remember(key, std::move(texture));
}

template <>
std::shared_ptr<Sprite> Resources::Load<Sprite>(std::string_view path) {
    const auto normalized = NormalizePath(path);
    if (!normalized) return LogMissing("sprite", path), nullptr;
    const std::string key = "sprite:" + *normalized;
    if (auto cached = Cached<Sprite>(key)) return cached;
    auto texture = Load<Texture>(*normalized);
    if (!texture) return nullptr;
    const auto [folder, name] = SplitFolder(*normalized);
    const auto manifest = folder.empty() ? std::nullopt : LoadManifest(folder);
    const JsonValue* entry = manifest ? FindManifestEntry(*manifest, name) : nullptr;
    return Remember(key, MakeSprite(std::move(texture), entry, name));
}

template <>
std::shared_ptr<SpriteAtlas> Resources::Load<SpriteAtlas>(std::string_view path) {
    const auto normalized = NormalizePath(path);
    if (!normalized) return LogMissing("sprite atlas", path), nullptr;
    const std::string key = "atlas:" + *normalized;
    if (auto cached = Cached<SpriteAtlas>(key)) return cached;
    const auto manifest = LoadManifest(*normalized);
    if (!manifest) return LogMissing("sprite atlas", path), nullptr;
    auto atlas = std::make_shared<SpriteAtlas>(manifest->Find("name") ? (*manifest)["name"].AsString()
                                                                      : SplitFolder(*normalized).second);
    for (const JsonValue& entry : (*manifest)["sprites"].Items()) {
        const std::string file = entry["file"].AsString();
        const std::string name = entry["name"].AsString();
        const fs::path stem = fs::path(file).stem();
        // The manifest is data: a file entry naming another folder is not followed.
        if (!IsPlainFileName(file) || name.empty()) {
            ResourceLog::Error("Resources: atlas '" + *normalized + "' lists a bad sprite entry");
            continue;
        }
        const std::string spriteKey = "sprite:" + *normalized + "/" + stem.string();
        auto sprite = Cached<Sprite>(spriteKey);
        if (!sprite) {
            auto texture = Load<Texture>(*normalized + "/" + stem.string());
            if (!texture) continue;
            sprite = Remember(spriteKey, MakeSprite(std::move(texture), &entry, name));
        }
        if (!atlas->Add(sprite))
            ResourceLog::Warning("Resources: atlas '" + *normalized + "' lists '" + name + "' twice");
    }
    return Remember(key, std::move(atlas));
}

}  // namespace Engine
