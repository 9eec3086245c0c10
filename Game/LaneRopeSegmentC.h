#pragma once

#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Framework/App/GameStateInfo.h"
#include "Engine/Math/Color.h"
#include "Engine/Tween/Tween.h"
#include "Game/BlockC.h"
#include "Game/LaneRopeSegmentM.h"

namespace Vunel::Game {

// A rope segment tests its row once, on the first frame it is in view after 0.5 s: where the
// fire can cross from one lane to the other on that row it flashes out and is hidden.
class LaneRopeSegmentC final : public BlockC<LaneRopeSegmentM>,
                               public BaseLib::Common::IObserver<BaseLib::Framework::GameStateInfo>,
                               public BaseLib::Common::ISubscriber {
public:
    static constexpr float c_MinAlpha = 0.5f;
    static constexpr float c_AlphaStep = 0.05f;

    Engine::Ref<Engine::SpriteRenderer> TriangleSpriteRenderer;

    void InitModel() override {
        if (!b_Model) b_Model = std::make_unique<LaneRopeSegmentM>(GetTransform());
    }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Dispose() override;

    void OnNext(BaseLib::Framework::GameStateInfo* value) override;
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}
    void Subscribe() override;
    void Unsubscribe() override;

    // Alpha max(1 - 0.05 row, 0.5): the rope thins out upwards.
    void RecordColor(int i);
    void RestoreColor();
    bool IsInCamera() const;
    void Detect();
    void DoFadeTween();
    void DisableLaneRopeSegment() { DoFadeTween(); }
    bool IsInvisible() const { return m_Invisible; }

    // On Win: shows again the hidden segments above the highest burning fuse.
    static void RestoreHigherSementsWhenWin();

private:
    void OnFadeTweenCompleted();
    void SwitchCanDetect();

    Engine::Color m_InitColor;
    bool m_CanDetect = false;
    Engine::Ref<Engine::Transform> m_CameraTrans;
    Engine::Tween m_FadeTweener;
    bool m_Invisible = false;
};

}  // namespace Vunel::Game
