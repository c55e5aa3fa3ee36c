// MeshMerge: one renderer for a rigid group of parts. A figure built of many small parts
// that never move against each other costs the render list a renderer, an object, a
// transform and a world matrix per part every frame, each a cache miss away from the
// last; as parts of one renderer (MeshRenderer::parts) it costs one renderer and one world
// matrix, the parts' placements read from one list in memory that the alike figures share.
// The parts still draw as instances of their own meshes, so the batches, the draw calls
// and the pixels stay what they were.
#pragma once

#include <cstddef>

namespace engine {

class MeshRenderer;
class Transform;

class MeshMerge {
public:
    // Moves the enabled renderers under `root` (in active objects, on root's layer) into
    // the parts of one renderer on `root`, and disables them. That renderer is root's own
    // when it has neither mesh nor parts (content can place it, so that an instance keeps
    // its template's components), else one added. From then on those
    // parts must keep their placement under `root` and their materials (the parts hold
    // both as they were); `root` itself may move and be posed freely. Returns the new
    // renderer, or nullptr (nothing changed) when fewer than two parts qualify or root's
    // own renderer draws a mesh or parts already.
    static MeshRenderer* Merge(Transform& root);

    // Part lists kept for reuse (for tests and diagnostics).
    static std::size_t CachedPartLists();
};

}  // namespace engine
