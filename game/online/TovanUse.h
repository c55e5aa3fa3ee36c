// TovanUse: the user record the launch sends first: the player's user id and the game name.
#pragma once

#include <string>

class TovanUse {
  public:
    // Both fields from the player's data and ConfigTovan.
    TovanUse();

    std::string id;
    std::string gameName;

    template <class W>
    void Fields(W& w) const {
        w("id", id);
        w("gameName", gameName);
    }
};
