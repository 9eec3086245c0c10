#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/UI/Graphic.h"

namespace Engine {
class StateReset;
}

namespace Vunel::BaseLib::Framework {

// Graphics with the colours they had when recorded (insertion order, each graphic once).
using GraphicColors = std::vector<std::pair<Engine::Ref<Engine::Graphic>, Engine::Color>>;

// Deactivates a scene object after some game time, optionally fading graphics to transparent
// on the way. One runs per target: launching again on a target cancels the running one (its
// colours restored) first. It ends by destroying itself: after deactivating its object, on a
// cancel, or on any deactivation of the object; the faded colours are left as they are unless
// it was cancelled.
class AutoDisable : public Engine::Behaviour {
public:
    static constexpr float c_Speed = 1.0f;

    // Null unless the target lives and time > 0. With isLaunch false the component stays
    // disabled and registered, and never counts (a later launch or cancel removes it).
    static AutoDisable* Launch(Engine::GameObject* target, float time, bool isLaunch);
    // Launched at once, fading the graphics from their recorded colours as time passes.
    // Nothing without graphics, a live target or a positive time.
    static void Launch(Engine::GameObject* target, float time, std::optional<GraphicColors> fadeGraphics);
    static void Cancel(Engine::GameObject* target);
    // The current colour of every live graphic.
    static GraphicColors InitGraphics(const std::vector<Engine::Graphic*>& graphics);
    // The running component of the target, or null.
    static AutoDisable* Find(const Engine::GameObject* target);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void Cancel();
    bool HasConstructed() const { return m_HasConstructed; }

private:
    static const Engine::StateReset s_Reset;

    static AutoDisable* BeginConstruct(Engine::GameObject* target, float time);
    static void EndConstruct(AutoDisable* autoDisable);
    static void EnsureOnlyOne(Engine::GameObject* target);
    static void RemoveByValue(const AutoDisable* autoDisable);

    void RemoveMe();
    void InitMembers() { m_Duration = 0.0f; }
    void UpdateFadeColor(float ratio);
    void CancelFadeColor();

    // Both sides by Ref: an entry whose target or component died is skipped and pruned.
    static std::vector<std::pair<Engine::Ref<Engine::GameObject>, Engine::Ref<AutoDisable>>> s_AllLaunched;

    bool m_HasConstructed = false;
    float m_Time = 0.0f;
    float m_Duration = 0.0f;
    std::optional<GraphicColors> m_Graphics;
};

}  // namespace Vunel::BaseLib::Framework
