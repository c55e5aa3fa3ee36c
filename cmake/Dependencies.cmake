# Debian libraries the project builds on. scripts/install-deps.sh installs them.
# The web build links the same libraries built for the browser instead.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
# The table tooling reads workbooks' XML parts.
find_package(pugixml REQUIRED)
# libzip and cpp-httplib through pkg-config: libzip's CMake files need its command-line
# tools installed, and cpp-httplib's flags (-DCPPHTTPLIB_*) must match its shared library.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# stb_image: libstb.so carries the implementations, so nobody defines *_IMPLEMENTATION.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
if(STONERIDGE_TESTS)
  find_package(GTest REQUIRED)
endif()
if(STONERIDGE_BENCH)
  find_package(benchmark REQUIRED)
endif()
# Platform layer: window, GL context, input, audio, text.
find_package(SDL2 REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
