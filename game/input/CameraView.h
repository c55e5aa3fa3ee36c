// CameraView: the one camera's views and the glides between them. It rests in the main
// menu view, the battle view (by level and map, its field of view widened on screens
// taller than 16:9) or the dress-up view, and on each view event glides from wherever it
// is to the view over 60 frames (50 for the dress-up view), blending world position,
// local Euler angles (as plain numbers: 350 to 10 turns through 340 degrees) and the
// field of view together. A request during a glide restarts it from where the camera is,
// within the frames the running glide has left.
#pragma once

#include <any>
#include <glm/vec3.hpp>

#include "game/framework/MyBehaviour.h"
#include "game/battle/BattleEvents.h"

class CameraView : public MyBehaviour {
  public:
    static constexpr const char* EventGroup = "CameraViewEventGroup";
    static constexpr const char* EventMainView = BattleEvents::CameraViewEventMainView;
    static constexpr const char* EventGameView = "CameraViewEventGameView";
    static constexpr const char* EventReloadView = "CameraViewEventReloadView";
    static constexpr int kGlideFrames = 60;        // main and battle views
    static constexpr int kReloadGlideFrames = 50;  // dress-up view

    enum class View { None, Main, Game, Reload };

    // --- the views (template fields): world position, local Euler angles, field of view
    glm::vec3 m_mainPos{0.0f}, m_mainRot{0.0f};
    float m_mainView = 60.0f;
    glm::vec3 m_GamePos{0.0f}, m_GameRot{0.0f};  // battle, default map
    float m_GameView = 60.0f;
    glm::vec3 m_GamePos2{0.0f}, m_GameRot2{0.0f};  // battle, default map, ConfigOther.m_Camera2
    float m_GameView2 = 60.0f;
    glm::vec3 m_ReloadPos{0.0f}, m_ReloadRot{0.0f};  // dress-up
    float m_ReloadView = 60.0f;
    glm::vec3 m_MapGamePos{0.0f}, m_MapGameRot{0.0f};  // battle, any other map
    float m_MapGameView = 60.0f;
    glm::vec3 m_MapGamePos2{0.0f}, m_MapGameRot2{0.0f};  // battle, other map, m_Camera2
    float m_MapGameView2 = 60.0f;

    // --- the glide -------------------------------------------------------------------
    glm::vec3 m_startPos{0.0f}, m_startRot{0.0f};
    float m_startView = 0.0f;
    glm::vec3 m_targetPos{0.0f}, m_targetRot{0.0f};
    float m_targetView = 0.0f;
    float m_progress = 0.02f;
    float detal = 0.0f;  // progress added per frame

    // The field of view for tall screens: `value` below 16:9 (Data.screenHegiht < 1),
    // otherwise 16 degrees more per unit of aspect above it.
    static float ChangeView(float value);
    // One frame of the glide.
    void StartMove();

    void OnEventMainView(const std::any& obj);
    void OnEventGameView(const std::any& obj);
    void OnEventReloadView(const std::any& obj);

    // The view last asked for, and whether a glide is under way.
    View view() const { return m_view; }
    bool isGliding() const;
    // The battle view's settings for the level being played and the chosen map.
    void GameViewSet(glm::vec3& pos, glm::vec3& rot, float& fieldOfView) const;

  protected:
    void RegistEvent() override;
    void RemoveEvent() override;
    // A window resized while the camera rests in the battle view keeps the city framed:
    // the screen facts are renewed and the field of view follows at once.
    void LateUpdate() override;

  private:
    void Glide(glm::vec3 pos, glm::vec3 rot, float fieldOfView, int frames, float perFrame,
               View view);

    View m_view = View::None;
    int m_screenWidth = 0, m_screenHeight = 0;
};
