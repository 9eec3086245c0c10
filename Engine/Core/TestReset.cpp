/*
 * Puts the core's process-wide state back to a fresh start by calling each subsystem's reset in a
 * fixed order.
 */
#include "Engine/Core/TestReset.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneHooks.h"
#include "Engine/Core/SceneRuntime.h"
#include "Engine/Core/TaskScheduler.h"
#include "Engine/Core/ThreadPool.h"
#include "Engine/Core/Time.h"

namespace Engine {

void ResetEngineForTests() {
    SceneRuntime::ResetForTests();
    Scene::ResetForTests();
    SceneHooks::Clear();
    FrameHooks::Clear();
    Application::ResetForTests();
    // Pool jobs can still resume task frames or post actions, so they must end before tasks and
    // pending actions are dropped.
    ThreadPool::WaitIdle();
    TaskScheduler::Reset();
    MainThread::DiscardPending();
    Time::Reset();
    Layers::ResetForTests();
}

}  // namespace Engine
