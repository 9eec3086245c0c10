#pragma once

#include <cstdint>

#include "BaseLib/Framework/Presentation/UIControl.h"
#include "Engine/Core/Ref.h"

namespace Vunel::BaseLib::Framework {

class BtnRestore;
namespace Reusability {
class UIImageFillTween;
}

// The lost screen's watch-to-continue button: offered when no free continue is left and a
// rewarded ad is ready. The ad it shows is asked for on its own behalf, so only its pay-out
// refills the continues and continues the level (BtnRestore::Reward); rewards asked for by other
// buttons pass by. FillTween is its time limit: when it runs out the button hides.
class BtnReward : public UIControl {
public:
    Engine::Ref<Reusability::UIImageFillTween> FillTween;
    Engine::Ref<Framework::BtnRestore> BtnRestore;

    // Hooks the pay-out and the time limit for the button's life.
    void Awake() override;
    bool CanShow() override;

    void BtnReward_Click();
    void AdHub_Rewarded(std::uint32_t amount);
    void FillTween_Completed();

private:
    // Set by a click: the next CanShow answers false once.
    bool m_LastShowSuccess = false;
};

}  // namespace Vunel::BaseLib::Framework
