// Draw order and batching of mesh renderers.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <memory>
#include <vector>
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;

// Builds a RenderList from a scene of small test renderers and checks its two arrays: instances,
// one for each drawn renderer, and batches, which name a run of instances by first and count. The
// fixture makes the camera, Add puts a renderer into the scene, and Build fills the list from
// both. Tests add their objects, call Build and then read the list; those that change a renderer
// or the camera afterwards call Build again before looking.
class RenderListTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        camera = AddCamera();
    }
    // Returns the renderer so that a test can hide, strip or recolour it afterwards.
    MeshRenderer* Add(const char* mesh, std::shared_ptr<Material> m, int layer = 0, float z = 0.0f) {
        GameObject* go = GameObject::Create("Part");
        go->SetLayer(layer);
        go->transform().SetPosition({0, 0, z});
        return go->AddComponent<MeshRenderer>(Mesh::Primitive(mesh), std::move(m));
    }
    void Build() { list.Build(app->scene(), *camera, 540, 960); }
    Camera* camera = nullptr;
    RenderList list;
};

TEST_F(RenderListTest, RenderersOfOneMeshBecomeOneInstancedBatch) {
    auto red = Material::Create(colors::red), blue = Material::Create(colors::blue);
    // Red and blue alternate, yet one batch is expected: colour is stored per instance, so it does
    // not split a batch.
    for (int i = 0; i < 10; ++i) Add("Box", i % 2 ? red : blue);
    Add("Sphere", red);
    Build();
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.instances.size(), 11u);
    std::size_t boxes = 0;
    // Searched by mesh, so the test does not depend on which of the two batches comes first.
    for (const DrawBatch& b : list.batches)
        if (b.mesh == Mesh::Primitive("Box")) boxes = b.count;
    EXPECT_EQ(boxes, 10u);
}

TEST_F(RenderListTest, LayersDrawInOrderAndTransparentOnesLastFarFirst) {
    auto solid = Material::Create(colors::white);
    auto glass = Material::Create({1, 1, 1, 0.5f});
    // Added in an order that differs from the expected one, so only sorting can pass: the highest
    // layer comes first and the near glass before the far.
    Add("Box", solid, 2);
    Add("Box", glass, 0, 1.0f);   // near
    Add("Box", glass, 0, 20.0f);  // far
    Add("Sphere", solid, 0);
    Build();
    // The three are layer 0's Sphere, layer 0's two glass boxes and layer 2's Box. Layer outranks
    // transparency, so the opaque Box still draws after the glass.
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_FALSE(list.batches[0].transparent);
    EXPECT_EQ(list.batches[0].mesh, Mesh::Primitive("Sphere"));
    EXPECT_TRUE(list.batches[1].transparent);
    ASSERT_EQ(list.batches[1].count, 2u);
    // Rows hold the translation in w: the far box comes first.
    EXPECT_FLOAT_EQ(list.instances[list.batches[1].first].rows[2].w, 20.0f);
    EXPECT_FLOAT_EQ(list.instances[list.batches[1].first + 1].rows[2].w, 1.0f);
    EXPECT_EQ(list.batches[2].mesh, Mesh::Primitive("Box"));
    EXPECT_FALSE(list.batches[2].transparent);
}

