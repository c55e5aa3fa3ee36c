// Draw order and batching of mesh renderers.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshMerge.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;

// Each test fills the scene through Add, calls Build, then reads the public batches and instances.
// A batch is a run in instances, starting at first and count long, so the tests check order and
// grouping without drawing a pixel.
class RenderListTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        camera = AddCamera();
    }
    // Objects may overlap freely because only the list is inspected. The z given here comes back
    // as rows[2].w of the instance, which is how the tests recognise a renderer and check depth
    // order: z = 20 reads back as 20.0f.
    MeshRenderer* Add(const char* mesh, std::shared_ptr<Material> m, int layer = 0, float z = 0.0f) {
        GameObject* go = GameObject::Create("Part");
        go->SetLayer(layer);
        go->transform().SetPosition({0, 0, z});
        return go->AddComponent<MeshRenderer>(Mesh::Primitive(mesh), std::move(m));
    }
    // The list is a snapshot: a change to the scene, a material or the camera mask shows only
    // after another Build. Each Build replaces the earlier contents, so one list can serve several
    // times in a test.
    void Build() { list.Build(app->scene(), *camera, 540, 960); }
    Camera* camera = nullptr;
    RenderList list;
};

// Colour travels with each instance, so two materials that differ only in colour must not split a
// batch: five red and five blue boxes give one batch of ten, and the sphere adds the second batch.
TEST_F(RenderListTest, RenderersOfOneMeshBecomeOneInstancedBatch) {
    auto red = Material::Create(colors::red), blue = Material::Create(colors::blue);
    for (int i = 0; i < 10; ++i) Add("Box", i % 2 ? red : blue);
    Add("Sphere", red);
    Build();
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.instances.size(), 11u);
    std::size_t boxes = 0;
    // Batches are found by mesh, not by index, since this test makes no promise about their order.
    // The comparison works because Primitive hands out the same mesh for the same name. A box
    // batch that was split would leave boxes below ten.
    for (const DrawBatch& b : list.batches)
        if (b.mesh == Mesh::Primitive("Box")) boxes = b.count;
    EXPECT_EQ(boxes, 10u);
}

// Layer outranks transparency: the glass boxes of layer 0 draw before the solid box of layer 2,
// though solids go first within a layer. Expected batches are the sphere, the two glass boxes,
// then the solid box. The near glass box is added first so that creation order cannot pass for
// depth order.
TEST_F(RenderListTest, LayersDrawInOrderAndTransparentOnesLastFarFirst) {
    auto solid = Material::Create(colors::white);
    auto glass = Material::Create({1, 1, 1, 0.5f});
    Add("Box", solid, 2);
    Add("Box", glass, 0, 1.0f);   // near
    Add("Box", glass, 0, 20.0f);  // far
    Add("Sphere", solid, 0);
    Build();
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_FALSE(list.batches[0].transparent);
    EXPECT_EQ(list.batches[0].mesh, Mesh::Primitive("Sphere"));
    EXPECT_TRUE(list.batches[1].transparent);
    // Asserted rather than expected, because the checks below read instances at first and first +
    // 1.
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
    // Same colour as plain, so the texture alone must keep the two apart.
    auto textured = Material::Create(colors::white);
    textured->mainTexture = std::make_shared<Texture>(2, 2);
    auto glass = Material::Create({1, 1, 1, 0.5f});
    const char* meshes[] = {"Box", "Sphere", "Cylinder"};
    int made = 0;
    for (int i = 0; i < 60; ++i) {
        // The three periods differ, so neighbours rarely share mesh, texture and layer, yet all 12
        // combinations occur. For example, i = 10 gives a textured Sphere in layer 1, since 10 % 3
        // = 1, (10 / 3) % 2 = 1 and (10 / 7) % 2 = 1.
        Add(meshes[i % 3], (i / 3) % 2 ? textured : plain, (i / 7) % 2, float(i % 11));
        ++made;
        // Twelve transparent renderers join the 60 opaque ones, so made ends at 72. Their depths
        // are shuffled by (i * 7) % 13: i = 5 gives 9, i = 10 gives 5.
        if (i % 5 == 0) {
            Add(meshes[i % 2], glass, (i / 7) % 2, float((i * 7) % 13));
            ++made;
        }
    }
    Build();
    EXPECT_EQ(list.instances.size(), std::size_t(made));
    // Layer 0: 3 meshes x 2 textures opaque, then the transparent run(s); layer 1 likewise.
    int lastLayerSeen = -1;
    // Kinds already met in the current layer. Meeting one again means that the layer drew the same
    // mesh and texture in two batches.
    std::vector<std::pair<const Mesh*, const Texture*>> opaqueSeen;
    // Starts above any depth used here, so the first transparent instance of a layer passes. It is
    // reset at opaque batches only, which makes the far to near check run across neighbouring
    // transparent batches of different meshes.
    float lastDepth = 1e9f;
    bool inTransparent = false;
    std::size_t counted = 0;
    for (const DrawBatch& b : list.batches) {
        counted += b.count;
        // Batches carry no layer: a transparent run followed by an opaque batch starts the
        // next layer.
        if (!b.transparent) {
            if (inTransparent) {  // a new layer began
                ++lastLayerSeen;
                opaqueSeen.clear();
                inTransparent = false;
            }
            const std::pair<const Mesh*, const Texture*> kind{b.mesh.get(), b.texture.get()};
            EXPECT_EQ(std::count(opaqueSeen.begin(), opaqueSeen.end(), kind), 0) << "a mesh and texture split";
            opaqueSeen.push_back(kind);
            lastDepth = 1e9f;
        } else {
            inTransparent = true;
            for (std::uint32_t i = b.first; i < b.first + b.count; ++i) {
                const float z = list.instances[i].rows[2].w;
                EXPECT_LE(z, lastDepth) << "transparent ones go far to near";
                lastDepth = z;
            }
        }
    }
    EXPECT_EQ(counted, list.instances.size());
    // The counter starts at -1 and rises only where an opaque batch follows a transparent one. Two
    // layers have one such change, hence 0; an opaque batch drawn after its own layer's glass
    // would raise it further.
    EXPECT_EQ(lastLayerSeen, 0);  // exactly two layers were walked
    const auto opaque = std::count_if(list.batches.begin(), list.batches.end(), [](const DrawBatch& b) { return !b.transparent; });
    EXPECT_EQ(opaque, 12);  // 3 meshes x 2 textures in each of the two layers
}

