// CompareType: the operator of a float comparison stored in behaviour-tree graphs
// (CommonFunction::HehaviorTreeCompare).
#pragma once

enum class CompareType {
    Greater = 0,
    Less = 1,
    Equal = 2,
    GreaterEqual = 3,
    LessEqual = 4,
    NotEqual = 5,
};
