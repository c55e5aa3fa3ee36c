// ChooseOption: keeps the render queue of its renderer's material at a value, from its
// first frame on. The renderer gets a material of its own first (a copy), so other
// renderers sharing the material keep theirs.
#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "game/framework/MyBehaviour.h"

class ChooseOption : public MyBehaviour {
  public:
    int renderQueue = 0;

  protected:
    void Update() override;

  private:
    std::shared_ptr<engine::Material> m_own;
};
