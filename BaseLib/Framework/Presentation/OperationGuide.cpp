/*
 * Builds a paused sequence of two overlapping image fades once, in Awake, for the enable and
 * disable handlers to restart and pause.
 */
#include "BaseLib/Framework/Presentation/OperationGuide.h"

#include "BaseLib/Framework/Presentation/TweenImage.h"

namespace Vunel::BaseLib::Framework::Reusability {

void LeftRightOperationGuide::Awake() {
    OperationGuide<LeftRightOperationGuide>::Awake();
    if (!LeftImage || !RightImage) return;
    // Auto-kill is off so that a finished sequence can be restarted.
    m_Sequence = Engine::Sequence::Create().Pause().SetAutoKill(false).SetLoops(2, Engine::LoopType::Restart);
    m_Sequence.Append(FadeImage(LeftImage.Get()).Tweener)
        .Insert(0.2f, FadeImage(RightImage.Get()).Tweener)
        .OnComplete([] {});
}

}  // namespace Vunel::BaseLib::Framework::Reusability
