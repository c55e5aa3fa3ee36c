// DevtoolsFixture: the shipped game headless (ShippedGameFixture registers the developer
// tools' components too), and a canvas to put interface templates under.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/battle/ShippedGameFixture.h"

namespace devtoolstest {

class DevtoolsFixture : public contenttest::ShippedGameFixture {
  protected:
    // A full-screen canvas of the reference width 1080.
    engine::Transform* MakeCanvas() {
        engine::GameObject* root = engine::GameObject::Create<engine::RectTransform>("Canvas");
        root->AddComponent<engine::Canvas>();
        return &root->transform();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Step(1.0f / 60.0f);
    }
};

}  // namespace devtoolstest
