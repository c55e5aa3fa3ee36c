// Transform math and hierarchy bookkeeping.
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}

}  // namespace

Transform::Transform() = default;
Transform::~Transform() = default;

glm::quat Transform::EulerToQuat(glm::vec3 d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(glm::quat q) {
    // Rotation matrix M = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float m12 = m[2][1];
    float x, y, z;
    if (std::abs(m12) < 0.99999f) {
        x = std::asin(-m12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: roll folds into yaw.
        x = m12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    const glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(deg.x), Wrap360(deg.y), Wrap360(deg.z)};
}

void Transform::MarkDirty() {
    if (dirty_) return;  // a dirty node's subtree is already dirty
    dirty_ = true;
    OnTransformChanged();
    // The children's flags all at once, rather than one miss per child in turn.
    for (const Transform* child : children_) Prefetch(&child->parent_);
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::PlacementChanged() {
    // Already dirty, the subtree is too (a node is only cleaned after its parent), so
    // only this node hears of the change; the children need no visit. Animated and
    // walking objects change every frame, mostly while still dirty.
    if (dirty_)
        OnTransformChanged();
    else
        MarkDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // The local matrix is kept too: most nodes (a figure's parts) only move with their
        // parent, and the product below is then all a frame costs them.
        if (localDirty_) {
            local_ = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(glm::mat4(1.0f), localScale_);
            localDirty_ = false;
        }
        world_ = parent_ ? parent_->localToWorldMatrix() * local_ : local_;
        dirty_ = false;
        inverseValid_ = false;
    }
    return world_;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    const glm::mat4& world = localToWorldMatrix();
    // Kept until the world matrix changes: the layers the soldiers, their figures and the
    // thrown parts move under are asked for it by every one of them.
    if (!inverseValid_) {
        if (!inverse_) inverse_ = std::make_unique<glm::mat4>();
        *inverse_ = glm::inverse(world);
        inverseValid_ = true;
    }
    return *inverse_;
}

void Transform::SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    localDirty_ = true;
    PlacementChanged();
}
void Transform::SetLocalRotation(glm::quat q) {
    localRotation_ = glm::normalize(q);
    localDirty_ = true;
    PlacementChanged();
}
void Transform::SetLocalScale(glm::vec3 s) {
    if (interfaceNode_ && s != localScale_) gameObject().scene().InterfaceChanged();
    localScale_ = s;
    localDirty_ = true;
    PlacementChanged();
}
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::position() const {
    if (!dirty_) return glm::vec3(world_[3]);
    // Only the world matrix's last column, computed as localToWorldMatrix computes it,
    // so the value is the same to the bit: the local matrix's last column is that of
    // translate(I, p) (the rotation and scale reach it only through exact zeros, which a
    // non-finite rotation would turn into NaN, so that case takes the whole matrix), and
    // the parent's product is written out in glm's order for a matrix product's column.
    // Walking soldiers, falling figures and thrown parts ask for it after every move.
    const glm::quat& q = localRotation_;
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w))
        return glm::vec3(localToWorldMatrix()[3]);
    const glm::vec4 t = glm::translate(glm::mat4(1.0f), localPosition_)[3];
    if (!parent_) return glm::vec3(t);
    const glm::mat4& p = parent_->localToWorldMatrix();
    return glm::vec3(p[0] * t[0] + p[1] * t[1] + p[2] * t[2] + p[3] * t[3]);
}
void Transform::SetPosition(glm::vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
glm::quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}
void Transform::SetRotation(glm::quat q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 f = target - position();
    if (glm::dot(f, f) < 1e-12f) return;
    f = glm::normalize(f);
    glm::vec3 r = glm::cross(worldUp, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Up and forward are parallel: pick any right-hand axis.
        r = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::Translate(glm::vec3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
    const glm::quat q = EulerToQuat(eulerDegrees);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::TransformDirection(glm::vec3 local) const { return rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const {
    return glm::inverse(rotation()) * world;
}

Transform* Transform::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : gameObject().scene().roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : gameObject().scene().roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    ++gameObject().scene().hierarchyChanges_;
    gameObject().scene().NoteInterfaceChange(*this);
    OnTransformChanged();
}

void Transform::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : gameObject().scene().roots_;
    SetSiblingIndex(static_cast<int>(list.size()));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty() && node) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : node->children_)
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        node = next;
    }
    return const_cast<Transform*>(node == this ? nullptr : node);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::DetachFromParent() {
    ++gameObject().scene().hierarchyChanges_;
    gameObject().scene().NoteInterfaceChange(*this);
    auto& list = parent_ ? parent_->children_ : gameObject().scene().roots_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || gameObject().destroying_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    if (parent && &parent->gameObject().scene() != &gameObject().scene()) return;
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    DetachFromParent();  // counts as a change of the hierarchy
    parent_ = parent;
    (parent ? parent->children_ : gameObject().scene().roots_).push_back(this);
    gameObject().scene().NoteInterfaceChange(*this);
    if (worldPositionStays) {
        localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRot) : worldRot;
        const glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
        localDirty_ = true;
    }
    PlacementChanged();
    GameObject& go = gameObject();
    go.RefreshActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
}

}  // namespace engine
