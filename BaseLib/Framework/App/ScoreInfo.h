#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "BaseLib/Common/ObservableInfo.h"
#include "BaseLib/Framework/App/ScoreData.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace Vunel::BaseLib::Framework {

class ScoreTween;

// The observable facade of the score record, which the score panels watch: every score change
// and every reset publishes this object (OnNext to each observer in subscription order, then
// OnCompleted to each); observers read GetUpdatedKey() and ScoreData. Frame-loop thread only.
class ScoreInfo final : public Common::ObservableInfo<ScoreInfo> {
public:
    static ScoreInfo& GetSingleton();

    // The key of the last score change; nothing after Reset.
    const std::optional<EnumKey>& GetUpdatedKey() const { return m_UpdatedKey; }

    // Starts saving the score record (asynchronous).
    void Save();
    // Every value to 0 (bests kept), then publish.
    void Reset();
    // ScoreData::Update, then publish. Nothing for a null key.
    void UpdateScore(const std::optional<EnumKey>& key, int32_t score, bool isAccumulation);
    // Accumulates unitScore x count (32-bit unsigned product, taken as signed) and returns it;
    // 0 and nothing else for a null key or a zero factor.
    int32_t UpdateScore(const std::optional<EnumKey>& key, uint32_t unitScore, uint32_t count);

    // The floating-score template that ShowScoreTween copies (a ScoreTween on an object that
    // stays inactive); replaces the previous one.
    void InitScoreTween(ScoreTween* scoreTweenTemplate);
    // A floating score flying from startPos to endPos (ScoreTween::Instantiate on the template);
    // nothing without a live template.
    void ShowScoreTween(int score, Engine::Vector3 startPos, Engine::Vector3 endPos, Engine::Quaternion rotation,
                        std::string_view spriteAssetName, bool needSign, uint32_t signIndex);

private:
    ScoreInfo() { CreateSubscription(this); }

    std::optional<EnumKey> m_UpdatedKey;
    Engine::Ref<ScoreTween> m_ScoreTweenTemplate;
};

}  // namespace Vunel::BaseLib::Framework
