// SubTreeFlag: whether the sub-tree of one name is running. A building keeps one per
// sub-tree name its trees have entered; the enter task waits on it and the leave task
// inside the sub-tree clears it, which is how the two find each other.
#pragma once

#include <string>

class SubTreeFlag {
  public:
    std::string id;     // the sub-tree's name: "<parent tree>-><graph>"
    bool flag = false;  // true while that sub-tree runs
};
