/*
 * Sets a control's object active or inactive by the control's own answer.
 */
#include "BaseLib/Framework/Presentation/UIControl.h"

#include "BaseLib/Framework/Scene/SceneObjectEx.h"

namespace Vunel::BaseLib::Framework {

void UIControl::Show() { SceneObjectEx::SetActiveEx(GetGameObject(), CanShow()); }

}  // namespace Vunel::BaseLib::Framework
