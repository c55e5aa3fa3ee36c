// 进入子行为树: runs a graph as a separate tree below the current one and waits until that
// sub-tree leaves (离开子行为树). The sub-tree is named "<this tree>-><graph>", made once
// per building and name and restarted on later entries; with 是否暂停当前行为树 the
// current tree pauses inside this task until the sub-tree resumes it, otherwise it keeps
// ticking (and an interrupt of this task stops the sub-tree it made).
#pragma once

#include <memory>
#include <string>

#include "engine/bt/SharedVariable.h"
#include "game/ai/MyAction.h"

class 进入子行为树 : public MyAction {
  public:
    std::string 行为树名称;
    bool 是否暂停当前行为树 = false;

    // Internal state (not serialized).
    std::shared_ptr<engine::bt::SharedVariable> PauseWhenDisabled;
    engine::Ref<engine::bt::BehaviorTree> Addtree;
    SubTreeFlag* Running = nullptr;
    std::string BehaviorName;

  protected:
    void OnAwake() override;
    void OnStart() override { Enter(行为树名称); }
    engine::bt::TaskStatus OnUpdate() override;
    void OnEnd() override;
    std::string Describe() const override;
    // Steps of the start hook for the graph of that name.
    void Enter(const std::string& graphName);
    // The graph runs in `parent` or in a tree above it (one log line per tree and graph).
    static bool EntersItself(const engine::bt::BehaviorTree& parent, const std::string& graphName);
};
