#include "Engine/Render/RenderRegistry.h"

#include "Engine/Render/RenderPipeline.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/SortingLayer.h"

namespace Engine {

RenderRegistry& RenderRegistry::Get() {
    static RenderRegistry registry;
    return registry;
}

void ResetRenderForTests() {
    RenderRegistry::Get() = RenderRegistry();
    RenderPipeline::ResetForTests();
    Screen::ResetForTests();
    SortingLayer::ResetForTests();
    Screenshot::ResetForTests();
}

}  // namespace Engine