// Four renderers, each left out for its own reason. Opening the mask afterwards brings back just
// the one in layer 5, which shows that the other three were not dropped by the mask.
TEST_F(RenderListTest, HiddenInactiveMeshlessAndMaskedRenderersAreLeftOut) {
    auto m = Material::Create(colors::white);
    Add("Box", m)->SetVisible(false);
    Add("Box", m)->gameObject().SetActive(false);
    Add("Box", m)->SetMesh(nullptr);
    Add("Box", m, 5);
    // One bit per layer: this clears bit 5 and keeps the other layers visible.
    camera->cullingMask = ~(1u << 5);
    Build();
    EXPECT_TRUE(list.instances.empty());
    camera->cullingMask = ~0u;
    Build();
    EXPECT_EQ(list.instances.size(), 1u);
}

// Each Build must pick up the renderer's present material, and a renderer without one is still
// drawn, in white.
TEST_F(RenderListTest, SwitchingMaterialChangesTheDrawnColour) {
    MeshRenderer* r = Add("Box", Material::Create(colors::red));
    Build();
    EXPECT_EQ(list.instances[0].color, colors::red);
    r->SetMaterial(Material::Create(colors::green));
    Build();
    EXPECT_EQ(list.instances[0].color, colors::green);
    r->SetMaterial(nullptr);
    Build();
    EXPECT_EQ(list.instances[0].color, colors::white);
}



// A rigid figure of nested parts: a root turned and placed, limbs turned and scaled under it.
struct Figure {
    // Plain pointers into the scene: destroying the root's object leaves both members dangling.
    GameObject* root;
    std::vector<MeshRenderer*> parts;
};

// Makes one part per material, so parts[i] wears materials[i] and the length of the list sets the
// size of the figure.
Figure MakeFigure(glm::vec3 at, const std::vector<std::shared_ptr<Material>>& materials) {
    Figure f;
    f.root = GameObject::Create("Figure");
    f.root->transform().SetPosition(at);
    f.root->transform().SetLocalEulerAngles({0, 30, 10});
    const char* meshes[] = {"Box", "Sphere", "Box", "Cylinder"};
    Transform* parent = &f.root->transform();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        GameObject* part = GameObject::Create("Part");
        // Even parts hang from the root and odd ones from the part just before, so six materials
        // give three chains of two. An odd part therefore inherits its parent's turn and uneven
        // scale as well as the root's. Parenting comes first, so the local values set below are
        // relative to the final parent.
        part->transform().SetParent(i % 2 ? parent : &f.root->transform(), false);
        part->transform().SetLocalPosition({0.1f * float(i), 0.3f, -0.2f * float(i)});
        part->transform().SetLocalEulerAngles({15.0f * float(i), 0, 40});
        part->transform().SetLocalScale({0.5f, 1.0f + 0.25f * float(i), 0.75f});
        f.parts.push_back(part->AddComponent<MeshRenderer>(Mesh::Primitive(meshes[i % 4]), materials[i]));
        parent = &part->transform();
    }
    return f;
}

