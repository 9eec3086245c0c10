/*
 * Deactivates an object after a set time, optionally fading graphics on the way. Launch adds a
 * component in two steps, construct then enable, and Update advances the countdown until it
 * switches the object off. s_AllLaunched maps each object to its running component so that a new
 * launch can replace the old one and Cancel can find it. m_HasConstructed gates the engine hooks:
 * they act only between EndConstruct and RemoveMe.
 */
#include "BaseLib/Framework/Presentation/AutoDisable.h"

#include <algorithm>

#include "BaseLib/Framework/Scene/SceneObjectEx.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/Mathf.h"

namespace Vunel::BaseLib::Framework {

std::vector<std::pair<Engine::Ref<Engine::GameObject>, Engine::Ref<AutoDisable>>> AutoDisable::s_AllLaunched;
const Engine::StateReset AutoDisable::s_Reset{Engine::ResetStage::Framework, [] { s_AllLaunched.clear(); }};

namespace {

bool Alive(const Engine::GameObject* target) { return target && !target->IsDestroyRequested(); }

}  // namespace

AutoDisable* AutoDisable::Launch(Engine::GameObject* target, float time, bool isLaunch) {
    // Written as a negated comparison so that a NaN time is refused along with zero and negative
    // ones.
    if (!Alive(target) || !(time > 0.0f)) return nullptr;
    AutoDisable* autoDisable = BeginConstruct(target, time);
    // With isLaunch false the component is returned disabled and does not count down yet.
    if (isLaunch) EndConstruct(autoDisable);
    return autoDisable;
}

void AutoDisable::Launch(Engine::GameObject* target, float time, std::optional<GraphicColors> fadeGraphics) {
    if (!fadeGraphics || !(time > 0.0f) || !Alive(target)) return;
    AutoDisable* autoDisable = BeginConstruct(target, time);
    // Stored before EndConstruct, since enabling the component starts the run.
    autoDisable->m_Graphics = std::move(fadeGraphics);
    EndConstruct(autoDisable);
}

void AutoDisable::Cancel(Engine::GameObject* target) {
    if (AutoDisable* running = Find(target)) running->Cancel();
}

GraphicColors AutoDisable::InitGraphics(const std::vector<Engine::Graphic*>& graphics) {
    GraphicColors colors;
    for (Engine::Graphic* graphic : graphics) {
        if (!graphic) continue;
        const Engine::Ref<Engine::Graphic> ref(graphic);
        // A graphic listed twice is kept once, with the colour read first.
        const bool known = std::any_of(colors.begin(), colors.end(), [&](const auto& e) { return e.first == ref; });
        if (!known) colors.emplace_back(ref, graphic->GetColor());
    }
    return colors;
}

AutoDisable* AutoDisable::Find(const Engine::GameObject* target) {
    if (!target) return nullptr;
    // Entries whose object or component has died are dropped before the search, so a stale one
    // cannot match.
    std::erase_if(s_AllLaunched, [](const auto& entry) { return !entry.first || !entry.second; });
    for (const auto& [object, component] : s_AllLaunched)
        if (object.Get() == target) return component.Get();
    return nullptr;
}

// Added to a live object, the component wakes and enables at once; it only starts counting
// once constructed, so those first hooks do nothing.
AutoDisable* AutoDisable::BeginConstruct(Engine::GameObject* target, float time) {
    EnsureOnlyOne(target);
    auto* autoDisable = target->AddComponent<AutoDisable>();
    // This may call OnDisable, which does nothing while m_HasConstructed is still false; otherwise
    // the component would remove itself here.
    autoDisable->SetEnabled(false);
    autoDisable->m_Time = time;
    s_AllLaunched.emplace_back(target, autoDisable);
    return autoDisable;
}

void AutoDisable::EndConstruct(AutoDisable* autoDisable) {
    // The flag goes up first, because OnEnable skips InitMembers without it.
    autoDisable->m_HasConstructed = true;
    autoDisable->SetEnabled(true);
}

void AutoDisable::EnsureOnlyOne(Engine::GameObject* target) {
    AutoDisable* running = Find(target);
    if (!running) return;
    // Puts the original colours back before the old countdown is dropped, so its half-finished
    // fade does not remain.
    running->CancelFadeColor();
    running->RemoveMe();
    std::erase_if(s_AllLaunched, [target](const auto& entry) { return entry.first.Get() == target; });
}

void AutoDisable::RemoveByValue(const AutoDisable* autoDisable) {
    std::erase_if(s_AllLaunched, [autoDisable](const auto& entry) { return entry.second.Get() == autoDisable; });
}

void AutoDisable::OnEnable() {
    if (m_HasConstructed) InitMembers();
}

void AutoDisable::Update() {
    if (!m_HasConstructed) return;
    float progress = 1.0f;
    if (m_Time > 0.0f) {
        progress = Engine::Mathf::Clamp01(m_Duration / m_Time);
        // With m_Time 2 and m_Duration 0.5, progress is 0.25 and the ratio 0.75, so a graphic with
        // an original alpha of 0.8 is drawn at 0.6.
        UpdateFadeColor(1.0f - progress);
    }
    if (progress >= 1.0f) {
        SceneObjectEx::SetActiveEx(GetGameObject(), false);
        return;
    }
    // Time is added after the fade, so the first update shows full alpha and the last one writes
    // alpha 0 before the object is switched off.
    m_Duration += Engine::Time::GetDeltaTime() * c_Speed;
}

void AutoDisable::OnDisable() {
    if (m_HasConstructed) RemoveMe();
}

void AutoDisable::Cancel() {
    // Must precede RemoveMe, which clears m_HasConstructed; CancelFadeColor would then return
    // without restoring anything.
    CancelFadeColor();
    RemoveMe();
}

void AutoDisable::RemoveMe() {
    RemoveByValue(this);
    // Cleared before Destroy so that an OnDisable caused by the destruction does not enter
    // RemoveMe again.
    m_HasConstructed = false;
    Engine::Object::Destroy(this);
}

void AutoDisable::UpdateFadeColor(float ratio) {
    if (!m_Graphics) return;
    for (const auto& [graphic, color] : *m_Graphics) {
        if (Engine::Graphic* live = graphic.Get()) {
            Engine::Color faded = color;
            // Scales the stored alpha, not the current one, so the steps do not multiply up from
            // frame to frame.
            faded.a = color.a * ratio;
            live->SetColor(faded);
        }
    }
}

void AutoDisable::CancelFadeColor() {
    if (!m_HasConstructed || !m_Graphics) return;
    for (const auto& [graphic, color] : *m_Graphics)
        if (Engine::Graphic* live = graphic.Get()) live->SetColor(color);
}

}  // namespace Vunel::BaseLib::Framework
