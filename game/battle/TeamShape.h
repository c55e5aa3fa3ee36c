// TeamShape: the colour-blind aid. A team's shape (team 0 a ring, the player a circle,
// then triangle, square, diamond and star; as pictures "UI_Shape0" to "UI_Shape5" on the
// interface, as a small white solid over a soldier, read by its form over any colour) shown beside its colour while the player's
// colour-blind setting (Data.IsColorBlind) is on, and hidden while it is off. Labels,
// soldiers and the strength bar carry one each; the settings panel raises EventChanged.
#pragma once

#include <any>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/framework/MyBehaviour.h"

class TeamShape : public MyBehaviour {
  public:
    static constexpr const char* EventChanged = "TeamShapeEventChanged";
    static constexpr int kShapes = 6;  // teams 0 to 5; a higher team reuses team % 6

    // One of the two, set in the template: the picture on the interface, or the solid.
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::MeshRenderer> m_Renderer;
    int m_team = -1;  // none until SetTeam

    // Shows the team's shape (or hides it while the setting is off).
    void SetTeam(int team);
    // Shows or hides after the setting; the event's handler.
    void Refresh(const std::any& obj = {});

    // The picture of a team's shape, and the primitive of its solid.
    static std::string SpriteOf(int team);
    static const char* MeshOf(int team);
    // Whether the setting shows shapes.
    static bool Shown();

  protected:
    void OnCreated() override;
    void RegistEvent() override;
    void RemoveEvent() override;
};
