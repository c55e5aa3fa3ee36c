// EffectLine: the cutting trail. A touch on the ground (when cutting is allowed) makes
// one from the template "EffectLine" under the Effect layer; it follows the finger on the
// ground, and each frame the segment the finger swept since the previous frame is tested
// against every outgoing link of the player's buildings, so a fast swipe skips none.
// A crossed link is removed. The trail goes when the finger lifts (or the level state is
// cleared). It draws the last part of the finger's path as a fading ribbon.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/MyBehaviour.h"

class EffectLine : public MyBehaviour {
  public:
    static inline engine::Ref<engine::GameObject> go;  // the current trail, at most one
    bool isInitPos = false;  // false on the trail's first frame, true afterwards

    // --- how the trail looks (template fields) -------------------------------------------
    std::shared_ptr<engine::Material> m_Core;  // the ribbon's bright middle
    std::shared_ptr<engine::Material> m_Edge;  // its darker rim, drawn under it
    float m_Width = 0.28f;                     // across the core, world units
    float m_EdgeWidth = 0.44f;                 // across the rim
    float m_Life = 0.35f;                      // seconds a swept segment stays drawn
    float m_Height = 0.07f;                    // above the ground, over the links
    int m_Segments = 32;                       // segments drawn at most

    // Makes the trail (replacing one still there) and stores it in `go`; none when the
    // template is missing.
    static EffectLine* Create();
    // Destroys the trail's object when there is one.
    static void Static_Destory();

    // Links cut by this trail so far (tests, automation).
    int cuts() const { return m_cuts; }

  protected:
    void Update() override;

  private:
    struct Segment {
        engine::Ref<engine::MeshRenderer> core, edge;
        glm::vec3 a{0.0f}, b{0.0f};
        float born = -1.0f;  // unscaled time it was swept; < 0 unused
    };
    // Removes every outgoing link of a player's building that the swept segment crosses.
    void Cut(glm::vec3 prev, glm::vec3 p);
    void MakeSegments();
    void AddSegment(glm::vec3 a, glm::vec3 b);
    void DrawSegments();

    std::vector<Segment> m_drawn;
    std::size_t m_next = 0;
    int m_cuts = 0;
};
