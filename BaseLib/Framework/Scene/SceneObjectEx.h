#pragma once

#include <string_view>

namespace Engine {
class Behaviour;
class GameObject;
class HorizontalLayoutGroup;
class VerticalLayoutGroup;
}  // namespace Engine

namespace Vunel::BaseLib::Framework {

class FixedJoint2D;
class Rigidbody2D;

// Null-safe switches of scene objects and components.
class SceneObjectEx {
public:
    // Sets the object's own active flag only when it differs, so an object already in that state
    // sees no enable or disable hooks. Nothing for a missing object.
    static void SetActiveEx(Engine::GameObject* gObject, bool active);

    // Adds a layout group that centres its children (middle-centre) and, with childControl,
    // sets their width and height. Returns it; null for a missing object.
    static Engine::HorizontalLayoutGroup* AddHorizontalLayoutGroup(Engine::GameObject* target, bool childControl);
    static Engine::VerticalLayoutGroup* AddVerticalLayoutGroup(Engine::GameObject* target, bool childControl);

    // Puts the object (with isRecursively its whole subtree, inactive parts included) on the
    // layer of that name. Nothing for a missing object, a name that is not valid text or one
    // that names no layer.
    static void ChangeLayer(Engine::GameObject* gObj, std::string_view layerMaskName, bool isRecursively);
};

class BehaviourEx {
public:
    // Sets the enabled flag only when it differs. Nothing for a missing component.
    static void SetEnableEx(Engine::Behaviour* behaviour, bool enable);
};

class JointEx {
public:
    // Attaches the body to the joint when both exist.
    static void Connect(FixedJoint2D* joint, Rigidbody2D* connectedBody);
};

// Kept as named homes for helpers of these kinds; they have none yet.
class ColliderEx {};
class ComponentEx {};
class ScriptComponentEx {};
class SpriteRendererEx {};

}  // namespace Vunel::BaseLib::Framework
