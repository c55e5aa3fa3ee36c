// LoopPoolTestInfo: the data of one row of the scroll list's developer scene.
#pragma once

#include <string>

class LoopPoolTestInfo {
  public:
    std::string des;
};
