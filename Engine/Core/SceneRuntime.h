#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"

namespace Engine {

class Transform;
struct Vector3;
struct Quaternion;

// Engine-internal: the live scene (roots, per-frame lists, start queue, invocations, the
// destroy queue) and the lifecycle rules that move behaviours between states. Game code uses
// GameObject, Behaviour, Scene and Application instead.
class SceneRuntime {
public:
    // Hierarchy
    static std::vector<std::unique_ptr<GameObject>>& Roots();
    static GameObject* NewGameObject(std::string name, Transform* parent);
    static void OnParentChanged(GameObject* go);

    // Activation: recompute go's activity from its parent and run the hooks of the change.
    static void RefreshActive(GameObject* go);
    static void OnComponentAttached(Component* component, const ComponentTraits& traits);
    static void OnEnabledChanged(Behaviour* behaviour);
    static void ForgetBehaviour(Behaviour* behaviour);

    // Builds (scene and prefab): objects made in between run no hooks until the build ends.
    static void BeginBuild();
    // Ends a prefab build: wakes first's subtree, then the rest of what was built.
    static void EndPrefabBuild(GameObject* first);
    // Ends a scene build: Awake/OnEnable of everything active, by execution order.
    static void EndSceneBuild();
    static bool IsBuilding();
    static Component* Instantiate(const std::function<Component*()>& build, const Vector3* position,
                                  const Quaternion* rotation, Transform* parent, bool active);

    // Destruction
    static void RequestDestroy(GameObject* go);
    static void RequestDestroy(Component* component);
    static void ProcessDestroyQueue();
    static void DestroyNow(GameObject* go);
    // Destroys every root not marked to survive scene loads (all roots when includeSurvivors).
    static void UnloadScene(bool includeSurvivors);

    // Frame steps
    static void RunStarts();
    static void RunUpdates();
    static void RunInvokes();
    static void RunLateUpdates();
    static void SetInFrame(bool inFrame);
    static bool IsInFrame();

    // Every live behaviour, sorted by execution order then creation order.
    static std::vector<Behaviour*> AllBehaviours();

    static void Schedule(Behaviour* owner, Behaviour::Method method, float delay, float rate, bool repeating);
    static void CancelInvoke(const Behaviour* owner, Behaviour::Method method);
    static bool IsInvoking(const Behaviour* owner, Behaviour::Method method);

    static std::size_t UpdateListSize();
    static std::size_t LateUpdateListSize();

private:
    static void Activate(Behaviour* b);
    static void Enable(Behaviour* b);
    static void Disable(Behaviour* b);
    static void ListPerFrame(Behaviour* b);
    static void UnlistPerFrame(Behaviour* b);
    static void WakeObject(GameObject* go);
    static void WakeSubtree(GameObject* go);
    static void MarkDestroyed(GameObject* go);
    static void DisableForDestroy(GameObject* go);
    static void RunDestroyHooks(GameObject* go);
    static void DestroyHooks(Behaviour* b);
    static void DestroyNow(Component* component);
    static std::unique_ptr<GameObject> Detach(GameObject* go);
};

}  // namespace Engine
