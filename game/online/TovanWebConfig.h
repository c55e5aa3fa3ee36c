// TovanWebConfig: reads the remote value "IsRealName" when its scene starts, exposes it and
// keeps the last answer in the player's store ("TovanWebConfig_isRealName") for the next
// launch, which reports that value until its own answer arrives.
#pragma once

#include <string>

#include "engine/loop/Routine.h"
#include "game/framework/MyBehaviour.h"
#include "game/framework/MyDelegate.h"

class TovanWebConfig : public MyBehaviour {
  public:
    static constexpr const char* Config = "TovanWebConfig";
    static constexpr const char* kStoreKey = "TovanWebConfig_isRealName";

    static inline bool _isRealName = false;
    static inline bool _isRealNameTag = false;

    // The answer once it has arrived; before that the persisted one (true on a first launch).
    static bool isRealName();

    engine::Routine GetWebConfig(std::string id, MyDelegate::StringDelegate fun);
    void CallBackIsRealName(const std::string& str);

    static void ResetForTests() { _isRealName = _isRealNameTag = false; }

  protected:
    void OnStart() override;
};
