/*
 * Shows a short message on one shared panel. The static calls check their input and forward to the
 * registered instance; Open then cancels whatever is running, sets the recycle duration, text and
 * fade, and activates the object. Pressing a graphic cancels the running effects and releasing it
 * hides the panel. FormsPanel activates the toast's object so that waking, and with it
 * registration, can happen.
 */
#include "BaseLib/Framework/Presentation/TipsPanel.h"

#include "BaseLib/Common/StringEx.h"
#include "BaseLib/Framework/Presentation/EventTriggerEx.h"
#include "BaseLib/Framework/Presentation/FadeColor.h"
#include "BaseLib/Framework/Presentation/ReadSeconds.h"
#include "BaseLib/Framework/Scene/RecycleSelf.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace Vunel::BaseLib::Framework {

Engine::Ref<TipsPanel> TipsPanel::s_Singleton;

// A toast whose destruction is pending is as good as gone: showing it would reactivate an
// object that disappears at the end of the frame.
TipsPanel* TipsPanel::GetSingleton() {
    TipsPanel* toast = s_Singleton.Get();
    return toast && !toast->IsDestroyRequested() ? toast : nullptr;
}

void TipsPanel::Awake() {
    // A registered toast awaiting destruction counts as none here, so a newcomer can take its
    // place.
    if (!GetSingleton()) s_Singleton = this;
    Close();
    // InitGraphics has to run before the next two calls, as both read m_Graphics.
    InitGraphics();
    BindTriggerEvent();
    InitChildObjects();
    InitLocalization();
}

void TipsPanel::Show(const std::string& tips, float duraction) {
    TipsPanel* toast = GetSingleton();
    if (toast && Common::StringEx::IsValid(tips) && duraction > 0.0f) toast->Open(tips, duraction);
}

void TipsPanel::ShowReadSeconds(const std::string& tips) {
    TipsPanel* toast = GetSingleton();
    if (toast && Common::StringEx::IsValid(tips)) toast->OpenAndReadSeconds(tips);
}

void TipsPanel::Open(const std::string& tips, float duraction) {
    Engine::Text* text = TextTips.Get();
    // Written as a negated comparison, the duration test also rejects NaN.
    if (!text || !Common::StringEx::IsValid(tips) || !(duraction > 0.0f)) return;
    // Cancelling must come before the new duration and fade are set, or it would undo them.
    Cancel();
    if (Framework::RecycleSelf* recycler = RecycleSelf.Get()) recycler->SetDuration(duraction);
    text->SetText(tips);
    if (Framework::FadeColor* fade = FadeColor.Get()) fade->Fade(duraction);
    // Activation comes last, so anything that runs on enable finds the duration, text and fade
    // already set.
    GetGameObject()->SetActive(true);
}

// Open cancels a toast that already shows, which switches the counter off again: a toast
// already up shows the plain text.
void TipsPanel::OpenAndReadSeconds(const std::string& tips) {
    // On a hidden toast Cancel returns early, so the counter started here survives the Open call
    // that follows.
    if (Framework::ReadSeconds* seconds = ReadSeconds.Get()) seconds->StartRead(tips);
    Open(tips, c_ReadSecondsDuration);
}

void TipsPanel::Cancel() {
    if (!GetGameObject()->IsActiveInHierarchy()) return;
    if (Framework::RecycleSelf* recycler = RecycleSelf.Get()) recycler->Cancel();
    if (Framework::ReadSeconds* seconds = ReadSeconds.Get()) seconds->Cancel();
    if (Framework::FadeColor* fade = FadeColor.Get()) fade->Cancel();
}

void TipsPanel::Close() { GetGameObject()->SetActive(false); }

void TipsPanel::InitGraphics() {
    // All three are required together: if one is missing, m_Graphics stays empty, so no press
    // handlers are bound and the fade gets an empty list.
    if (!PanelIamge || !BackgroundImage || !TextTips) return;
    m_Graphics = {Engine::Ref<Engine::Graphic>(PanelIamge.Get()), Engine::Ref<Engine::Graphic>(BackgroundImage.Get()),
                  Engine::Ref<Engine::Graphic>(TextTips.Get())};
}

// The graphics may sit outside the toast and outlive it, so the actions hold it by Ref.
void TipsPanel::BindTriggerEvent() {
    const Engine::Ref<TipsPanel> self(this);
    for (const Engine::Ref<Engine::Graphic>& graphic : m_Graphics) {
        Engine::Graphic* live = graphic.Get();
        if (!live) continue;
        EventTriggerEx::Bind(live->GetGameObject(), Engine::EventTriggerType::PointerDown, [self] {
            if (TipsPanel* toast = self.Get()) toast->OnPointerDown();
        });
        EventTriggerEx::Bind(live->GetGameObject(), Engine::EventTriggerType::PointerUp, [self] {
            if (TipsPanel* toast = self.Get()) toast->OnPointerUp();
        });
    }
}

void TipsPanel::InitChildObjects() {
    if (Framework::FadeColor* fade = FadeColor.Get()) fade->SetGraphics(m_Graphics);
    if (Framework::ReadSeconds* seconds = ReadSeconds.Get()) seconds->SetTextControl(TextTips.Get());
}

void FormsPanel::InitChilds() {
    if (Engine::GameObject* toast = TipsPanel.Get()) toast->SetActive(true);
}

}  // namespace Vunel::BaseLib::Framework
