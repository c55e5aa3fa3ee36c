// TovinLevelData: the query record of a level's result on the backend: whose result (the
// player's user id) and of which level.
#pragma once

#include <string>

class TovinLevelData {
  public:
    TovinLevelData() = default;
    TovinLevelData(std::string user, int level) : userId(std::move(user)), levelId(level) {}

    std::string userId;
    int levelId = 0;
};
