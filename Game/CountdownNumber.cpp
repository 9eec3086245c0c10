/*
 * Shows a countdown value as digit sprites on the label, doing nothing while no label is set.
 */
#include "Game/CountdownNumber.h"

#include "BaseLib/Framework/Presentation/RichTextEx.h"

namespace Vunel::Game {

void CountdownNumber::UpdateText(int number) {
    if (Engine::RichTextLabel* label = CountdownTextPro.Get())
        BaseLib::Framework::RichTextEx::SetSpriteNumber(label, number, {}, false, 11);
}

}  // namespace Vunel::Game
