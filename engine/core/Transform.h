// Transform: placement of a GameObject and its place in the hierarchy.
// Left-handed like most game editors: +X right, +Y up, +Z forward. Euler angles are in
// degrees and apply Z, then X, then Y. World matrices (and the inverses asked for) are
// cached and refreshed lazily.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefetch.h"

namespace engine {

enum class Space { Self, World };

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    // Hierarchy
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world placement is kept, otherwise the local.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Room for `count` children, so that pooled objects hung here and taken off again (a
    // figure's weapon) never grow the list once made.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by relative path of names joined by "/" ("Panel/Button"), or nullptr.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();

    // Local placement
    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 p);
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat q);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 s);

    // World placement
    glm::vec3 position() const;
    void SetPosition(glm::vec3 p);
    glm::quat rotation() const;
    void SetRotation(glm::quat q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    // Turns +Z toward the target, keeping +Y as close to worldUp as possible.
    void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});
    // Moves by a vector given in the object's own frame (Self) or in world axes.
    void Translate(glm::vec3 delta, Space space = Space::Self);
    void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);

    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const;
    glm::vec3 InverseTransformDirection(glm::vec3 world) const;
    const glm::mat4& localToWorldMatrix() const;
    const glm::mat4& worldToLocalMatrix() const;

    // Euler conversions in the Z-X-Y order, degrees, results in [0, 360).
    static glm::quat EulerToQuat(glm::vec3 degrees);
    static glm::vec3 QuatToEuler(glm::quat q);

    // True for the placement of an interface element (a RectTransform).
    bool isInterfaceNode() const { return interfaceNode_; }

protected:
    void MarkInterfaceNode() { interfaceNode_ = true; }
    // Called whenever this transform's world placement may have changed.
    virtual void OnTransformChanged() {}
    // Marks this subtree's cached matrices stale.
    void MarkDirty();
    // This node's own placement changed: OnTransformChanged here, the subtree stale.
    void PlacementChanged();

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();

    // In the order a matrix refresh and MarkDirty read them, which for a rendered frame is
    // every part of every figure: flags, parent and children first, then the matrices.
    Transform* parent_ = nullptr;
    mutable bool dirty_ = true;          // world_ (and so inverse_) is stale
    mutable bool localDirty_ = true;     // local_ is stale
    mutable bool inverseValid_ = false;  // inverse_ is the inverse of world_
    bool interfaceNode_ = false;
    std::vector<Transform*> children_;
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 local_{1.0f};
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable std::unique_ptr<glm::mat4> inverse_;  // made for the transforms asked for it

public:
    // Asks the memory system for what a matrix refresh of this transform reads, for walks
    // over many transforms to issue a few steps ahead of their reads.
    void PrefetchForRefresh() const {
        const char* at = reinterpret_cast<const char*>(&parent_);
        const char* last = reinterpret_cast<const char*>(&local_) + sizeof(local_) - 1;
        for (; at < last; at += 64) Prefetch(at);
        Prefetch(last);
    }
};

}  // namespace engine
