#include "Engine/Core/TestReset.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneHooks.h"
#include "Engine/Core/SceneRuntime.h"
#include "Engine/Core/ServicesShim.h"

namespace Engine {

void ResetEngineForTests() {
    SceneRuntime::ResetForTests();
    Scene::ResetForTests();
    SceneHooks::Clear();
    FrameHooks::Clear();
    Application::ResetForTests();
    Time::Reset();
}

}  // namespace Engine
