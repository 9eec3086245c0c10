#include "Engine/Render/Renderer.h"

#include <algorithm>

#include "Engine/Render/RenderRegistry.h"
#include "Engine/Render/SortingLayer.h"

namespace Engine {

namespace {

std::vector<Renderer*>& Enabled() { return RenderRegistry::Get().renderers; }

}  // namespace

std::string Renderer::GetSortingLayerName() const { return SortingLayer::IDToName(m_SortingLayerID); }
void Renderer::SetSortingLayerName(std::string_view name) { m_SortingLayerID = SortingLayer::NameToID(name); }

// OnDisable always runs before destruction, so the list never holds a dead renderer.
void Renderer::OnEnable() { Enabled().push_back(this); }
void Renderer::OnDisable() { std::erase(Enabled(), this); }

const std::vector<Renderer*>& Renderer::GetEnabledRenderers() { return Enabled(); }

}  // namespace Engine
