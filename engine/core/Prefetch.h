// Prefetch: a hint that memory will be read soon, for walks that hop between objects
// spread over the heap (renderers, their objects and transforms). No effect on results.
#pragma once

namespace engine {

inline void Prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

}  // namespace engine