// However the renderers interleave, each layer draws one batch per mesh and texture of
// its opaque renderers, then its transparent ones far first; every instance is drawn once.
TEST_F(RenderListTest, OpaqueRenderersGroupByMeshAndTextureWhateverTheirOrder) {
    auto plain = Material::Create(colors::white);
    auto textured = Material::Create(colors::white);
    textured->mainTexture = std::make_shared<Texture>(2, 2);
    auto glass = Material::Create({1, 1, 1, 0.5f});
    const char* meshes[] = {"Box", "Sphere", "Cylinder"};
    int made = 0;
    for (int i = 0; i < 60; ++i) {
        // Mesh changes every step, material every 3 and layer every 7. For i = 10 that is a
        // textured Sphere in layer 1 at depth 10. Seven steps in a row cover all six mesh and
        // texture pairs, so both layers have them by i = 13.
        Add(meshes[i % 3], (i / 3) % 2 ? textured : plain, (i / 7) % 2, float(i % 11));
        ++made;
        // Adds 12 glass renderers, 72 in all, with depths out of order (0, 9, 5, ...). Both layers
        // need some: the walk below recognises a new layer only by the glass before it.
        if (i % 5 == 0) {
            Add(meshes[i % 2], glass, (i / 7) % 2, float((i * 7) % 13));
            ++made;
        }
    }
    Build();
    EXPECT_EQ(list.instances.size(), std::size_t(made));
    // Layer 0: 3 meshes x 2 textures opaque, then the transparent run(s); layer 1 likewise.
    int lastLayerSeen = -1;
    std::vector<std::pair<const Mesh*, const Texture*>> opaqueSeen;
    float lastDepth = 1e9f;
    bool inTransparent = false;
    std::size_t counted = 0;
    for (const DrawBatch& b : list.batches) {
        counted += b.count;
        // Batches carry no layer: a transparent run followed by an opaque batch starts the
        // next layer.
        if (!b.transparent) {
            if (inTransparent) {  // a new layer began
                // Counts the changes from transparent back to opaque, starting at -1: two layers
                // make one change and end at 0.
                ++lastLayerSeen;
                // The next layer may use the same mesh and texture again, so the search for splits
                // starts afresh.
                opaqueSeen.clear();
                inTransparent = false;
            }
            const std::pair<const Mesh*, const Texture*> kind{b.mesh.get(), b.texture.get()};
            EXPECT_EQ(std::count(opaqueSeen.begin(), opaqueSeen.end(), kind), 0) << "a mesh and texture split";
            opaqueSeen.push_back(kind);
            // Without this reset the next layer's farthest glass would be compared with the
            // nearest of the layer before.
            lastDepth = 1e9f;
        } else {
            inTransparent = true;
            // lastDepth carries over between neighbouring transparent batches, so the order holds
            // across the whole run even where the mesh changes.
            for (std::uint32_t i = b.first; i < b.first + b.count; ++i) {
                const float z = list.instances[i].rows[2].w;
                EXPECT_LE(z, lastDepth) << "transparent ones go far to near";
                lastDepth = z;
            }
        }
    }
    EXPECT_EQ(counted, list.instances.size());
    EXPECT_EQ(lastLayerSeen, 0);  // exactly two layers were walked
    const auto opaque = std::count_if(list.batches.begin(), list.batches.end(), [](const DrawBatch& b) { return !b.transparent; });
    EXPECT_EQ(opaque, 12);  // 3 meshes x 2 textures in each of the two layers
}

TEST_F(RenderListTest, HiddenInactiveMeshlessAndMaskedRenderersAreLeftOut) {
    auto m = Material::Create(colors::white);
    Add("Box", m)->SetVisible(false);
    Add("Box", m)->gameObject().SetActive(false);
    Add("Box", m)->SetMesh(nullptr);
    Add("Box", m, 5);
    // Clears bit 5 alone, so the renderer in layer 5 is the one the mask removes.
    camera->cullingMask = ~(1u << 5);
    Build();
    EXPECT_TRUE(list.instances.empty());
    // With every layer visible just one instance returns, which shows that the other three were
    // left out for their own reasons and not by the mask.
    camera->cullingMask = ~0u;
    Build();
    EXPECT_EQ(list.instances.size(), 1u);
}

TEST_F(RenderListTest, SwitchingMaterialChangesTheDrawnColour) {
    MeshRenderer* r = Add("Box", Material::Create(colors::red));
    Build();
    EXPECT_EQ(list.instances[0].color, colors::red);
    r->SetMaterial(Material::Create(colors::green));
    Build();
    EXPECT_EQ(list.instances[0].color, colors::green);
    // A renderer without a material is still drawn, in white.
    r->SetMaterial(nullptr);
    Build();
    EXPECT_EQ(list.instances[0].color, colors::white);
}

}  // namespace
