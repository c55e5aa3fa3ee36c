// DemoScene: the engine's own test scene, shown by stoneridge_demo for the end-to-end
// tests of the platform layer: coloured boxes with hit areas (one right behind another,
// one under the interface panel), a panel with the label "关卡12" and a button. Touches and clicks are counted and published to the
// automation `state` under "demo", which the end-to-end tests read.
#pragma once

namespace demo {

// Builds the scene in the active scene and registers the "demo" state provider.
void BuildDemoScene();

}  // namespace demo
