/*
 * Replaces the live scene, at once or, when asked from inside a frame, by parking the builder
 * until RunPendingLoad. Both paths end in LoadNow, which unloads the old roots and builds between
 * BeginBuild and EndSceneBuild, so new objects wake only once the builder is done.
 */
#include "Engine/Core/Scene.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/SceneHooks.h"
#include "Engine/Core/SceneRuntime.h"
#include "Engine/Core/StateReset.h"

namespace Engine {

namespace {
struct SceneState {
    bool loaded = false;
    bool hooksRan = false;
    SceneBuilder pending;
};
SceneState& State() {
    static SceneState state;
    return state;
}
const StateReset c_Reset{ResetStage::Core, [] { State() = SceneState{}; }};

void LoadNow(const SceneBuilder& builder) {
    SceneState& s = State();
    const bool firstLoad = !s.hooksRan;
    // Set before the hooks run, so a load started from inside one does not run them again.
    s.hooksRan = true;
    if (firstLoad) SceneHooks::Run(SceneHookStage::BeforeSceneLoad);
    SceneRuntime::UnloadScene(false);
    SceneRuntime::BeginBuild();
    if (builder) CatchAndLog("Scene builder", builder);
    SceneRuntime::EndSceneBuild();
    s.loaded = true;
    if (firstLoad) SceneHooks::Run(SceneHookStage::AfterSceneLoad);
}
}  // namespace

void Scene::Load(SceneBuilder builder) {
    if (SceneRuntime::IsInFrame()) {
        State().pending = std::move(builder);
        // An empty pending means no load is waiting, so an empty builder is parked as a no-op.
        if (!State().pending) State().pending = [] {};
        return;
    }
    LoadNow(builder);
}

void Scene::RunPendingLoad() {
    if (!State().pending) return;
    SceneBuilder builder = std::move(State().pending);
    State().pending = nullptr;
    LoadNow(builder);
}

bool Scene::IsLoaded() { return State().loaded; }

std::vector<GameObject*> Scene::GetRootGameObjects() {
    std::vector<GameObject*> out;
    for (auto& root : SceneRuntime::Roots()) out.push_back(root.get());
    return out;
}

int Scene::GetRootCount() { return static_cast<int>(SceneRuntime::Roots().size()); }

}  // namespace Engine
