# ccache, precompiled headers and unity builds. The scripts name ccache as the compiler launcher when it is
# installed (CMAKE_<LANG>_COMPILER_LAUNCHER); a file compiled against a precompiled header is
# cached only when ccache is told that the header's macros and time stamps may differ, so
# a ccache launcher gets that setting here, for every target.
foreach(lang C CXX)
  set(launcher "${CMAKE_${lang}_COMPILER_LAUNCHER}")
  if(launcher MATCHES "(^|/)ccache$")
    set(CMAKE_${lang}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${launcher})
  endif()
endforeach()

# Precompiled headers (the game, the tests) and unity builds (the game, the tests), on by
# default in the development build, the one built and tested most often. The optimised
# builds keep one file per compile: there GCC 12's string warnings (-Wstringop-overflow)
# fire falsely on standard-library code inlined in the larger compiles.
set(stoneridge_batching_default OFF)
if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT STONERIDGE_SANITIZE)
  set(stoneridge_batching_default ON)
endif()
option(STONERIDGE_PCH "Precompile the heavy headers of the game and the tests" ${stoneridge_batching_default})
option(STONERIDGE_UNITY_TESTS "Compile the test programs' files in batches (unity builds)"
  ${stoneridge_batching_default})
option(STONERIDGE_UNITY_GAME "Compile each game library's files in batches (unity builds)"
  ${stoneridge_batching_default})
option(STONERIDGE_UNITY_ENGINE "Compile each engine and tool library's files in batches (unity builds)"
  ${stoneridge_batching_default})
