// itemTips: the toast, a short message shown for two seconds on the tips layer (template
// "ItemTip"). The cosmetics say "金币不足" with it, and the advertising layer says through
// it that no video is ready (AdManager::Toast). Toasts may stand on screen together: a
// new one takes the toast place and pushes the ones still showing up.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/framework/MyBehaviour.h"

class itemTips : public MyBehaviour {
  public:
    static constexpr const char* kTemplate = "ItemTip";
    // Real seconds: a toast is read by the player, so it stays as long at double speed
    // and goes while the game is paused.
    static constexpr float kSeconds = 2.0f;
    static constexpr float kStackStep = 150.0f;  // reference units between stacked toasts

    engine::Ref<engine::Text> m_Des;

    // Shows `text` as a toast for `seconds` of real time; nothing (one log line) without
    // the tips layer or the template.
    static void Show(const std::string& text, float seconds = kSeconds);

  private:
    void Close();
};
