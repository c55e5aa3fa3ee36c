// The cutting trail: the swept segments, the cuts, and the ribbon drawn behind the finger.
#include "game/input/EffectLine.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Mesh.h"
#include "game/battle/BuildingInfo.h"
#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LayerControl.h"
#include "game/input/InputHooks.h"
#include "game/util/CommonFunction.h"
#include "game/battle/BattleEvents.h"

EffectLine* EffectLine::Create() {
    Static_Destory();
    EffectLine* line =
        CommonFunction::InstanceTemplate<EffectLine>("EffectLine", LayerControl::Effect.get());
    if (line) go = &line->gameObject();
    return line;
}

void EffectLine::Static_Destory() {
    if (engine::GameObject* trail = go.get()) CommonFunction::Destroy(trail);
    go = nullptr;
}

void EffectLine::MakeSegments() {
    // The ribbon's pieces are made once per trail, on its first frame, none later: a ring
    // of segments, each a flat rim with its core above it (the Plane primitive is 10 x 10).
    const auto plane = engine::Mesh::Primitive("Plane");
    const int count = std::max(m_Segments, 1);
    m_drawn.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto make = [&](const char* name, const std::shared_ptr<engine::Material>& material) {
            engine::GameObject* piece = engine::GameObject::Create(name, &transform());
            auto* renderer = piece->AddComponent<engine::MeshRenderer>();
            renderer->SetMesh(plane);
            renderer->SetMaterial(material);
            renderer->SetVisible(false);
            return renderer;
        };
        m_drawn[static_cast<std::size_t>(i)].edge = make("Edge", m_Edge);
        m_drawn[static_cast<std::size_t>(i)].core = make("Core", m_Core);
    }
}

void EffectLine::Update() {
    if (m_drawn.empty()) MakeSegments();
    const glm::vec3 prev = transform().position();
    const glm::vec3 p = CommonFunction::GetPlaneInteractivePoint(0.0f);
    transform().SetPosition(p);
    if (isInitPos) {
        Cut(prev, p);
        if (prev != p) AddSegment(prev, p);
    }
    isInitPos = true;
    DrawSegments();
    if (engine::Input::GetMouseButtonUp(0)) {
        if (go.get() == &gameObject()) go = nullptr;
        CommonFunction::Destroy(&gameObject());
    }
}

void EffectLine::Cut(glm::vec3 prev, glm::vec3 p) {
    // The player's buildings and each one's links are copied before the walk: a cut
    // changes the lists.
    const Data::BuildingList buildings = Data::Instance().GetBuildingsByTeam(1);
    for (const auto& ref : buildings) {
        ItemBuilding* building = ref.get();
        if (!building || !building->info()) continue;
        for (const auto& targetRef : building->info()->GetLinkItem()) {
            ItemBuilding* target = targetRef.get();
            if (!target || !building->info()) continue;
            // Touching counts: a finger sample that lands exactly on a link (a link straight
            // up the screen's middle meets samples at x = 0) is neither side of it.
            if (!CityFun::IsTouching(building->position(), target->position(), prev, p)) continue;
            building->info()->RemoveLinkItem(target);
            ++m_cuts;
            DispathMethod::dispathNullParamEvent(BattleEvents::GuideControlEvenContinue);
            if (InputHooks::DestroyGuideFinger2) InputHooks::DestroyGuideFinger2();
        }
    }
}

void EffectLine::AddSegment(glm::vec3 a, glm::vec3 b) {
    if (m_drawn.empty()) return;
    Segment& s = m_drawn[m_next];
    m_next = (m_next + 1) % m_drawn.size();
    s.a = a;
    s.b = b;
    s.born = engine::Time::unscaledTime();
}

void EffectLine::DrawSegments() {
    const float now = engine::Time::unscaledTime();
    for (Segment& s : m_drawn) {
        const float age = s.born < 0.0f ? m_Life : now - s.born;
        const bool shown = age < m_Life;
        engine::MeshRenderer* core = s.core.get();
        engine::MeshRenderer* edge = s.edge.get();
        if (core) core->SetVisible(shown);
        if (edge) edge->SetVisible(shown);
        if (!shown) continue;
        // The ribbon narrows with age, so it tapers toward where the finger was.
        const float k = 1.0f - age / m_Life;
        const glm::vec3 d = s.b - s.a;
        const float length = glm::length(glm::vec2(d.x, d.z));
        const float heading = glm::degrees(std::atan2(d.x, d.z));
        const glm::vec3 middle = (s.a + s.b) * 0.5f;
        auto place = [&](engine::MeshRenderer* r, float width, float lift) {
            if (!r) return;
            engine::Transform& t = r->transform();
            t.SetPosition({middle.x, m_Height + lift, middle.z});
            t.SetEulerAngles({0.0f, heading, 0.0f});
            // The ends overlap by a width so that consecutive segments join without gaps.
            t.SetLocalScale({width * k / 10.0f, 1.0f, (length + width * k) / 10.0f});
        };
        place(edge, m_EdgeWidth, 0.0f);
        place(core, m_Width, 0.004f);
    }
}
