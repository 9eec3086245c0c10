/*
 * Turns the live particles of the ParticleSystem on the same object into one batch of textured or
 * flat quads. Draw works out the sprite's texture coordinates and aspect once, builds four
 * vertices and six indices per visible particle in the reused scratch vectors, and hands them to
 * the batcher in a single call. Size and colour come from the system, so the over-lifetime
 * multipliers are already applied.
 */
#include "Engine/Particles/ParticleSystemRenderer.h"

#include <cmath>

#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Particles/ParticleSystem.h"

namespace Engine {

void ParticleSystemRenderer::Draw(DrawBatcher& batcher, std::span<const PixelRect> clips) {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->GetParticleCount() == 0) return;

    Vector2 uvMin(0.0f, 0.0f);
    Vector2 uvMax(1.0f, 1.0f);
    float aspect = 1.0f;
    const Texture* texture = nullptr;
    if (m_Sprite && m_Sprite->GetTexture()) {
        texture = m_Sprite->GetTexture().get();
        const Rect r = m_Sprite->GetRect();
        const auto w = static_cast<float>(texture->GetWidth());
        const auto h = static_cast<float>(texture->GetHeight());
        // Pixel rectangle to 0..1 coordinates: x 64 and width 64 in a texture 256 wide give u from
        // 0.25 to 0.5.
        uvMin = {r.x / w, r.y / h};
        uvMax = {(r.x + r.width) / w, (r.y + r.height) / h};
        // A rectangle without height keeps the aspect at 1 instead of dividing by zero.
        if (r.height > 0.0f) aspect = r.width / r.height;
    }

    const bool local = system->SimulationSpace == ParticleSimulationSpace::Local;
    const Transform* transform = GetTransform();
    m_Vertices.clear();
    m_Indices.clear();
    for (const Particle& p : system->GetParticles()) {
        const Color32 color = system->ColorOf(p);
        if (color.a == 0) continue;
        const float halfHeight = system->SizeOf(p) * 0.5f;
        const float halfWidth = halfHeight * aspect;
        const float radians = p.Rotation * Mathf::Deg2Rad;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        auto corner = [&](float x, float y) {
            // The corner is turned about the particle's centre in simulation space first; the
            // transform then applies to the finished point, so a local quad also takes on the
            // object's rotation and scale.
            const Vector3 point(p.Position.x + x * c - y * s, p.Position.y + x * s + y * c, p.Position.z);
            return local ? transform->TransformPoint(point) : point;
        };
        const int base = static_cast<int>(m_Vertices.size());
        m_Vertices.push_back({corner(-halfWidth, -halfHeight), color, {uvMin.x, uvMin.y}});
        m_Vertices.push_back({corner(halfWidth, -halfHeight), color, {uvMax.x, uvMin.y}});
        m_Vertices.push_back({corner(halfWidth, halfHeight), color, {uvMax.x, uvMax.y}});
        m_Vertices.push_back({corner(-halfWidth, halfHeight), color, {uvMin.x, uvMax.y}});
        // Two triangles share the diagonal from corner 0 to corner 2. For the third visible
        // particle base is 8, giving 8, 9, 10 and 8, 10, 11.
        for (int k : {0, 1, 2, 0, 2, 3}) m_Indices.push_back(base + k);
    }
    batcher.AddTriangles(texture, m_Vertices, m_Indices, clips);
}

}  // namespace Engine
