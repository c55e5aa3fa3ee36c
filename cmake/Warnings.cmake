# Compiler warnings and sanitizers for every target of the project.
add_library(stoneridge_options INTERFACE)
target_compile_options(stoneridge_options INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
  -Wno-missing-field-initializers
  # g++ only (clang, for the fuzz targets and the web build, knows neither): g++ 12 reports
  # false -Wrestrict overlaps in std::string concatenation at -O2 and up.
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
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
if(STONERIDGE_FUZZ)
  # Every library is instrumented for coverage and the sanitizers; only the fuzz targets
  # link libFuzzer's driver (-fsanitize=fuzzer), so the tools the build runs stay programs.
  # UBSan's "function" check is left out: clang 14 cannot place its prologue data in the
  # split functions of a coroutine once coverage is on ("Cannot represent a difference
  # across sections"); every other check of the group stays.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
