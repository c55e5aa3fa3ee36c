// itemTips: the toast, logged for now.
#include "game/frontend/itemTips.h"

#include "engine/core/Log.h"

void itemTips::Show(const std::string& text) { engine::Log::Info("toast: " + text); }
