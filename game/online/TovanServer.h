// TovanServer: reads the remote value "IsRealName" when its scene starts and exposes it;
// true until an answer arrives.
#pragma once

#include <string>

#include "engine/loop/Routine.h"
#include "game/framework/MyBehaviour.h"
#include "game/framework/MyDelegate.h"

class TovanServer : public MyBehaviour {
  public:
    static inline bool _isRealName = false;
    static inline bool _isRealNameTag = false;  // an answer has arrived

    static bool isRealName() { return _isRealNameTag ? _isRealName : true; }

    // Fetches the value named `id` (retrying after a backoff) and calls `fun` with its text.
    engine::Routine GetWebConfig(std::string id, MyDelegate::StringDelegate fun);
    // "1" is true; any other text, the empty one included, false.
    void CallBackIsRealName(const std::string& str);

    static void ResetForTests() { _isRealName = _isRealNameTag = false; }

  protected:
    void OnStart() override;
};
