# ccache and precompiled headers. The scripts name ccache as the compiler launcher when it is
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

# STONERIDGE_PCH: precompiled headers for the game and the tests (on by default).
option(STONERIDGE_PCH "Precompile the heavy headers of the game and the tests" ON)
