/*
 * Casts a ray from a screen point and meets it with the rectangle's plane, giving the hit in world
 * space or, through ToLocalPoint, in the rectangle's own axes.
 */
#include "Engine/UI/ScreenPoint.h"

#include <cmath>

#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

bool ScreenPoint::ToWorldPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera, Vector3& world) {
    Vector3 origin(screenPoint.x, screenPoint.y, 0.0f);
    Vector3 direction = Vector3::Forward();
    if (camera) {
        origin = camera->ScreenToWorldPoint(origin);
        direction = camera->GetTransform()->GetForward();
    }
    const Transform* t = rect.GetTransform();
    const Vector3 normal = t->GetForward();
    const float facing = Vector3::Dot(direction, normal);
    if (std::fabs(facing) < 1e-6f) return false;
    // The distance along the ray that solves dot(origin + direction * along - position, normal) =
    // 0. A plane 5 units ahead, faced squarely, gives 5 / 1 = 5. A negative result is accepted, so
    // a plane behind the origin also yields a point.
    const float along = Vector3::Dot(t->GetPosition() - origin, normal) / facing;
    world = origin + direction * along;
    return true;
}

bool ScreenPoint::ToLocalPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ToWorldPoint(rect, screenPoint, camera, world)) return false;
    const Vector3 p = rect.GetTransform()->InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

Vector2 ScreenPoint::FromWorldPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace Engine
