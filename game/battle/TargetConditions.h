// The rules the computer opponents pick buildings by: a colour filter over the city, a
// pick rule over a candidate list, and a rule for which own link to cut. Values and names
// are the ones the behaviour-tree graphs store; callers pass them as integers, so a value
// outside the list is possible and handled by each query.
#pragma once

// Which buildings of the city are candidates, seen from an asking team.
enum class BuildingColorCondition {
    不限 = 0,                     // every building
    同颜色 = 1,                   // the asking team's
    不同颜色 = 2,                 // any other team's, neutral included
    空颜色 = 3,                   // neutral
    玩家颜色 = 4,                 // the player's
    总体score最高的其他颜色 = 5,  // the other team with the highest total score
    总体score最低的其他颜色 = 6,  // the other team with the lowest total score
};

// Which one building of a candidate list to pick.
enum class BuildingCondition2 {
    不限 = 0,        // the first
    距离最近 = 1,    // nearest to the asking building
    距离最远 = 2,    // farthest
    score_Max = 3,   // the first at full score
    score_最低 = 4,  // lowest score
    被进攻最多 = 5,  // most attackers
    没有被进攻 = 6,  // the last one nobody attacks
};

// Which of the asking building's own links to cut.
enum class BreakCondition {
    同颜色Score_Max = 0,
    同颜色Score最高 = 1,
    同颜色Score最低 = 2,
    同颜色Score_Max且不可穿过 = 3,
    不同颜色被其他颜色进攻最多 = 4,
    不同颜色Score最高 = 5,
    不同颜色Score最低 = 6,
};
