// Frame benchmarks of the platform layer, rendered offscreen at 1080 x 1920:
//   BM_SceneFrameCpu        update + render submission of a city-sized scene (GPU work
//                           finished outside the timed part)
//   BM_SceneFrameWithGpu    the same frame including the GPU's work and the present
//   BM_LabelsChangingText   200 labels getting new text every frame, laid out and batched
//   BM_OffscreenSoak        3,000 frames stepped back to back, as automation steps them;
//                           counters give resident memory before and after (flat). It
//                           runs once whatever the repetition count: a soak is one long
//                           run, and five of them took most of an hour on one core
// Scene: 40 building-like assemblies of 30 primitive parts, 200 small figures walking,
// and a full interface (panels, buttons, labels, filled bars).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Walks in a circle, as soldiers walk along links.
class Walker : public Component {
public:
    // Angle on the circle in radians. It grows without wrapping, which sine, cosine and the yaw
    // all accept.
    float phase = 0.0f;
    // Middle of the circle in world space. BuildCity sets it right after adding the component,
    // before any frame runs.
    glm::vec3 centre{0.0f};

protected:
    void Update() override {
        // The step is per frame, not scaled by the frame time, so every frame moves a figure by
        // the same 0.015 units (0.01 rad at radius 1.5) whatever delta is passed to Step.
        phase += 0.01f;
        transform().SetPosition(centre + glm::vec3(std::cos(phase), 0.0f, std::sin(phase)) * 1.5f);
        // 57.3 turns radians into degrees, so the figure makes one turn per lap.
        transform().SetEulerAngles({0.0f, phase * 57.3f, 0.0f});
    }
};

// Creating the object with a RectTransform is what makes the static_cast below valid. Both anchors
// get the same point, so the size delta is the full size and pos is an offset from that point.
RectTransform* Rect(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(&go->transform());
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
}

// No scene is named in the Create calls, so the Application meant to receive the objects has to be
// constructed before this runs. The result is 1,601 mesh renderers: 40 x 30 building parts, 200 x
// 2 figure parts and the ground.
void BuildCity() {
    // BM_SceneFrameEngineCpu finds this object by its name and uses the result unchecked, so a new
    // name must be changed there too.
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 40, -45});
    cam->transform().LookAt({0, 0, 0});
    cam->AddComponent<Camera>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetLocalScale({8, 1, 8});
    ground->AddComponent<MeshRenderer>(Mesh::Primitive("Plane"), Material::Create({0.3f, 0.5f, 0.3f, 1}));

    const char* shapes[] = {"Box", "Cylinder", "Cone", "Box", "Sphere"};
    // Every part and figure shares these three materials instead of owning one, which keeps the
    // number of different mesh and material pairs small.
    std::shared_ptr<Material> teams[3] = {Material::Create({0.8f, 0.2f, 0.2f, 1}), Material::Create({0.2f, 0.3f, 0.9f, 1}),
                                          Material::Create({0.7f, 0.7f, 0.7f, 1})};
    for (int b = 0; b < 40; ++b) {
        GameObject* building = GameObject::Create("Building" + std::to_string(b));
        // Eight columns and five rows, 9 units apart. Building 39 is column 7, row 4, at x = 31, z
        // = 18. The division b / 8 must stay an integer one to give the row.
        building->transform().SetPosition({float(b % 8) * 9.0f - 32.0f, 0.0f, float(b / 8) * 9.0f - 18.0f});
        for (int p = 0; p < 30; ++p) {
            GameObject* part = GameObject::Create("Part", &building->transform());
            // Three parts to a layer and ten layers, each 0.6 higher, the same as a part's height
            // scale. Part 29 sits at x = 1, y = 5.9, z = 0.5.
            part->transform().SetLocalPosition({float(p % 3) - 1.0f, 0.5f + float(p / 3) * 0.6f, float(p % 2) * 0.5f});
            part->transform().SetLocalScale({0.9f, 0.6f, 0.9f});
            part->AddComponent<MeshRenderer>(Mesh::Primitive(shapes[p % 5]), teams[(b + p) % 3]);
        }
    }
    for (int f = 0; f < 200; ++f) {
        GameObject* figure = GameObject::Create("Figure");
        auto* walker = figure->AddComponent<Walker>();
        // Twenty columns and ten rows, 3.5 units apart. Figure 199 circles around x = 31.5, z =
        // 14.5.
        walker->centre = {float(f % 20) * 3.5f - 35.0f, 0.0f, float(f / 20) * 3.5f - 17.0f};
        // Neighbours start one radian apart, so the figures do not move in step.
        walker->phase = float(f);
        GameObject* body = GameObject::Create("Body", &figure->transform());
        body->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
        body->transform().SetLocalPosition({0, 0.3f, 0});
        body->AddComponent<MeshRenderer>(Mesh::Primitive("Capsule"), teams[f % 2]);
        GameObject* head = GameObject::Create("Head", &figure->transform());
        head->transform().SetLocalScale(glm::vec3(0.25f));
        head->transform().SetLocalPosition({0, 0.75f, 0});
        head->AddComponent<MeshRenderer>(Mesh::Primitive("Sphere"), teams[2]);
    }
}

