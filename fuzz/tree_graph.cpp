// Fuzz target: a behaviour-tree graph, read and checked as a tree compiles its graph
// (the game's tasks registered, sub-trees found through the game's loader), and when it
// is accepted, run for a few ticks on an object of its own.
#include <cstddef>
#include <cstdint>

#include "FuzzGame.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/bt/TreeGraphs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/loop/Application.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Application& app = fuzz::FuzzGame::Boot();
    const auto graph = engine::bt::TreeGraphs::FromText("TreeGraph/Fuzz", fuzz::FuzzGame::Text(data, size));
    if (!graph) return 0;
    const auto compiled = engine::bt::TreeGraphs::Compile(*graph);
    if (!compiled->ok()) return 0;
    engine::GameObject* object = engine::GameObject::Create("FuzzTree");
    auto* tree = object->AddComponent<engine::bt::BehaviorTree>();
    tree->SetGraph(*graph);
    tree->EnableTree();
    for (int i = 0; i < 4 && tree->running(); ++i) tree->Tick();
    app.scene().DestroyImmediate(object);
    return 0;
}
