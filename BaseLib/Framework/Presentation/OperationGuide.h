#pragma once

#include "BaseLib/Framework/App/SingletonComponent.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Image.h"

namespace Vunel::BaseLib::Framework::Reusability {

// Base of the tutorial overlays: one of each kind, kept across scene loads at the root.
template <class OG>
class OperationGuide : public SingletonComponent<OG> {};

// Two images fading in turn: the left one over 0..0.4 s, the right one over 0.2..0.6 s, twice.
// The sequence runs on game time (the images' own unscaled setting does not apply inside it),
// restarts on every enable, pauses on disable and is killed with the component.
class LeftRightOperationGuide : public OperationGuide<LeftRightOperationGuide> {
public:
    Engine::Ref<Engine::Image> LeftImage;
    Engine::Ref<Engine::Image> RightImage;

    void Awake() override;
    void OnEnable() override { m_Sequence.Restart(true); }
    void OnDisable() override { m_Sequence.Pause(); }
    void OnDestroy() override { m_Sequence.Kill(); }

    const Engine::Sequence& GetSequence() const { return m_Sequence; }

private:
    Engine::Sequence m_Sequence;
};

}  // namespace Vunel::BaseLib::Framework::Reusability
