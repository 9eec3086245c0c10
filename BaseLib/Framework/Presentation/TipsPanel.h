#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Graphic.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Vunel::BaseLib::Framework {

class FadeColor;
class ReadSeconds;
class RecycleSelf;

// The framework's toast: a short text on a panel that fades out and hides itself after a given
// time, or a text followed by the seconds it has been showing. Reached through the static Show
// and ShowReadSeconds, which go to the first toast that woke (the registered one).
//
// Scene data: the two images and the text, the recycler (on the toast's own object, so that
// recycling hides the toast), the fade and the seconds counter. With the recycler's IsDestory
// on, the first toast to time out is gone for good and later Show calls do nothing; set it off
// for a reusable toast.
//
// Waking registers the toast (when no live one is registered) and hides it again; a press on
// any of its three graphics keeps it up (Cancel), the release hides it (Close).
class TipsPanel : public Engine::Behaviour {
public:
    static constexpr float c_ReadSecondsDuration = 100.0f;

    Engine::Ref<Engine::Image> PanelIamge;
    Engine::Ref<Engine::Image> BackgroundImage;
    Engine::Ref<Engine::Text> TextTips;
    Engine::Ref<Framework::RecycleSelf> RecycleSelf;
    Engine::Ref<Framework::FadeColor> FadeColor;
    Engine::Ref<Framework::ReadSeconds> ReadSeconds;

    void Awake() override;

    // Nothing without a live registered toast, for a blank text or a duration not above 0.
    static void Show(const std::string& tips, float duraction);
    // The text followed by the seconds shown, for up to c_ReadSecondsDuration seconds.
    static void ShowReadSeconds(const std::string& tips);
    static TipsPanel* GetSingleton();

    void Open(const std::string& tips, float duraction);
    void OpenAndReadSeconds(const std::string& tips);
    // Only while the toast shows: no recycle, no counting, colours back.
    void Cancel();
    void Close();
    void OnPointerDown() { Cancel(); }
    void OnPointerUp() { Close(); }

    void InitGraphics();
    void BindTriggerEvent();
    void InitChildObjects();
    void InitLocalization() {}

private:
    static Engine::Ref<TipsPanel> s_Singleton;
    std::vector<Engine::Ref<Engine::Graphic>> m_Graphics;
};

// Hosts the toast: waking it activates the toast's object once, so the toast registers itself
// (and hides again) even though it starts inactive.
class FormsPanel : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> TipsPanel;

    void Awake() override { InitChilds(); }
    void InitChilds();
};

}  // namespace Vunel::BaseLib::Framework
