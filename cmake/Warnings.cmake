# Compiler warnings and sanitizers for every target of the project.
add_library(stoneridge_options INTERFACE)
target_compile_options(stoneridge_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual
  -Wno-missing-field-initializers
  # g++ 12 reports false -Wrestrict overlaps in std::string concatenation at -O2 and up.
  -Wno-restrict
  # A multiply and an add are never fused into one instruction (on a machine with FMA the
  # optimiser would fuse them in some builds and not in others): every build plays a
  # replay to the same state (docs/replays.md).
  -ffp-contract=off)
if(STONERIDGE_WERROR)
  target_compile_options(stoneridge_options INTERFACE -Werror)
endif()
if(STONERIDGE_SANITIZE)
  target_compile_options(stoneridge_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(stoneridge_options INTERFACE -fsanitize=address,undefined)
endif()
