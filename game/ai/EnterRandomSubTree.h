// 进入子行为树_随机: 进入子行为树 with the graph drawn by weight at each start, so a building
// varies its plans; entries of weight 0 or less are never drawn, and with none left the
// task succeeds at once.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/ai/EnterSubTree.h"

class RandomBehavior {
  public:
    std::string Description = "描述";  // a label for authors
    std::string BehaviorName;
    int weight = 10;
};

class 进入子行为树_随机 : public 进入子行为树 {
  public:
    std::vector<RandomBehavior> randomBehavior;
    std::string 随机查看_只读;  // the last pick, for the developer view

    int ToTalWeight = 0;
    std::map<int, std::string> m_dicPass;  // running weight total -> graph; keys grow with insertion

  protected:
    void OnAwake() override;
    void OnStart() override;
};
