/*
 * Enabled cameras add themselves to a shared list. Each late update the brain scans it for a
 * winner, has that one place itself, then copies its position and rotation.
 */
#include "Engine/Render/VirtualCamera.h"

#include <algorithm>

#include "Engine/Render/RenderRegistry.h"

namespace Engine {

namespace {

std::vector<VirtualCamera*>& Enabled() { return RenderRegistry::Get().virtualCameras; }

std::uint64_t g_NextSerial = 0;

}  // namespace

void VirtualCamera::UpdatePose() {
    if (Transform* target = m_Follow.Get()) GetTransform()->SetPosition(target->GetPosition() + m_FollowOffset);
}

void VirtualCamera::OnEnable() {
    // Serials grow with each enable, so enabling a camera again puts it ahead of its equals: with
    // priorities 10 and 10 and serials 1 and 2, serial 2 wins.
    m_EnabledSerial = ++g_NextSerial;
    Enabled().push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(Enabled(), this); }

VirtualCamera* VirtualCamera::GetLive() {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* camera : Enabled()) {
        if (!live || camera->m_Priority > live->m_Priority ||
            (camera->m_Priority == live->m_Priority && camera->m_EnabledSerial > live->m_EnabledSerial))
            live = camera;
    }
    return live;
}

void CameraBrain::LateUpdate() {
    VirtualCamera* live = VirtualCamera::GetLive();
    if (!live) return;
    // Must precede the reads below, or the brain would copy a pose that lags its target.
    live->UpdatePose();
    Transform* own = GetTransform();
    const Transform* pose = live->GetTransform();
    own->SetPosition(pose->GetPosition());
    own->SetRotation(pose->GetRotation());
}

}  // namespace Engine
