# Compiler warnings and sanitizers for every target of the project.
add_library(stoneridge_options INTERFACE)
target_compile_options(stoneridge_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual
  -Wno-missing-field-initializers
  # g++ 12 reports false -Wrestrict overlaps in std::string concatenation at -O2 and up.
  -Wno-restrict)
if(STONERIDGE_WERROR)
  target_compile_options(stoneridge_options INTERFACE -Werror)
endif()
if(STONERIDGE_SANITIZE)
  target_compile_options(stoneridge_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(stoneridge_options INTERFACE -fsanitize=address,undefined)
endif()
