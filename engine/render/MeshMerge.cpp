// Gathering a rigid group of mesh renderers into the parts of one, and the cache that lets
// alike groups share one part list.
#include "engine/render/MeshMerge.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

using PartList = std::vector<MeshPart>;

bool SameParts(const PartList& a, const PartList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].mesh != b[i].mesh || a[i].material != b[i].material || a[i].placement != b[i].placement)
            return false;
    return true;
}

std::uint64_t HashOf(const PartList& parts) {
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    for (const MeshPart& part : parts) {
        const void* mesh = part.mesh.get();
        const void* material = part.material.get();
        mix(&mesh, sizeof mesh);
        mix(&material, sizeof material);
        mix(&part.placement, sizeof part.placement);
    }
    return h;
}

// Few kinds of figure exist at a time; the cap only guards against content that makes a
// new kind per object. Renderers keep their lists when the cache forgets them.
constexpr std::size_t kCacheCap = 256;

std::unordered_multimap<std::uint64_t, std::shared_ptr<const PartList>>& Cache() {
    static std::unordered_multimap<std::uint64_t, std::shared_ptr<const PartList>> cache;
    return cache;
}

glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

// The part's placement in root's space, built from local placements only, so that alike
// figures anywhere in the world give bit-equal matrices; false when the part or one of
// its parents below root is inactive.
bool PlacementUnder(const Transform& root, const Transform& part, glm::mat4& out) {
    out = glm::mat4(1.0f);
    for (const Transform* t = &part; t != &root; t = t->parent()) {
        if (!t || !t->gameObject().activeSelf()) return false;
        out = LocalMatrix(*t) * out;
    }
    return true;
}

}  // namespace

MeshRenderer* MeshMerge::Merge(Transform& root) {
    GameObject& owner = root.gameObject();
    MeshRenderer* own = owner.GetComponent<MeshRenderer>();
    if (own && (own->mesh() || own->parts())) return nullptr;
    std::vector<MeshRenderer*> merged;
    PartList parts;
    for (MeshRenderer* r : owner.GetComponentsInChildren<MeshRenderer>(true)) {
        if (r == own || !r->enabled() || !r->mesh() || r->mesh()->vertices.empty() || r->parts()) continue;
        if (r->gameObject().layer() != owner.layer()) continue;
        MeshPart part{r->mesh(), r->material(), glm::mat4(1.0f)};
        if (!PlacementUnder(root, r->transform(), part.placement)) continue;
        parts.push_back(std::move(part));
        merged.push_back(r);
    }
    if (parts.size() < 2) return nullptr;

    auto& cache = Cache();
    const std::uint64_t hash = HashOf(parts);
    std::shared_ptr<const PartList> shared;
    for (auto [it, end] = cache.equal_range(hash); it != end && !shared; ++it)
        if (SameParts(*it->second, parts)) shared = it->second;
    if (!shared) {
        shared = std::make_shared<const PartList>(std::move(parts));
        if (cache.size() >= kCacheCap) cache.clear();
        cache.emplace(hash, shared);
    }
    for (MeshRenderer* r : merged) r->SetEnabled(false);
    MeshRenderer* renderer = own ? own : owner.AddComponent<MeshRenderer>();
    renderer->SetParts(std::move(shared));
    return renderer;
}

std::size_t MeshMerge::CachedPartLists() { return Cache().size(); }

}  // namespace engine
