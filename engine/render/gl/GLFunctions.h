// GL entry points of the GL backend, loaded at run time through the platform's loader so
// nothing links libGL directly. Backend-private: only files in render/gl include it.
#pragma once

#include "engine/render/gl/GLDialect.h"

// Keeps the GL entry points in one table, as pairs of pointer type and name, and turns that table
// into declarations of function pointers. The list takes another macro, X, and applies it to each
// pair, so any code needing something done per entry point can expand the same rows and cannot
// drift from the declarations. Load has to succeed, with a GL context current, before the backend
// makes its first call through these names. A // comment cannot go inside the list: the
// backslashes join its rows into one line, so the comment would swallow the rows after it.
#define STONERIDGE_GL_FUNCTIONS(X)                                                           \
    X(PFNGLGETSTRINGPROC, glGetString)                                                       \
    X(PFNGLGETERRORPROC, glGetError)                                                         \
    X(PFNGLVIEWPORTPROC, glViewport)                                                         \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                                     \
    X(PFNGLCLEARPROC, glClear)                                                               \
    X(PFNGLENABLEPROC, glEnable)                                                             \
    X(PFNGLDISABLEPROC, glDisable)                                                           \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                                       \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                                       \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                                       \
    X(PFNGLSCISSORPROC, glScissor)                                                           \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                                 \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                                 \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                               \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                   \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                         \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                               \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                                 \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                                     \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                   \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                                 \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                       \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                                 \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                               \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                     \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                     \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                                       \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                                       \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                                       \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                                                       \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                                         \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                           \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                           \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                                     \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                     \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                     \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                                     \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                               \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                               \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                           \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                   \
    X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)                                   \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)                               \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                                 \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                                   \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                                   \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                                     \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                               \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                             \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                               \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                                   \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                                     \
    X(PFNGLFINISHPROC, glFinish)                                                             \
    X(PFNGLFENCESYNCPROC, glFenceSync)                                                       \
    X(PFNGLCLIENTWAITSYNCPROC, glClientWaitSync)                                             \
    X(PFNGLDELETESYNCPROC, glDeleteSync)

namespace engine::gl {

// Turns one row into one declaration: X(PFNGLCLEARPROC, glClear) becomes "extern PFNGLCLEARPROC
// glClear;". The semicolon belongs here because the rows have no separator between them. The PFN
// type, from the header GLDialect.h picks, carries the signature and calling convention, so calls
// through the pointer are checked like calls to a plain function. Being extern, these lines
// reserve no storage: each pointer needs exactly one definition in a source file, or the program
// does not link.
#define STONERIDGE_GL_DECLARE(type, name) extern type name;
// The pointers land in engine::gl, so code in that namespace writes glClear(...) as usual and
// reaches the loaded pointer. A new row needs a function that both GL 3.3 core and GL ES 3.0 have:
// glPolygonMode, for example, has no type in the GLES3 header, so the web build would stop
// compiling. A row also makes the function a requirement, since Load reports a missing one by
// name. The helper macro must stay defined until this expansion and can go right after it, while
// the list itself stays defined for files that include this header.
STONERIDGE_GL_FUNCTIONS(STONERIDGE_GL_DECLARE)
#undef STONERIDGE_GL_DECLARE

// Loads every entry point; returns the name of the first missing one, or nullptr.
const char* Load(void* (*loader)(const char*));

// Debug builds log GL errors with the place they were noticed; release builds skip it.
void CheckErrors(const char* where);

}  // namespace engine::gl
