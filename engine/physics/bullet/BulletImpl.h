#pragma once
// Private to engine/physics: the Bullet side of the components. Never included by a public header.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng {
class Rigidbody;
class Collider;
}  // namespace eng

namespace eng::detail {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// What a Bullet collision object stands for (its user pointer).
struct PhysObject {
    enum class Kind { Body, Static, Trigger };
    Kind kind = Kind::Static;
    Rigidbody* body = nullptr;     // the body (Body), or the body a trigger follows
    Collider* collider = nullptr;  // Static and Trigger: the collider
    int layer = 0;
};

// A built collider shape, in the collider's object frame (scaled).
struct ColliderShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::vector<btScalar> vertices;  // x, y, z per vertex (scaled), referenced by meshInterface
    std::vector<int> indices;
    btTransform local = btTransform::getIdentity();  // the shape's pose in the object frame
    float volume = 0.0f;
    glm::vec3 scale{1.0f};  // the object scale baked into the vertices
    bool isMesh = false;    // a triangle mesh (static only)
};

struct RigidbodyImpl {
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<std::unique_ptr<ColliderShape>> shapes;  // owned copies of the children's shapes
    std::vector<Collider*> children;                     // compound child index -> collider
    PhysObject tag;
    bool registered = false;
    bool inWorld = false;
    bool dirty = true;
    bool shapesKept = false;  // dirty by a kinematic switch alone: the rebuild keeps the shapes
    bool comSet = false;
    glm::vec3 comLocal{0.0f};          // user-set centre of mass, object-local
    btVector3 comOffset{0, 0, 0};      // centre of mass from the object origin, object axes, world units
    btVector3 inertia{1, 1, 1};
    uint64_t seenVersion = ~0ull;      // transform version after our last write
    int depth = 0;
    int layer = 0;
    std::optional<btVector3> targetPosition;  // MovePosition
    std::optional<btQuaternion> targetRotation;
    btVector3 velocity{0, 0, 0};       // kept while the body is out of the world
    btVector3 angularVelocity{0, 0, 0};
    btVector3 velocityBefore{0, 0, 0};  // linear velocity at the start of the last step
    // What the shapes were built from, so a body switched off and on again unchanged (a pooled
    // candy, an effect) gets its shapes back without building them: per child collider its
    // serial, shape version, scale and pose in the body's frame; and the centre-of-mass setting.
    struct Built {
        uint64_t serial = 0, shapeVersion = 0;
        glm::vec3 scale{1.0f};
        btTransform pose = btTransform::getIdentity();
    };
    std::vector<Built> built;
    bool builtComSet = false;
    glm::vec3 builtComLocal{0.0f};
};

struct ColliderImpl {
    enum class Mode { None, Static, Trigger, Child };
    Mode mode = Mode::None;
    std::unique_ptr<ColliderShape> own;         // Static / Trigger
    std::unique_ptr<btCollisionObject> object;  // Static / Trigger
    PhysObject tag;
    Rigidbody* owner = nullptr;  // Child / Trigger: the body
    btTransform offsetFromBody = btTransform::getIdentity();  // Trigger following a body
    bool registered = false;
    bool dirty = true;
    bool inWorld = false;
    uint64_t seenVersion = ~0ull;
    int layer = 0;
    // Grows with every change of the shape (size, centre, trigger), switched on or off.
    uint64_t shapeVersion = 0;
    // Static / Trigger: the version, scale and mode `own` and `object` were built for; they are
    // kept while the collider is switched off and used again when nothing changed.
    uint64_t ownVersion = ~0ull;
    glm::vec3 ownScale{1.0f};
    Mode ownMode = Mode::None;
};

struct JointImpl {
    std::unique_ptr<btTypedConstraint> constraint;
    Rigidbody* a = nullptr;
    Rigidbody* b = nullptr;
    bool registered = false;
    bool dirty = true;
    bool inWorld = false;
    bool anchorsConfigured = false;
    btVector3 pivotA{0, 0, 0}, pivotB{0, 0, 0};  // anchors in each Bullet body's frame
    int depth = 0;                               // of its body, for projection order
};

// What a joint needs to make its constraint: both bodies and the joint frames in each body's
// frame (x along the joint axis, y along the second axis), built by Frames().
struct JointBuild {
    btRigidBody* a = nullptr;
    btRigidBody* b = nullptr;  // the fixed body when there is no connected body
    btVector3 pivotA{0, 0, 0}, pivotB{0, 0, 0};
    glm::quat rotationA{1, 0, 0, 0};  // A's object rotation (world), for local axes
    std::unique_ptr<btTypedConstraint> constraint;
    // Frames whose x is axisLocal (A's object frame) and y is secondLocal made orthogonal.
    void Frames(const glm::vec3& axisLocal, const glm::vec3& secondLocal, btTransform& frameA, btTransform& frameB) const;
};

// Pushes a body's damping, gravity, frozen axes and CCD settings into its Bullet body.
void ApplyBodyParams(Rigidbody& body);
// The collider a Bullet object and child / triangle index stand for.
Collider* ResolveCollider(const btCollisionObject* object, int index);

}  // namespace eng::detail
