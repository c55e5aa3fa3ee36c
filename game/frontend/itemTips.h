// itemTips: the toast, a short message on the tips layer. For now the text is logged.
#pragma once

#include <string>

#include "game/framework/MyBehaviour.h"

class itemTips : public MyBehaviour {
  public:
    static void Show(const std::string& text);
};
