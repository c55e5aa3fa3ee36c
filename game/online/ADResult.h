// ADResult: what a watch request of the advertising wrapper reports to its caller, and
// VoidDelegateAd, the caller's (receiver, method) callback that receives it.
#pragma once

#include "engine/core/Delegate.h"

enum class ADResult { Succeed = 0, Fail = 1, Unable = 2 };

using VoidDelegateAd = engine::Delegate<ADResult>;
