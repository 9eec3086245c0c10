// Every test program runs as the product, from before its first test: the engine reads the
// product's settings from the environment (FUSERELAY_DATA_DIR keeps what a test writes out of the
// player's own folder) and names the product's files as the fuserelay binary does.
#include "Engine/Platform/AppInfo.h"
#include "Product.h"

namespace {

const bool c_ProductSet = [] {
    Engine::AppInfo::SetProduct(FuseRelay::Product());
    return true;
}();

}  // namespace
