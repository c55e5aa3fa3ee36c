// SR_ASSERT: the one way to state a programmer's error (a broken invariant, a call out of
// contract). It logs the condition, the message and the place, then traps in every build:
// carrying on past a broken invariant would corrupt state that is saved. Bad data from
// files, players or peers is never asserted: it is logged and the previous state kept.
#pragma once

#include <string_view>

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* condition, std::string_view message, const char* file, int line);
}

#define SR_ASSERT(condition, message)                                                  \
    do {                                                                               \
        if (!(condition)) [[unlikely]]                                                 \
            ::engine::detail::AssertFailed(#condition, (message), __FILE__, __LINE__); \
    } while (false)
