// Storage and loading of the GL entry points.
#include "engine/render/gl/GLFunctions.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::gl {

// Defines the GL pointers as null, fills them by name through the loader and reports pending GL
// errors. Load must succeed before anything else here is called.
#define STONERIDGE_GL_DEFINE(type, name) type name = nullptr;
STONERIDGE_GL_FUNCTIONS(STONERIDGE_GL_DEFINE)
#undef STONERIDGE_GL_DEFINE

const char* Load(void* (*loader)(const char*)) {
// The return leaves Load itself, so entries after the missing one are not assigned.
#define STONERIDGE_GL_LOAD(type, name)                                   \
    name = reinterpret_cast<type>(loader(#name));                        \
    if (!name) return #name;
    STONERIDGE_GL_FUNCTIONS(STONERIDGE_GL_LOAD)
#undef STONERIDGE_GL_LOAD
    return nullptr;
}

void CheckErrors(const char* where) {
#ifndef NDEBUG
    // Each glGetError call clears one flag; the limit ends the loop if errors never stop.
    for (int i = 0; i < 8; ++i) {
        const GLenum e = glGetError();
        if (e == GL_NO_ERROR) return;
        Log::Error("GL error 0x" + [](unsigned v) {
            char b[16];
            std::snprintf(b, sizeof b, "%04X", v);
            return std::string(b);
        }(e) + " at " + where);
    }
#else
    (void)where;
#endif
}

}  // namespace engine::gl
