#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class SpriteAtlas;
class Texture;
}  // namespace Engine

namespace ContactSheet {

struct Options {
    int tile = 160;     // square cell a sprite is fitted into, in pixels
    int columns = 10;
    bool labels = true;  // atlas headers and sprite names
};

// The resource paths ("art/GiftBoxAtlas") of every atlas manifest directly under
// <assetsDir>/art, sorted by name.
std::vector<std::string> FindAtlasPaths(const std::filesystem::path& assetsDir);

// One review image of the atlases in the given order: per atlas a header with its name and sprite
// count, then its sprites in atlas order, each scaled to fit a tile (small ones up to twice their
// size) over a checkerboard in the game's background colour, its name underneath. Null atlases
// are skipped.
std::shared_ptr<Engine::Texture> Compose(const std::vector<std::shared_ptr<Engine::SpriteAtlas>>& atlases,
                                         const Options& options = {});

}  // namespace ContactSheet
