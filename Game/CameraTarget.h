#pragma once

#include "BaseLib/Framework/App/SingletonComponent.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"

namespace Vunel::Game {

// The point the camera rig follows: it eases up to 2 units above the followed fuse block and
// never moves down. Each change of the followed block restarts the easing from factor 0, so
// the camera starts slowly and snaps to the goal once the factor reaches 1.
class CameraTarget final : public BaseLib::Framework::SingletonComponent<CameraTarget> {
public:
    static constexpr float c_Offset = 2.0f;

    void Update() override;

    Engine::Transform* GetTopFuseBlockTrans() const { return m_TopFuseBlockTrans.Get(); }
    // A different transform (null included) restarts the easing; the same one changes nothing.
    void SetTopFuseBlockTrans(Engine::Transform* trans);

private:
    float m_T = 0.0f;
    Engine::Ref<Engine::Transform> m_TopFuseBlockTrans;
};

}  // namespace Vunel::Game
