#pragma once

#include <cstddef>

namespace Engine {

enum class SceneHookStage { BeforeSceneLoad, AfterSceneLoad };

struct SceneHookRegistrar;

// Functions that run around the first scene load: before the builder, or after every Awake and
// OnEnable of the scene and before the first frame. They register statically:
//
//     static void InitialiseState() { ... }
//     ENGINE_SCENE_HOOK(AfterSceneLoad, InitialiseState);
//
// Put the registration in the .cpp of a class the program uses anyway: the linker drops an
// object file of a static library that nothing references, and its registrar with it.
// Hooks of one stage run in registration order, each behind the catching boundary. A registrar's
// hook stays registered while the registrar lives; one registered with Register stays until the
// process state is reset.
class SceneHooks {
public:
    using Hook = void (*)();
    static void Register(SceneHookStage stage, Hook hook, const char* name);
    static void Run(SceneHookStage stage);
    static std::size_t Count(SceneHookStage stage);

private:
    friend struct SceneHookRegistrar;
    static void Add(SceneHookStage stage, Hook hook, const char* name, const SceneHookRegistrar* registrar);
    static void RemoveOf(const SceneHookRegistrar* registrar);
};

struct SceneHookRegistrar {
    SceneHookRegistrar(SceneHookStage stage, SceneHooks::Hook hook, const char* name) {
        SceneHooks::Add(stage, hook, name, this);
    }
    ~SceneHookRegistrar() { SceneHooks::RemoveOf(this); }
    SceneHookRegistrar(const SceneHookRegistrar&) = delete;
    SceneHookRegistrar& operator=(const SceneHookRegistrar&) = delete;
};

}  // namespace Engine

#define ENGINE_SCENE_HOOK_CONCAT2(a, b) a##b
#define ENGINE_SCENE_HOOK_CONCAT(a, b) ENGINE_SCENE_HOOK_CONCAT2(a, b)
#define ENGINE_SCENE_HOOK(stage, function)                                                       \
    static const ::Engine::SceneHookRegistrar ENGINE_SCENE_HOOK_CONCAT(s_SceneHook_, __LINE__) { \
        ::Engine::SceneHookStage::stage, &function, #function                                     \
    }
