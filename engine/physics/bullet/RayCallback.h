#pragma once
// Private: the nearest ray hit on the layers of a mask, resolved to the collider that was hit
// (compound children one by one) and, on a static mesh, the triangle.
#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/physics/bullet/BulletImpl.h"

namespace eng::detail {

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, int mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(static_cast<uint32_t>(mask)), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const auto* tag = static_cast<const PhysObject*>(o->getUserPointer());
        if (!tag) return false;
        if (tag->kind == PhysObject::Kind::Body) return true;  // children are tested one by one
        if (tag->kind == PhysObject::Kind::Trigger && !hitTriggers) return false;
        return (layerMask >> tag->layer) & 1u;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ResolveCollider(r.m_collisionObject, index);
        if (!c || !((layerMask >> c->layer()) & 1u) || (c->isTrigger() && !hitTriggers)) return m_closestHitFraction;
        collider = c;
        const auto* tag = static_cast<const PhysObject*>(r.m_collisionObject->getUserPointer());
        triangle = tag->kind == PhysObject::Kind::Static && c->impl().own && c->impl().own->isMesh ? index : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    uint32_t layerMask;
    bool hitTriggers;
    Collider* collider = nullptr;
    int triangle = -1;
};

}  // namespace eng::detail
