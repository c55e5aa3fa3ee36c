# The web build's libraries, in place of the Debian ones cmake/Dependencies.cmake finds:
# built with Emscripten by scripts/web/build-libs.sh into a cache, which writes the file
# naming them (STONERIDGE_WEB_DEPS). Each becomes the imported target of the desktop's name,
# so the engine's and the game's CMake files link the same names on both platforms.
# fontconfig and curl have no browser build: the engine's web sources stand in for them.
if(NOT STONERIDGE_WEB_DEPS OR NOT EXISTS "${STONERIDGE_WEB_DEPS}")
  message(FATAL_ERROR "the web libraries are not built (${STONERIDGE_WEB_DEPS}); run scripts/web/build-libs.sh")
endif()
include("${STONERIDGE_WEB_DEPS}")

function(stoneridge_web_library target)
  cmake_parse_arguments(arg "" "" "LIBS;INCLUDES;LINK" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  if(arg_INCLUDES)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}")
  endif()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${arg_LIBS};${arg_LINK}")
endfunction()

find_package(Threads REQUIRED)
stoneridge_web_library(glm::glm INCLUDES ${STONERIDGE_WEB_INCLUDE})
stoneridge_web_library(nlohmann_json::nlohmann_json INCLUDES ${STONERIDGE_WEB_INCLUDE})
stoneridge_web_library(PkgConfig::STB INCLUDES ${STONERIDGE_WEB_INCLUDE} ${STONERIDGE_WEB_INCLUDE}/stb
  LIBS ${STONERIDGE_WEB_STB})
stoneridge_web_library(ZLIB::ZLIB INCLUDES ${STONERIDGE_WEB_ZLIB}/include LIBS ${STONERIDGE_WEB_ZLIB}/lib/libz.a)
stoneridge_web_library(OpenSSL::Crypto INCLUDES ${STONERIDGE_WEB_OPENSSL}/include
  LIBS ${STONERIDGE_WEB_OPENSSL}/lib/libcrypto.a)
stoneridge_web_library(SQLite::SQLite3 INCLUDES ${STONERIDGE_WEB_SQLITE}/include
  LIBS ${STONERIDGE_WEB_SQLITE}/lib/libsqlite3.a)
stoneridge_web_library(PkgConfig::LIBZIP INCLUDES ${STONERIDGE_WEB_LIBZIP}/include
  LIBS ${STONERIDGE_WEB_LIBZIP}/lib/libzip.a ZLIB::ZLIB)
stoneridge_web_library(SDL2::SDL2 INCLUDES ${STONERIDGE_WEB_SDL2}/include/SDL2
  LIBS ${STONERIDGE_WEB_SDL2}/lib/libSDL2.a)
stoneridge_web_library(SDL2_mixer::SDL2_mixer INCLUDES ${STONERIDGE_WEB_SDL2_MIXER}/include/SDL2
  LIBS ${STONERIDGE_WEB_SDL2_MIXER}/lib/libSDL2_mixer.a SDL2::SDL2)
stoneridge_web_library(Freetype::Freetype INCLUDES ${STONERIDGE_WEB_FREETYPE}/include/freetype2
  LIBS ${STONERIDGE_WEB_FREETYPE}/lib/libfreetype.a ZLIB::ZLIB)
stoneridge_web_library(PkgConfig::IMGUI INCLUDES ${STONERIDGE_WEB_IMGUI}/include/imgui
  LIBS ${STONERIDGE_WEB_IMGUI}/lib/libimgui.a)
stoneridge_web_library(Fontconfig::Fontconfig)
stoneridge_web_library(CURL::libcurl)

# clang does not know a few of the warning names written for g++.
target_compile_options(stoneridge_options INTERFACE -Wno-unknown-warning-option)
# The engine and the game catch exceptions (the JSON reader's, the file system's); the
# browser build throws and catches them as the desktop does.
string(APPEND CMAKE_CXX_FLAGS " -fexceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS " -fexceptions")
# What the web toolchain's C++ library lacks of C++20, under the standard's header names.
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web-compat)
