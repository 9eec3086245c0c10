/*
 * Passes score changes on to the ScoreData record and then publishes, so observers already see the
 * new values. It also holds the template from which floating scores are made, through a reference
 * that reads as null once the template is destroyed.
 */
#include "BaseLib/Framework/App/ScoreInfo.h"

#include <memory>

#include "BaseLib/Framework/Presentation/ScoreTween.h"
#include "Engine/Core/StateReset.h"

namespace Vunel::BaseLib::Framework {

namespace {
std::unique_ptr<ScoreInfo>& Slot() {
    static std::unique_ptr<ScoreInfo> s_Singleton;
    return s_Singleton;
}
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] { Slot().reset(); }};
}  // namespace

ScoreInfo& ScoreInfo::GetSingleton() {
    auto& slot = Slot();
    if (!slot) slot.reset(new ScoreInfo());
    return *slot;
}

void ScoreInfo::Save() { ScoreData::GetSingleton().Save(); }

void ScoreInfo::Reset() {
    ScoreData::GetSingleton().Reset();
    // Cleared before publishing, so that observers can tell a full reset from the change of one
    // score.
    m_UpdatedKey.reset();
    UpdateObservable(this);
}

void ScoreInfo::UpdateScore(const std::optional<EnumKey>& key, int32_t score, bool isAccumulation) {
    if (!key) return;
    m_UpdatedKey = key;
    ScoreData::GetSingleton().Update(key, score, isAccumulation);
    UpdateObservable(this);
}

int32_t ScoreInfo::UpdateScore(const std::optional<EnumKey>& key, uint32_t unitScore, uint32_t count) {
    if (!key || unitScore == 0 || count == 0) return 0;
    // 50 x 3 adds 150. A product that wraps to 0, such as 65536 x 65536, is still passed on and
    // published, unlike a zero factor.
    const auto score = static_cast<int32_t>(unitScore * count);
    UpdateScore(key, score, true);
    return score;
}

void ScoreInfo::InitScoreTween(ScoreTween* scoreTweenTemplate) {
    m_ScoreTweenTemplate = Engine::Ref<ScoreTween>(scoreTweenTemplate);
}

void ScoreInfo::ShowScoreTween(int score, Engine::Vector3 startPos, Engine::Vector3 endPos, Engine::Quaternion rotation,
                               std::string_view spriteAssetName, bool needSign, uint32_t signIndex) {
    if (ScoreTween* scoreTweenTemplate = m_ScoreTweenTemplate.Get())
        scoreTweenTemplate->Instantiate(score, startPos, endPos, rotation, spriteAssetName, needSign, signIndex);
}

}  // namespace Vunel::BaseLib::Framework
