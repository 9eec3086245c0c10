#pragma once

#include <string>
#include <string_view>

#include "Engine/Platform/ProductIdentity.h"

namespace Engine {

// Who the running program is: the product's identity, as the entry point gave it (SetProduct,
// once, before the engine opens; test programs give theirs before the first test), its
// application identifier and its version text. The identifier is the product's app id, the
// version the build's project version; both can be replaced (tests, or an entry point that knows
// better). Without a product the identifier is empty and no setting is read from the
// environment. Any thread.
class AppInfo {
public:
    static void SetProduct(ProductIdentity product);
    static ProductIdentity GetProduct();
    // The product's setting `name` from the environment: $<prefix><name> ("DATA_DIR" reads
    // GAME_DATA_DIR); empty when unset, or when there is no product.
    static std::string GetEnvironment(std::string_view name);
    // The name of that variable, for messages: "GAME_DATA_DIR".
    static std::string GetEnvironmentName(std::string_view name);

    static std::string GetIdentifier();
    static std::string GetVersion();
    // The engine's own version text, as device reports print it.
    static std::string GetEngineVersion();

    // An empty text restores the product's value.
    static void SetIdentifier(std::string identifier);
    static void SetVersion(std::string version);
};

}  // namespace Engine
