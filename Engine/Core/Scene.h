#pragma once

#include <functional>
#include <vector>

namespace Engine {

class GameObject;

// Builds the objects of the scene, in creation order (which is observable: it breaks ties of
// execution order). No hook runs while it builds.
using SceneBuilder = std::function<void()>;

// The one live scene. Load runs, in this order: the before-load hooks, the destruction of
// every object not marked to survive scene loads (OnDisable, OnDestroy), the builder, the
// Awake/OnEnable of every active behaviour it built by execution order, then the after-load
// hooks. The scene hooks (SceneHooks.h) run on the first load of the process only. Called
// from inside a frame, the load waits until that frame's deferred destruction is done.
class Scene {
public:
    static void Load(SceneBuilder builder);
    static bool IsLoaded();
    // The root objects in sibling order.
    static std::vector<GameObject*> GetRootGameObjects();
    static int GetRootCount();

    // Frame loop: runs a load requested during the frame.
    static void RunPendingLoad();
};

}  // namespace Engine
