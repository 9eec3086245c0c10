#pragma once

#include <memory>

#include "BaseLib/Framework/Presentation/CanvasPointerEvent.h"
#include "BaseLib/Framework/Presentation/OperationGuide.h"
#include "BaseLib/Framework/Presentation/TweenImage.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"

namespace Vunel::Game {
inline namespace Screens {

// The tap hint: an overlay that freezes the game (game and tween time scales 0) and shows a
// pulsing hand until the next press on its own pointer source. It sits on the overlay's object,
// which the scene starts inactive; put the pointer source above the play field so the closing
// press goes no further.
class TapOperationGuide final : public BaseLib::Framework::Reusability::OperationGuide<TapOperationGuide> {
public:
    Engine::Ref<BaseLib::Framework::CanvasPointerEvent> CanvasPointerEvent;
    Engine::Ref<Engine::Image> HandleImage;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Pauses the game and shows the overlay. Nothing while it is shown: two hints in one frame
    // must not take the paused scales for the running ones.
    void Show();
    // Hides the overlay and resumes the game.
    void Close();
    bool IsShown() const;

    void CanvasPointerEvent_Down(Engine::Vector2 screenPos, Engine::Vector2 orthographicPos,
                                 Engine::PointerEventData* eventData);

    const BaseLib::Framework::Reusability::TapImage* GetTapImage() const { return m_TapImage.get(); }

private:
    std::unique_ptr<BaseLib::Framework::Reusability::TapImage> m_TapImage;
};

}  // namespace Screens
}  // namespace Vunel::Game
