#include "Engine/Core/Component.h"

#include "Engine/Core/SceneRuntime.h"
#include "Engine/Core/Transform.h"

namespace Engine {

// The constructor lives in GameObject.cpp, beside the construction context it reads.
Component::~Component() = default;

Transform* Component::GetTransform() const { return m_GameObject ? m_GameObject->GetTransform() : nullptr; }
const std::string& Component::GetTag() const { return m_GameObject->GetTag(); }
bool Component::CompareTag(std::string_view tag) const { return m_GameObject->CompareTag(tag); }

void Component::OnDestroyRequested() { SceneRuntime::RequestDestroy(this); }
void Component::OnDontDestroyOnLoad() { Object::DontDestroyOnLoad(m_GameObject); }

}  // namespace Engine
