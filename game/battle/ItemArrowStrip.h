// ItemArrowStrip: an arrow strip lying on a link, sized by code in strip units along
// and across the link (the link sets it to its length x 81 by 42). It scales and places
// its own object so that the strip keeps its size in world units whatever the scale of
// the link it sits on: it must be a direct child of the link's root, and its mesh (on it
// or below it) a unit square on the ground plane (x across, z along).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/framework/MyBehaviour.h"

class ItemArrowStrip : public MyBehaviour {
  public:
    float m_PixelsPerUnit = 81.0f;  // strip units per world unit
    glm::vec2 m_Size{0.0f};         // (along, across) in strip units, as last set

    // Sets the size (along, across) in strip units.
    void SetSize(glm::vec2 size);
    // Places the strip's centre relative to the link's centre: x along the link (toward
    // the target), y up, z across, in world units.
    void SetStripPosition(glm::vec3 position);
    glm::vec3 stripPosition() const { return m_Position; }

  private:
    void Apply();
    // 0.02 up unless set, as the half strip is placed: Apply writes the place with every
    // size, and a strip at the link's own height lay inside the body, its chevrons hidden.
    glm::vec3 m_Position{0.0f, 0.02f, 0.0f};
};
