/*
 * Gives the camera its clear colour and hangs a textured quad under it, with a follower component
 * that moves the texture. The quad is put together while inactive and activated last, so its
 * components wake with all their fields set.
 */
#include "Game/Scene/Backdrop.h"

#include "BaseLib/Framework/Scene/AutoFollowBackground.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/Resources/Resources.h"
#include "Game/Scene/GamePrefabs.h"

namespace Vunel::Game {

namespace Framework = BaseLib::Framework;

Engine::GameObject* Backdrop::Build(Engine::Camera* camera) {
    if (!camera) return nullptr;
    // The tile's base colour (its darkest flat area).
    camera->SetBackgroundColor(Engine::Color(0x5b / 255.0f, 0x61 / 255.0f, 0xde / 255.0f, 1.0f));
    Engine::GameObject* go = Engine::GameObject::Create("Backdrop", camera->GetTransform());
    // Configured before it wakes: the follower checks its camera in Awake.
    go->SetActive(false);
    // Local to the camera, so the quad keeps its distance wherever the camera goes.
    go->GetTransform()->SetLocalPosition({0.0f, 0.0f, c_Distance});
    auto* quad = go->AddComponent<Engine::MeshRenderer>();
    quad->SetSortingOrder(GamePrefabs::c_BackdropOrder);
    // Repeat lets the picture continue past its edges as it scrolls. A failed load is only logged:
    // the quad is still built and returned, with an empty texture.
    auto texture = Engine::Resources::Load<Engine::Texture>("art/EnvironmentAtals/background");
    if (texture)
        texture->SetWrapMode(Engine::TextureWrapMode::Repeat);
    else
        Engine::Debug::LogError("art: no backdrop texture art/EnvironmentAtals/background");
    quad->GetMaterial().mainTexture = std::move(texture);
    auto* follower = go->AddComponent<Framework::AutoFollowBackground>();
    follower->Camera = camera;
    follower->Dir = Framework::AutoFollowBackground::BackgroundFollowDirection::Down;
    follower->SameDir = -1;
    follower->Speed = c_ParallaxSpeed;
    go->SetActive(true);
    return go;
}

}  // namespace Vunel::Game
