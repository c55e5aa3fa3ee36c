// NullRenderer: the headless backend. It draws nothing and has no pixels to read.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
public:
    void Render(Scene&, int, int) override { stats_ = {}; }
    bool ReadPixels(Image8&) override { return false; }
    std::string description() const override { return "null renderer"; }
};

}  // namespace engine
