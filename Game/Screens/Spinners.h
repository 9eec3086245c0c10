#pragma once

#include "Engine/Core/Behaviour.h"

// Rotating decorations of the screens.

// Turns its object about its local axes at rotate_x/y/z degrees per second of game time (so not
// at all while the game is paused).
class SpinRotate final : public Engine::Behaviour {
public:
    float rotate_x = 0.0f;
    float rotate_y = 0.0f;
    float rotate_z = 0.0f;

    void Start() override {}
    void Update() override;
};

// Adds x/y/zRotation degrees to its object's local Euler angles about 60 times a second while
// it is enabled, or between clickOn and clickOff (button bindings). Each start of the turning
// replaces the previous one, so enable plus clickOn does not turn it twice as fast.
class rotation final : public Engine::Behaviour {
public:
    static constexpr float c_Period = 0.0167f;

    float xRotation = 0.0f;
    float yRotation = 0.0f;
    float zRotation = 0.0f;

    void OnEnable() override { clickOn(); }
    void OnDisable() override { clickOff(); }

    void clickOn();
    void clickOff();
    void rotate();
};
