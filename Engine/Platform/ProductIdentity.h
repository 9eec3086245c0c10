#pragma once

#include <string>

namespace Engine {

// Who the product is. The engine names no product of its own: the entry point passes this in
// (Runtime), and every name the engine gives to the product's files and settings comes from it.
struct ProductIdentity {
    std::string AppId;              // Android package grammar: "com.example.game"
    std::string DataFolder;         // under the user's data and cache folders: "Studio/Game"
    std::string WindowTitle;        // "Game"
    std::string EnvironmentPrefix;  // of the engine's settings in the environment: "GAME_" for GAME_DATA_DIR

    // The data folder's last name ("Game"): the data directory's lock file is "<Name>.lock".
    std::string Name() const;
};

}  // namespace Engine
