#include "Game/Screens/Spinners.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

void SpinRotate::Update() {
    const float dt = Engine::Time::GetDeltaTime();
    Engine::Transform* t = GetTransform();
    // About the local axes: the turn is applied on the object's side of its rotation.
    t->SetLocalRotation(t->GetLocalRotation() * Engine::Quaternion::Euler(rotate_x * dt, rotate_y * dt, rotate_z * dt));
}

void rotation::clickOn() {
    CancelInvoke();
    rotate();  // "at once": a repeating invocation with delay 0 would first run a frame later
    InvokeRepeating(&rotation::rotate, c_Period, c_Period);
}

void rotation::clickOff() { CancelInvoke(); }

void rotation::rotate() {
    Engine::Transform* t = GetTransform();
    t->SetLocalEulerAngles(t->GetLocalEulerAngles() + Engine::Vector3(xRotation, yRotation, zRotation));
}
