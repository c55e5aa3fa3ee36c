// STONERIDGE_CONSTINIT: `constinit` where the standard library allows it for the tables
// that must exist before any static that makes objects. The web build's libc++ (LLVM 14)
// has no constexpr std::vector yet; there the tables' zero start is the same bytes, which
// the optimiser folds into the data segment, so they still exist before any constructor.
#pragma once

#ifdef __EMSCRIPTEN__
#define STONERIDGE_CONSTINIT
#else
#define STONERIDGE_CONSTINIT constinit
#endif
