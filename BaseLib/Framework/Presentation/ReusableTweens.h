#pragma once

#include "BaseLib/Framework/Presentation/ReusableTween.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"

namespace Vunel::BaseLib::Framework::Reusability {

// Fades the object's graphic's alpha to EndValue (no tween without a graphic or for EndValue < 0).
class UIFadeTween : public UITween {
public:
    float EndValue = 0.0f;

protected:
    void SetUpData() override;
    void SetUpTween() override;

private:
    Engine::Ref<Engine::Graphic> m_Graphic;
};

// Empties the object's image's fill; the image becomes a filled one at creation.
class UIImageFillTween : public UITween {
protected:
    void SetUpData() override;
    void SetUpTween() override;

private:
    Engine::Ref<Engine::Image> m_Image;
};

// Moves the local position by PixelOffset; IsFrom makes it run from the offset position back to
// the initial one, and the object stands at the offset from creation on.
class UIMoveTween : public UITween {
public:
    Engine::Vector2 PixelOffset;
    bool IsFrom = false;

protected:
    void SetUpData() override;
    void SetUpTween() override;

private:
    Engine::Vector3 m_LocalInitPos;
    Engine::Vector3 m_LocalTargetPos;
};

// Turns by LapsNumber whole turns per local axis, added to the rotation (never the shortest way).
class UIRotateTween : public UITween {
public:
    Engine::Vector3 LapsNumber;

protected:
    void SetUpData() override;
    void SetUpTween() override;

private:
    Engine::Vector3 m_Rotate;
};

// Scales to ScaleRatio times the initial scale; right after Completed the scale is back.
class UIScaleTween : public UITween {
public:
    float ScaleRatio = 1.2f;

protected:
    void SetUpData() override;
    void SetUpTween() override;
    void OnCompleted() override;

private:
    Engine::Vector3 m_InitLocalScale;
};

// Moves to the world position EndPos.
class MoveTween : public WorldTween {
public:
    Engine::Vector3 EndPos;

protected:
    void SetUpTween() override;
};

class ScaleTween : public WorldTween {
public:
    float ScaleRatio = 1.2f;

protected:
    void SetUpData() override;
    void SetUpTween() override;
    void OnCompleted() override;

private:
    Engine::Vector3 m_InitLocalScale;
};

// Destroys its object when the object's ReusableTween completes.
class TweenAutoDestruct : public Engine::Behaviour {
public:
    void Awake() override;

private:
    void OnTweenCompleted();
};

}  // namespace Vunel::BaseLib::Framework::Reusability