// Every instance of the list with its batch's mesh, texture and transparency, in a fixed order.
struct Drawn {
    const Mesh* mesh;
    const Texture* texture;
    bool transparent;
    DrawInstance instance;
};
// Copies the instances out, so the result stays valid for comparison after the list is built
// again.
std::vector<Drawn> DrawnOf(const RenderList& list) {
    std::vector<Drawn> out;
    for (const DrawBatch& b : list.batches)
        for (std::uint32_t i = 0; i < b.count; ++i)
            out.push_back({b.mesh.get(), b.texture.get(), b.transparent, list.instances[b.first + i]});
    // Sorting makes two drawings comparable whatever order their renderers were walked in. Mesh
    // addresses serve only as a key within one run. The unequal weights tell swapped coordinates
    // apart: a translation of (1, 0, 5) gives 66, while (5, 0, 1) gives 18.
    std::sort(out.begin(), out.end(), [](const Drawn& a, const Drawn& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.transparent != b.transparent) return a.transparent < b.transparent;
        return a.instance.rows[0].w + 7 * a.instance.rows[1].w + 13 * a.instance.rows[2].w <
               b.instance.rows[0].w + 7 * b.instance.rows[1].w + 13 * b.instance.rows[2].w;
    });
    return out;
}
// Placement gets a small tolerance because the same position reached by another chain of
// multiplications may round differently; colour and params must match exactly. The size assertion
// keeps the loop from reading past the shorter list, but leaves only this function, not the
// calling test.
void ExpectSameDrawing(const std::vector<Drawn>& a, const std::vector<Drawn>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].mesh, b[i].mesh) << i;
        EXPECT_EQ(a[i].texture, b[i].texture) << i;
        EXPECT_EQ(a[i].transparent, b[i].transparent) << i;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(a[i].instance.rows[r][c], b[i].instance.rows[r][c], 1e-5f) << i;
        EXPECT_EQ(a[i].instance.color, b[i].instance.color) << i;
        EXPECT_EQ(a[i].instance.params, b[i].instance.params) << i;
    }
}

// A merged figure is one renderer to the walk, yet draws every instance its parts drew,
// in the same batches, and follows its root wherever it goes; alike figures share one
// part list, a figure of other colours has its own.
TEST_F(RenderListTest, AMergedFigureDrawsWhatItsPartsDidFromOneRenderer) {
    auto red = Material::Create(colors::red), grey = Material::Create(colors::grey);
    auto textured = Material::Create(colors::white);
    textured->mainTexture = std::make_shared<Texture>(2, 2);
    auto glass = Material::Create({1, 1, 1, 0.5f});
    auto unlit = Material::Create(colors::yellow);
    unlit->unlit = true;
    // One part of each kind that could be lost in merging: plain colours, a texture, transparency
    // and an unlit material, with red used twice.
    const std::vector<std::shared_ptr<Material>> look = {red, grey, textured, glass, unlit, red};
    Figure a = MakeFigure({1, 0, 5}, look);
    Figure b = MakeFigure({-2, 1, 8}, look);
    Figure c = MakeFigure({0, -1, 6}, {grey, grey, red});
    Build();
    // Taken before merging, while each part still draws for itself: this is the reference for the
    // first comparison.
    const std::vector<Drawn> parts = DrawnOf(list);
    const std::size_t batches = list.batches.size();
    const std::size_t walked = MeshRenderer::All().size();

    MeshRenderer* ma = MeshMerge::Merge(a.root->transform());
    MeshRenderer* mb = MeshMerge::Merge(b.root->transform());
    MeshRenderer* mc = MeshMerge::Merge(c.root->transform());
    ASSERT_TRUE(ma && mb && mc);
    // The 15 part renderers leave the enabled list and three merged ones join it, so it shrinks by
    // 12.
    EXPECT_EQ(MeshRenderer::All().size(), walked - (6 + 6 + 3) + 3);
    EXPECT_EQ(ma->parts(), mb->parts());
    EXPECT_NE(ma->parts(), mc->parts());
    EXPECT_EQ(MeshMerge::Merge(a.root->transform()), nullptr);  // once merged, left alone
    Build();
    ExpectSameDrawing(parts, DrawnOf(list));
    EXPECT_EQ(list.batches.size(), batches);

    // Posed and moved: the parts' own transforms still follow the root, and so must the drawing.
    a.root->transform().SetPosition({3, 2, 9});
    a.root->transform().SetLocalEulerAngles({-20, 75, 0});
    Build();
    const std::vector<Drawn> moved = DrawnOf(list);
    // Now the other way round: the parts draw themselves again at the new pose and the merged
    // renderers are switched off. With both enabled, each part would be drawn twice and the sizes
    // would differ.
    for (Figure* f : {&a, &b, &c})
        for (MeshRenderer* r : f->parts) r->SetEnabled(true);
    ma->SetEnabled(false);
    mb->SetEnabled(false);
    mc->SetEnabled(false);
    Build();
    ExpectSameDrawing(DrawnOf(list), moved);
}

