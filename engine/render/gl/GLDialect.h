// What differs between the desktop's OpenGL 3.3 core and the browser's WebGL2 (GL ES 3.0),
// kept in this one place: the API header, the shaders' first lines and whether a frame may
// wait on a fence. The shaders are written once, for 3.3 core, in the subset that GL ES 3.0
// shares; ShaderSource swaps their version line for the one the context speaks.
// Backend-private: only files in render/gl include it.
#pragma once

#include <string>
#include <string_view>

#ifdef __EMSCRIPTEN__
// The entry points are loaded through the platform's loader on the web too, so the
// header declares no prototypes of its own (they would clash with the loaded pointers).
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

namespace engine::gl {

#ifdef __EMSCRIPTEN__
inline constexpr std::string_view kShaderHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
// WebGL allows no client wait with a time-out: the browser hands frames on by itself.
inline constexpr bool kWaitsOnFences = false;
#else
inline constexpr std::string_view kShaderHeader = "#version 330 core\n";
inline constexpr bool kWaitsOnFences = true;
#endif

// The shader text with its first line (its "#version" line) replaced by kShaderHeader.
inline std::string ShaderSource(std::string_view written) {
    const std::size_t firstLine = written.find('\n');
    std::string out(kShaderHeader);
    if (written.rfind("#version", 0) == 0)
        out.append(written.substr(firstLine == std::string_view::npos ? written.size() : firstLine + 1));
    else
        out.append(written);
    return out;
}

}  // namespace engine::gl
