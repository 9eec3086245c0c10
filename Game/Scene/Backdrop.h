#pragma once

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Vunel::Game {

// The world's backdrop: a seamless tiled quad, a child of the camera sized to its view, whose
// texture follows the camera while the game is Playing (one texture repeat per view height, at
// half the camera's speed, so it reads as lying far behind the lanes) and starts over on every
// Ready. The camera clears to the backdrop's base colour, so a window wider than the quad shows
// no seam.
//
//   Engine::Camera* camera = ...;  // the orthographic main camera, half height 5
//   Backdrop::Build(camera);       // once, right after the camera
class Backdrop {
public:
    static constexpr float c_ParallaxSpeed = 0.5f;
    static constexpr float c_Distance = 20.0f;  // in front of the camera, behind everything else

    // Null without a camera.
    static Engine::GameObject* Build(Engine::Camera* camera);
};

}  // namespace Vunel::Game