// A refused merge returns null and must leave the parts enabled, or the figure would vanish.
TEST_F(RenderListTest, MergingLeavesAFigureOfOnePartOrOtherLayersAlone) {
    auto red = Material::Create(colors::red);
    Figure lone = MakeFigure({0, 0, 5}, {red});
    EXPECT_EQ(MeshMerge::Merge(lone.root->transform()), nullptr);
    EXPECT_TRUE(lone.parts[0]->enabled());
    Figure mixed = MakeFigure({0, 0, 5}, {red, red, red});
    // Part 1 hangs from part 0 and part 2 from the root, so moving one to another layer and
    // deactivating the other leaves part 0 as the only candidate.
    mixed.parts[1]->gameObject().SetLayer(3);
    mixed.parts[2]->gameObject().SetActive(false);
    EXPECT_EQ(MeshMerge::Merge(mixed.root->transform()), nullptr);  // one part left: nothing gained
    for (MeshRenderer* r : mixed.parts) EXPECT_TRUE(r->enabled());
}

// The list a camera keeps from frame to frame (with the keys and groups it remembers, and
// what it reads of each renderer) draws exactly what a list made that moment from renderers
// read anew draws, instance for instance and batch for batch,
// while renderers come and go, hide and show, switch meshes, materials and layers, move,
// and shared materials turn transparent, fade or get a texture.
TEST_F(RenderListTest, AKeptListDrawsWhatAFreshOneDrawsThroughAChurnedScene) {
    auto texture = std::make_shared<Texture>(2, 2);
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 6; ++i) materials.push_back(Material::Create(Color(0.1f * float(i), 0.5f, 0.9f, 1.0f)));
    materials[1]->mainTexture = texture;
    // Two separate routes to transparency: this material by an alpha below one, the next by its
    // flag at full alpha.
    materials[2]->color.a = 0.5f;
    materials[3]->transparent = true;
    const char* meshes[] = {"Box", "Sphere", "Cylinder", "Capsule"};
    // The fixed seed repeats the same sequence of changes on each run, so a failing frame can be
    // reached again.
    std::mt19937 random(7);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    std::vector<MeshRenderer*> renderers;
    std::vector<GameObject*> figures;
    const auto addRenderer = [&] {
        renderers.push_back(Add(meshes[pick(4)], materials[std::size_t(pick(6))], pick(3), float(pick(20))));
    };
    const auto addFigure = [&] {
        std::vector<std::shared_ptr<Material>> look;
        for (int p = 0; p < 4; ++p) look.push_back(materials[std::size_t(pick(6))]);
        Figure f = MakeFigure({float(pick(9)) - 4.0f, 0.0f, float(pick(20))}, look);
        f.root->SetLayer(pick(2));
        // The parts take the root's layer before merging, since parts in differing layers are not
        // merged together.
        for (MeshRenderer* r : f.parts) r->gameObject().SetLayer(f.root->layer());
        // Only merged roots are kept for the later changes. Their parts never enter renderers, so
        // the single changes below cannot touch a part behind its merged renderer's back; shared
        // materials still reach both.
        if (MeshMerge::Merge(f.root->transform())) figures.push_back(f.root);
    };
    for (int i = 0; i < 40; ++i) addRenderer();
    for (int i = 0; i < 8; ++i) addFigure();

    RenderList kept;
    for (int frame = 0; frame < 120; ++frame) {
        for (int change = 0; change < 6; ++change) {
            // Destruction may have emptied the vector, and pick(0) would divide by zero.
            if (renderers.empty()) addRenderer();
            MeshRenderer* r = renderers[std::size_t(pick(int(renderers.size())))];
            switch (pick(10)) {
                case 0: addRenderer(); break;
                case 1: addFigure(); break;
                case 2:
                    // Immediate, because no engine frame runs in this loop to carry out a deferred
                    // destruction. The erase that follows compares only the pointer's value and
                    // keeps r from being picked again.
                    DestroyImmediate(&r->gameObject());
                    std::erase(renderers, r);
                    break;
                case 3: r->SetEnabled(!r->enabled()); break;
                case 4: r->SetMaterial(materials[std::size_t(pick(6))]); break;
                // One time in five the mesh is taken away, so a renderer drops out of the list
                // while still enabled and may return later with another mesh.
                case 5: r->SetMesh(pick(5) ? Mesh::Primitive(meshes[pick(4)]) : nullptr); break;
                case 6: r->gameObject().SetLayer(pick(3)); break;
                // Changes a material shared by many renderers without telling any of them, so the
                // kept list has to notice by itself. The alpha case flips between opaque and 0.4:
                // the material that starts at 0.5 goes to 1.0 first.
                case 7: {
                    Material& m = *materials[std::size_t(pick(6))];
                    switch (pick(4)) {
                        case 0: m.color.a = m.color.a < 1.0f ? 1.0f : 0.4f; break;
                        case 1: m.transparent = !m.transparent; break;
                        case 2: m.mainTexture = m.mainTexture ? nullptr : texture; break;
                        default: m.unlit = !m.unlit; break;
                    }
                    break;
                }
                case 8:
                    if (!figures.empty()) {
                        GameObject* f = figures[std::size_t(pick(int(figures.size())))];
                        if (pick(3) == 0) {
                            DestroyImmediate(f);
                            std::erase(figures, f);
                        } else {
                            f->SetActive(!f->activeSelf());
                        }
                    }
                    break;
                default:
                    r->transform().SetPosition({float(pick(9)) - 4.0f, float(pick(5)), float(pick(20))});
                    break;
            }
        }
        // Turns every merged figure on every frame, by 70 degrees at frame 10 for instance, so a
        // placement remembered from the frame before would show up as a difference.
        for (GameObject* f : figures) f->transform().SetLocalEulerAngles({0.0f, float(frame * 7), 0.0f});
        // Built before the renderers are toggled below; afterwards it too would meet them freshly
        // enabled, and stale memory could go unnoticed.
        kept.Build(app->scene(), *camera, 540, 960);
        // The fresh list reads every renderer anew: each is disabled from the last (so none
        // moves in the registry) and enabled again in order.
        const std::vector<MeshRenderer*> enabled = MeshRenderer::All();
        for (auto it = enabled.rbegin(); it != enabled.rend(); ++it) (*it)->SetEnabled(false);
        for (MeshRenderer* e : enabled) e->SetEnabled(true);
        // The comparison below goes position by position, so it means something only if both lists
        // walked the renderers in the same order.
        ASSERT_EQ(MeshRenderer::All(), enabled);
        RenderList fresh;
        fresh.Build(app->scene(), *camera, 540, 960);
        ASSERT_EQ(kept.batches.size(), fresh.batches.size()) << "frame " << frame;
        for (std::size_t b = 0; b < kept.batches.size(); ++b) {
            const DrawBatch &x = kept.batches[b], &y = fresh.batches[b];
            EXPECT_EQ(x.mesh, y.mesh) << "frame " << frame << " batch " << b;
            EXPECT_EQ(x.texture, y.texture) << "frame " << frame << " batch " << b;
            EXPECT_EQ(x.transparent, y.transparent) << "frame " << frame << " batch " << b;
            EXPECT_EQ(x.first, y.first) << "frame " << frame << " batch " << b;
            EXPECT_EQ(x.count, y.count) << "frame " << frame << " batch " << b;
        }
        ASSERT_EQ(kept.instances.size(), fresh.instances.size()) << "frame " << frame;
        // Compares bytes, with no tolerance: both lists must compute each instance in the same way
        // from the same state. The size assertion above makes the length valid for both arrays.
        EXPECT_EQ(std::memcmp(kept.instances.data(), fresh.instances.data(), kept.instances.size() * sizeof(DrawInstance)), 0)
            << "frame " << frame;
        // Stops at the first bad frame, since the following ones would mostly repeat its messages.
        if (HasFailure()) return;
    }
}
}  // namespace