void BuildInterface() {
    Canvas* canvas = Canvas::CreateRoot("Canvas");
    Transform* root = &canvas->transform();
    RectTransform* top = Rect("TopBar", root, {0.5f, 1}, {0, -100}, {1080, 200});
    top->gameObject().AddComponent<Image>()->color = {0, 0, 0, 0.5f};
    for (int i = 0; i < 3; ++i) {
        auto* bar = Rect("Bar" + std::to_string(i), top, {0.5f, 0.5f}, {-300.0f + i * 300.0f, 0}, {260, 40})->gameObject().AddComponent<Image>();
        bar->type = Image::Type::Filled;
        bar->SetFillAmount(0.3f + 0.2f * i);
        bar->color = {0.9f, 0.7f, 0.1f, 1};
    }
    for (int i = 0; i < 12; ++i) {
        // Four columns and three rows, measured up from the bottom centre: button 11 lands at x =
        // 450, y = 510.
        RectTransform* b = Rect("Button" + std::to_string(i), root, {0.5f, 0}, {-450.0f + (i % 4) * 300.0f, 150.0f + (i / 4) * 180.0f}, {260, 140});
        b->gameObject().AddComponent<Image>()->color = {0.2f, 0.5f, 0.9f, 1};
        b->gameObject().AddComponent<Button>();
        Text* t = Rect("Text", b, {0.5f, 0.5f}, {0, 0}, {260, 140})->gameObject().AddComponent<Text>();
        // Alternating Latin and Chinese labels make the text work cover both scripts.
        t->SetText(i % 2 ? "开始游戏" : "Settings");
        t->SetFontSize(44);
        t->alignment = TextAnchor::MiddleCenter;
    }
    for (int i = 0; i < 20; ++i) {
        Text* t = Rect("Score" + std::to_string(i), root, {0.5f, 0.5f}, {-400.0f + (i % 5) * 200.0f, 300.0f - (i / 5) * 80.0f}, {180, 60})
                      ->gameObject().AddComponent<Text>();
        t->SetText("<color=#ffcc00>" + std::to_string(i * 7) + "</color>");
        t->SetFontSize(40);
    }
    auto* radial = Rect("Timer", root, {1, 1}, {-120, -320}, {160, 160})->gameObject().AddComponent<Image>();
    radial->type = Image::Type::Filled;
    radial->fillMethod = Image::FillMethod::Radial360;
    radial->SetFillAmount(0.7f);
}

// The app owns the platform; the raw pointer beside it is valid only as long as the app lives.
struct SceneFixture {
    std::unique_ptr<Application> app;
    DesktopPlatform* platform = nullptr;
    SceneFixture() {
        // The last argument 0 keeps a value already set in the environment. Both variables have to
        // be in place before the platform is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        Log::SetStderrLevel(LogLevel::Warning);
        app = std::make_unique<Application>("Bench");
        PlatformOptions options;
        options.width = 1080;
        options.height = 1920;
        auto p = DesktopPlatform::Create(options);
        if (!p) {
            std::fprintf(stderr, "bench: %s\n", p.error().c_str());
            std::exit(1);
        }
        // Taken before the move below, which leaves p holding an empty pointer.
        platform = p->get();
        Platform::InstallFrameServices(*app);
        app->SetPlatform(std::move(*p));
        BuildCity();
        BuildInterface();
        app->StepFrames(3);  // uploads, glyphs
        // Waits for the start-up work, so that it does not run into the first timed frame.
        platform->Finish();
    }
};

// Built on the first call and shared by the benchmarks that use it, across their repetitions. The
// walkers carry on from where the last benchmark left them, and the present setting stays too, so
// each user sets it before its loop.
SceneFixture& Scene() {
    static SceneFixture f;
    return f;
}

