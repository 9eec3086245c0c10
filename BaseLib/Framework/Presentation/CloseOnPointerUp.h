#pragma once

#include <optional>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/UIBehaviour.h"

namespace Vunel::BaseLib::Framework {

// A popup that hides itself when any of its own UI elements is released, except the elements in
// the hierarchies of NotCovered. The elements are taken at creation: only the active ones.
// Close is for bindings set in the scene (a close button).
class CloseOnPointerUp : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::UIBehaviour>> NotCovered;

    void Awake() override;

    void OnPointerUp();
    void Close() { OnPointerUp(); }

private:
    std::vector<Engine::Ref<Engine::UIBehaviour>> m_Covered;
    std::optional<std::vector<Engine::Ref<Engine::UIBehaviour>>> m_NotCovered;
};

}  // namespace Vunel::BaseLib::Framework
