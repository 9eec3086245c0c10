#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Task.h"

namespace Engine {

class TextAsset;
class JsonAsset;
class Texture;
class Sprite;
class SpriteAtlas;

// Assets by path below the assets directory, without the file extension: "art/placeholder"
// (an atlas), "art/placeholder/arrow" (a sprite or texture), "Settings/GameSettings" (a settings
// asset). '/' and '\' both separate folders. A path that is absolute, contains "..", or leads
// outside the assets directory through a link is refused. A missing or unreadable asset gives
// null and a log line. Loaded assets are shared: while one is alive, loading it again returns
// the same object. Frame-loop thread only.
//
// Types and the files they come from:
//   TextAsset    .txt .json .xml .bytes .csv .html .htm .yaml .fnt (first that exists)
//   JsonAsset    .json (parsed; malformed JSON gives null and the parser's message in the log)
//   Texture      .png .jpg
//   Sprite       .png .jpg, with pivot, border and pixels per unit from its folder's atlas
//                manifest when it is listed there (otherwise centred pivot, 100 px per unit)
//   SpriteAtlas  .spriteatlas (the art pipeline's manifest of one art folder)
class Resources {
public:
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path);
    // The same, as a task: the file is read on the thread pool and the asset is made on the
    // frame loop, where the task resumes. Missing gives null, as Load does.
    template <class T>
    static Task<std::shared_ptr<T>> LoadAsync(std::string path);
    // Load<SpriteAtlas> for each path, with the sprite files of all of them read in one parallel
    // batch: the same atlases (null where missing) and log lines as loading them one by one. The cache keeps assets only while they are in use: hold the result while building.
    static std::vector<std::shared_ptr<SpriteAtlas>> LoadAtlases(const std::vector<std::string>& paths);

    // The directory paths are resolved against; AssetsPath::GetAssetsDirectory() unless set.
    static const std::filesystem::path& GetRoot();
    static void SetRoot(std::filesystem::path root);  // empty: back to the default
    static void ClearCache();

    // The path in '/' form with empty and "." segments dropped, or nullopt when it is refused.
    static std::optional<std::string> NormalizePath(std::string_view path);
    // The existing file for a normalised path and one of the extensions, inside the root.
    static std::optional<std::filesystem::path> FindFile(const std::string& normalizedPath,
                                                         std::span<const std::string_view> extensions);
};

template <> std::shared_ptr<TextAsset> Resources::Load<TextAsset>(std::string_view path);
template <> std::shared_ptr<JsonAsset> Resources::Load<JsonAsset>(std::string_view path);
template <> std::shared_ptr<Texture> Resources::Load<Texture>(std::string_view path);
template <> std::shared_ptr<Sprite> Resources::Load<Sprite>(std::string_view path);
template <> std::shared_ptr<SpriteAtlas> Resources::Load<SpriteAtlas>(std::string_view path);
template <> Task<std::shared_ptr<TextAsset>> Resources::LoadAsync<TextAsset>(std::string path);
template <> Task<std::shared_ptr<JsonAsset>> Resources::LoadAsync<JsonAsset>(std::string path);
template <> Task<std::shared_ptr<Texture>> Resources::LoadAsync<Texture>(std::string path);
template <> Task<std::shared_ptr<Sprite>> Resources::LoadAsync<Sprite>(std::string path);
template <> Task<std::shared_ptr<SpriteAtlas>> Resources::LoadAsync<SpriteAtlas>(std::string path);

}  // namespace Engine
