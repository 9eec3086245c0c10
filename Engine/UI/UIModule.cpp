/*
 * Gathers pointer events once per input step, passes them to the event system, and installs the UI
 * renderer alongside.
 */
#include "Engine/UI/UIModule.h"

#include <vector>

#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/UIRenderer.h"
#include "Engine/UI/UIState.h"

namespace Engine {

namespace {

struct ModuleState {
    bool installed = false;
    std::vector<PointerEvent> events;
};

// A local static is built on first call, so it is ready whichever static initialiser or caller
// comes first.
ModuleState& M() {
    static ModuleState m;
    return m;
}
// Installed again on next use: the core's reset dropped the frame hook.
const StateReset c_Reset{ResetStage::Modules, [] { M() = ModuleState(); }};

}  // namespace

void UIModule::Install() {
    ModuleState& m = M();
    if (m.installed) return;
    m.installed = true;
    FrameHooks::Add(FrameStep::Input, [] {
        std::vector<PointerEvent>& events = M().events;
        // The vector is kept between frames for its capacity, so the last frame's events must be
        // cleared or they would be processed again.
        events.clear();
        Input::Collect(events);
        EventSystem::Process(events);
    }, "UI input");
    UIRenderer::Install();
}

bool UIModule::IsInstalled() { return M().installed; }

}  // namespace Engine
