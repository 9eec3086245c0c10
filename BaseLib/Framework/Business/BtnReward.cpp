/*
 * Offers a rewarded ad in place of a free continue: a click asks the hub for an ad in this
 * button's name, and the hub's Rewarded event leads to BtnRestore's Reward.
 */
#include "BaseLib/Framework/Business/BtnReward.h"

#include "BaseLib/Framework/Business/AdHub.h"
#include "BaseLib/Framework/Business/BtnRestore.h"
#include "BaseLib/Framework/Presentation/ReusableTweens.h"
#include "Engine/Core/GameObject.h"

namespace Vunel::BaseLib::Framework {

using Business::AdHub;

void BtnReward::Awake() {
    AdHub::Rewarded.Add(this, &BtnReward::AdHub_Rewarded);
    if (Reusability::UIImageFillTween* fill = FillTween.Get()) fill->Completed.Add(this, &BtnReward::FillTween_Completed);
}

bool BtnReward::CanShow() {
    Framework::BtnRestore* restore = BtnRestore.Get();
    // The two buttons exclude each other: while BtnRestore can show, this one stays hidden.
    if (!restore || restore->CanShow()) return false;
    // The flag is reached and cleared only once no free continue is left, so an answer given above
    // leaves it set.
    if (m_LastShowSuccess) {
        m_LastShowSuccess = false;
        return false;
    }
    return AdHub::GetSingleton().IsRewardReady();
}

void BtnReward::BtnReward_Click() {
    m_LastShowSuccess = true;
    AdHub::GetSingleton().ShowReward(this);
}

void BtnReward::AdHub_Rewarded(std::uint32_t) {
    if (!AdHub::GetSingleton().IsRewardFor(this)) return;
    if (Framework::BtnRestore* restore = BtnRestore.Get()) restore->Reward();
}

void BtnReward::FillTween_Completed() { GetGameObject()->SetActive(false); }

}  // namespace Vunel::BaseLib::Framework
