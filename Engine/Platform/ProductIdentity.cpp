/*
 * Cuts the name after the last slash: "Studio/Game" gives "Game", "Game" stays whole.
 */
#include "Engine/Platform/ProductIdentity.h"

namespace Engine {

std::string ProductIdentity::Name() const {
    const std::string::size_type slash = DataFolder.find_last_of('/');
    return slash == std::string::npos ? DataFolder : DataFolder.substr(slash + 1);
}

}  // namespace Engine
