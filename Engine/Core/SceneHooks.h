#pragma once

#include <cstddef>

namespace Engine {

enum class SceneHookStage { BeforeSceneLoad, AfterSceneLoad };

// Functions that run around the first scene load: before the builder, or after every Awake and
// OnEnable of the scene and before the first frame. They register statically:
//
//     static void InitialiseState() { ... }
//     ENGINE_SCENE_HOOK(AfterSceneLoad, InitialiseState);
//
// Put the registration in the .cpp of a class the program uses anyway: the linker drops an
// object file of a static library that nothing references, and its registrar with it.
// Hooks of one stage run in registration order, each behind the catching boundary.
class SceneHooks {
public:
    using Hook = void (*)();
    static void Register(SceneHookStage stage, Hook hook, const char* name);
    static void Run(SceneHookStage stage);
    static std::size_t Count(SceneHookStage stage);
    // Forgets every hook, the static ones too (test fixtures).
    static void Clear();
};

struct SceneHookRegistrar {
    SceneHookRegistrar(SceneHookStage stage, SceneHooks::Hook hook, const char* name) {
        SceneHooks::Register(stage, hook, name);
    }
};

}  // namespace Engine

#define ENGINE_SCENE_HOOK_CONCAT2(a, b) a##b
#define ENGINE_SCENE_HOOK_CONCAT(a, b) ENGINE_SCENE_HOOK_CONCAT2(a, b)
#define ENGINE_SCENE_HOOK(stage, function)                                                       \
    static const ::Engine::SceneHookRegistrar ENGINE_SCENE_HOOK_CONCAT(s_SceneHook_, __LINE__) { \
        ::Engine::SceneHookStage::stage, &function, #function                                     \
    }