void BM_SceneFrameCpu(benchmark::State& state) {
    SceneFixture& f = Scene();
    f.platform->SetPresent(false);
    for (auto _ : state) {
        f.app->Step(1.0f / 60.0f);
        state.PauseTiming();
        // Finishing every frame, though untimed, keeps one frame's GPU work from delaying the next
        // timed Step.
        f.platform->Finish();
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = f.platform->renderer()->stats().drawCalls;
    state.counters["instances"] = f.platform->renderer()->stats().meshInstances;
}
// Only the aggregates of the five repetitions are printed, not the single runs.
BENCHMARK(BM_SceneFrameCpu)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The engine's own share of the frame: updates plus building the draw lists that the GL
// backend submits, with no driver work (software GL runs vertex shading on the calling
// thread, which a GPU would not).
void BM_SceneFrameEngineCpu(benchmark::State& state) {
    Scene();  // the GL fixture first, so both scenes exist side by side
    // Local to the function, so each run builds its own city, outside the timed loop. It must come
    // before the two Build calls.
    Application app("EngineOnly");
    app.SetPlatform(std::make_unique<HeadlessPlatform>(PlatformOptions{1080, 1920}));
    Platform::InstallFrameServices(app);
    BuildCity();
    BuildInterface();
    Camera* camera = app.scene().FindPath("Camera")->GetComponent<Camera>();
    // Both lists live outside the loop so their storage can be reused from frame to frame.
    RenderList list;
    UIDrawList ui;
    app.StepFrames(3);
    for (auto _ : state) {
        app.Step(1.0f / 60.0f);
        list.Build(app.scene(), *camera, 1080, 1920);
        ui.Clear();
        CanvasBatcher::Build(app.scene(), 1080, 1920, ui);
        benchmark::DoNotOptimize(list.instances.data());
    }
    state.counters["instances"] = double(list.instances.size());
    state.counters["uiVertices"] = double(ui.vertices.size());
}
BENCHMARK(BM_SceneFrameEngineCpu)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SceneFrameWithGpu(benchmark::State& state) {
    SceneFixture& f = Scene();
    f.platform->SetPresent(true);
    for (auto _ : state) {
        f.app->Step(1.0f / 60.0f);
        // Inside the timed part here, unlike in BM_SceneFrameCpu, so the wait for the GPU counts.
        f.platform->Finish();
    }
}
BENCHMARK(BM_SceneFrameWithGpu)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LabelsChangingText(benchmark::State& state) {
    // Headless: the cost measured is text change, layout and batching, not GL.
    Application app("Labels");
    Canvas* canvas = Canvas::CreateRoot("Canvas");
    std::vector<Text*> labels;
    for (int i = 0; i < 200; ++i) {
        // Ten columns and twenty rows; label 199 is at x = 450, y = 810.
        Text* t = Rect("Label", &canvas->transform(), {0.5f, 0.5f}, {float(i % 10) * 100.0f - 450.0f, float(i / 10) * 90.0f - 900.0f}, {100, 80})
                      ->gameObject().AddComponent<Text>();
        t->SetFontSize(36);
        labels.push_back(t);
    }
    UIDrawList list;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Label 0 reads 37 in the first frame and 74 in the second. Every label gets a different
        // number each frame, so no text stays the same from one frame to the next.
        for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->SetText(std::to_string(frame * 37 + int(i)));
        list.Clear();
        CanvasBatcher::Build(app.scene(), 1080, 1920, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
}
BENCHMARK(BM_LabelsChangingText)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The first two fields of statm are total and resident size in pages, hence the page size: 51,200
// pages of 4,096 bytes give 200 MB. If the file cannot be read the result is 0.
double ResidentMB() {
    long long size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return double(resident * sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Offscreen there is no real swap, so nothing but the renderer's own fence keeps frames
// from queueing in the driver; stepped without pause they once grew memory by about
// 150 MB per 1,000 frames.
void BM_OffscreenSoak(benchmark::State& state) {
    SceneFixture& f = Scene();
    f.platform->SetPresent(true);
    for (auto _ : state) {
        f.app->StepFrames(100);
        const double before = ResidentMB();
        f.app->StepFrames(static_cast<int>(state.range(0)));
        const double after = ResidentMB();
        state.counters["rssBeforeMB"] = before;
        state.counters["rssAfterMB"] = after;
        state.counters["rssGrowthMB"] = after - before;
    }
}
// 3,000 frames (about 100 s on one core of llvmpipe) show a leak of a few hundred bytes a
// frame; the fault it guards against grew 150 MB per 1,000.
BENCHMARK(BM_OffscreenSoak)->Arg(3000)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
