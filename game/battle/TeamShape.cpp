// The colour-blind team shapes: which picture and solid each team has, and when they show.
#include "game/battle/TeamShape.h"

#include "engine/render/Mesh.h"
#include "game/battle/Data.h"
#include "game/framework/DispathMethod.h"
#include "game/util/CommonFunction.h"

namespace {
int ShapeIndex(int team) { return team < 0 ? 0 : team % TeamShape::kShapes; }
}  // namespace

std::string TeamShape::SpriteOf(int team) { return "UI_Shape" + std::to_string(ShapeIndex(team)); }

const char* TeamShape::MeshOf(int team) {
    // Solids that differ from above and from the side, where the battle camera looks.
    static constexpr const char* kMeshes[kShapes] = {"Cylinder", "Sphere", "Cone", "Box", "Capsule", "Cone"};
    return kMeshes[ShapeIndex(team)];
}

bool TeamShape::Shown() { return Data::Instance().IsColorBlind(); }

void TeamShape::OnCreated() { Refresh(); }

void TeamShape::RegistEvent() { DispathMethod::registerEvent(EventChanged, MethodDelgate(this, &TeamShape::Refresh)); }

void TeamShape::RemoveEvent() { DispathMethod::removeEvent(EventChanged, MethodDelgate(this, &TeamShape::Refresh)); }

void TeamShape::SetTeam(int team) {
    if (team != m_team) {
        m_team = team;
        if (m_Image) CommonFunction::SetSprite(m_Image.get(), SpriteOf(team));
        if (m_Renderer) m_Renderer->SetMesh(engine::Mesh::Primitive(MeshOf(team)));
    }
    Refresh();
}

void TeamShape::Refresh(const std::any&) {
    // The component stays enabled on its own object; only what it draws is switched, so a
    // hidden shape still hears the next change.
    const bool show = Shown() && m_team >= 0;
    if (m_Image) m_Image->SetEnabled(show);
    if (m_Renderer) m_Renderer->SetEnabled(show);
}
