// GL backend. Index:
//   [shaders]    mesh and interface programs
//   [resources]  mesh and texture uploads keyed by id, re-uploaded on version change
//   [frame]      cameras by depth, then the overlay passes (interface, developer overlay)
#include "engine/render/gl/GLRenderer.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GLFunctions.h"

namespace engine {
using namespace gl;

// ---------------------------------------------------------------- [shaders]
namespace {

// Each instance carries the top three rows of its world matrix, so a world coordinate is one dot
// product with the position extended by w = 1; a row's fourth component is the translation. With
// iRow0 = (2, 0, 0, 5) and a position x of 3, the world x is 2*3 + 5 = 11. Locations 2 to 6 must
// match the attribute indices that Upload and DrawList set.
const char* kMeshVS = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iParams;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
out vec4 vParams;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vWorld = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    vUV = aUV;
    vColor = iColor;
    vParams = iParams;
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

// Face normals from derivatives of the world position: every triangle gets exactly one
// shade, whatever the mesh's vertex sharing or the object's scale.
const char* kMeshFS = R"(#version 330 core
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
in vec4 vParams;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uUseTexture;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, uCameraPos - vWorld) < 0.0) n = -n;
    vec4 base = vColor;
    if (uUseTexture != 0) base *= texture(uTexture, vUV);
    vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0);
    vec3 rgb = vParams.x > 0.5 ? base.rgb : base.rgb * light;
    if (vParams.y > 0.5) rgb = vec3(dot(rgb, vec3(0.299, 0.587, 0.114)));
    fragColor = vec4(rgb, base.a);
}
)";

// Positions are in pixels of the frame with the origin at the bottom left, the same direction
// glScissor uses. On an 800x600 screen, (0, 0) maps to (-1, -1) and (400, 150) maps to (0, -0.5).
const char* kUiVS = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With uAlphaMask set, only the texture's red channel counts, as coverage that scales the vertex
// alpha. That suits R8 textures, which sample as (r, 0, 0, 1) and would tint the colour red if
// multiplied in directly.
const char* kUiFS = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaMask;
uniform int uGrayscale;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUV);
    vec4 c = uAlphaMask != 0 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
    if (uGrayscale != 0) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    fragColor = c;
}
)";

Expected<unsigned> Compile(GLenum type, const char* written) {
    // The string must stay alive until glShaderSource has run, because source points into it; GL
    // keeps its own copy after that. The null length array means the text is read up to its
    // terminator.
    const std::string text = gl::ShaderSource(written);
    const char* source = text.c_str();
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log is cut to fit 2048 bytes, terminator included. It has to be fetched before the
        // shader is deleted.
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        return Fail(std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader compile failed: " + log);
    }
    return s;
}

// Returns a program the caller owns. On each failure path the objects made so far are deleted
// first, so an error leaves no shader or program behind.
Expected<unsigned> Link(const char* vs, const char* fs) {
    const Expected<unsigned> v = Compile(GL_VERTEX_SHADER, vs);
    if (!v) return Fail(v.error());
    const Expected<unsigned> f = Compile(GL_FRAGMENT_SHADER, fs);
    if (!f) {
        glDeleteShader(*v);
        return Fail(f.error());
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, *v);
    glAttachShader(p, *f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it when the program goes. Doing it here,
    // before the status check, covers both success and failure.
    glDeleteShader(*v);
    glDeleteShader(*f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        glDeleteProgram(p);
        return Fail(std::string("shader link failed: ") + log);
    }
    return p;
}

}  // namespace

Expected<std::unique_ptr<Renderer>> Renderer::CreateGL(ProcLoader loader) {
    Expected<std::unique_ptr<GLRenderer>> r = GLRenderer::Create(loader);
    if (!r) return Fail(r.error());
    return std::unique_ptr<Renderer>(std::move(*r));
}

Expected<std::unique_ptr<GLRenderer>> GLRenderer::Create(ProcLoader loader) {
    // The entry points must be loaded before anything else, since every later call here, the
    // destructor's included, goes through them. Load returns null on success, otherwise the name
    // that goes into the error.
    if (const char* missing = gl::Load(loader)) return Fail(std::string("GL function missing: ") + missing);
    std::unique_ptr<GLRenderer> r(new GLRenderer());
    // If Init fails, r is destroyed on return and its destructor frees whatever was already
    // created. Names still at 0 are harmless there, because GL ignores 0 in its delete calls.
    if (Expected<void> ok = r->Init(); !ok) return Fail(ok.error());
    return r;
}

Expected<void> GLRenderer::Init() {
    // glGetString may return null, and building a std::string from null is undefined, hence the
    // "?" fallback.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    description_ = std::string("GL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?");
    const Expected<unsigned> mesh = Link(kMeshVS, kMeshFS);
    if (!mesh) return Fail("mesh program: " + mesh.error());
    // Stored before the second program is linked, so that the destructor can free it if that link
    // fails.
    meshProgram_ = *mesh;
    const Expected<unsigned> ui = Link(kUiVS, kUiFS);
    if (!ui) return Fail("interface program: " + ui.error());
    uiProgram_ = *ui;
    // A uniform that the linker dropped gets location -1, which the glUniform calls silently
    // ignore, so the locations need no check.
    meshU_.viewProj = glGetUniformLocation(meshProgram_, "uViewProj");
    meshU_.cameraPos = glGetUniformLocation(meshProgram_, "uCameraPos");
    meshU_.sunDir = glGetUniformLocation(meshProgram_, "uSunDir");
    meshU_.sunColor = glGetUniformLocation(meshProgram_, "uSunColor");
    meshU_.ambient = glGetUniformLocation(meshProgram_, "uAmbient");
    meshU_.useTexture = glGetUniformLocation(meshProgram_, "uUseTexture");
    meshU_.texture = glGetUniformLocation(meshProgram_, "uTexture");
    uiU_.screen = glGetUniformLocation(uiProgram_, "uScreen");
    uiU_.texture = glGetUniformLocation(uiProgram_, "uTexture");
    uiU_.alphaMask = glGetUniformLocation(uiProgram_, "uAlphaMask");
    uiU_.grayscale = glGetUniformLocation(uiProgram_, "uGrayscale");
    glGenBuffers(kInstanceRing, instanceBuffers_);
    instanceBuffer_ = instanceBuffers_[0];
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiIbo_);
    // The vertex array records the attribute layout and the element buffer binding, so both are
    // set while it is bound. DrawUI later only binds uiVao_ and refills the buffers.
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(2);
    // Colours are four bytes, normalised on the way to the shader: 255 arrives as 1.0 and 51 as
    // 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, color)));
    glBindVertexArray(0);
    CheckErrors("renderer set-up");
    return {};
}

// The GL context that created these objects must still be current when the renderer is destroyed.
GLRenderer::~GLRenderer() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
    glDeleteBuffers(kInstanceRing, instanceBuffers_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteBuffers(1, &uiIbo_);
    glDeleteProgram(meshProgram_);
    glDeleteProgram(uiProgram_);
    if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
}

// ---------------------------------------------------------------- [resources]
GLRenderer::GpuMesh* GLRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
    // A first lookup inserts an empty entry, and vao == 0 marks it as not yet created. The
    // returned pointer survives later insertions, since unordered_map does not move its elements;
    // only Purge, which runs after drawing, invalidates it. The mesh must not be null.
    GpuMesh& g = meshes_[mesh->id()];
    if (g.vao && g.version == mesh->version()) return &g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // Held weakly, so the cache does not keep a mesh alive; Purge uses the expired owner to find
    // what to free.
    g.owner = mesh;
    g.version = mesh->version();
    // Faces take their normal from screen-space derivatives, so vertices with the same
    // position and UV can be shared: far fewer vertices to shade than the flat lists.
    std::vector<float> data;
    std::vector<std::uint32_t> indices;
    // Maps the raw bytes of a position and UV to the vertex already emitted for them. A quad given
    // as six separate vertices with four distinct corners becomes four vertices and six indices.
    std::unordered_map<std::string, std::uint32_t> seen;
    indices.reserve(mesh->triangles.size());
    for (std::uint32_t i : mesh->triangles) {
        // An index past the vertex list is dropped, so nothing is read out of bounds. A missing
        // UV, by contrast, becomes (0, 0).
        if (i >= mesh->vertices.size()) continue;
        const glm::vec3& p = mesh->vertices[i];
        const glm::vec2 uv = i < mesh->uv.size() ? mesh->uv[i] : glm::vec2(0.0f);
        const float v[5] = {p.x, p.y, p.z, uv.x, uv.y};
        const std::string key(reinterpret_cast<const char*>(v), sizeof v);
        // The candidate index is the number of vertices so far, at five floats each: with 10
        // floats stored, the next new vertex is number 2. If the key is already known, emplace
        // changes nothing and returns the earlier index.
        auto [it, fresh] = seen.emplace(key, static_cast<std::uint32_t>(data.size() / 5));
        if (fresh) data.insert(data.end(), v, v + 5);
        indices.push_back(it->second);
    }
    g.vertexCount = static_cast<int>(indices.size());
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    // Attribute pointers capture the buffer bound to GL_ARRAY_BUFFER at the time of the call, so
    // binding the instance buffer here leaves the position and UV pointers on g.vbo. DrawList sets
    // these pointers again for each batch; the enables and divisors set here persist in the vertex
    // array.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (int i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(2 + i);
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                              reinterpret_cast<void*>(i * sizeof(glm::vec4)));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(2 + i, 1);
    }
    glBindVertexArray(0);
    return &g;
}

unsigned GLRenderer::Upload(const std::shared_ptr<Texture>& texture) {
    // A null texture falls back to Texture::White(), so callers can pass null and still get a name
    // to bind.
    const std::shared_ptr<Texture>& t = texture ? texture : Texture::White();
    GpuTexture& g = textures_[t->id()];
    // On a cache hit the texture is not bound, so callers must bind the returned name themselves.
    // On a miss the upload binds to the active texture unit.
    if (g.name && g.version == t->version()) return g.name;
    if (!g.name) glGenTextures(1, &g.name);
    g.owner = t;
    g.version = t->version();
    glBindTexture(GL_TEXTURE_2D, g.name);
    // Rows are tightly packed. With GL's default alignment of 4, an R8 image 5 pixels wide would
    // be read as if each row took 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool r8 = t->format() == TextureFormat::R8;
    glTexImage2D(GL_TEXTURE_2D, 0, r8 ? GL_R8 : GL_RGBA8, t->width(), t->height(), 0, r8 ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, t->data());
    // Called only after glTexImage2D has read the pixels from data().
    t->Uploaded();
    // No mipmaps are uploaded, and GL's default minification filter expects them. Without a plain
    // filter here the texture would be incomplete and would not sample properly.
    const GLint filter = t->filterLinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return g.name;
}

// Frees the GPU copies of meshes and textures whose owners are gone. erase returns the next
// iterator, so the loop advances by itself only when it keeps an entry.
void GLRenderer::Purge() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------- [frame]
void GLRenderer::Render(Scene& scene, int width, int height) {
    stats_ = {};
    // The engine's stretches are timed one by one; everything else here is submission.
    const std::int64_t renderStart = cpuTiming_ ? ThreadCpuNs() : 0;
    // Adds with += because several cameras share one counter. With timing off the work still runs,
    // just without clock reads.
    const auto timed = [this](std::int64_t& into, auto&& engineWork) {
        if (!cpuTiming_) return engineWork();
        const std::int64_t start = ThreadCpuNs();
        engineWork();
        into += ThreadCpuNs() - start;
    };
    // A frame narrower than its window: the bars beside it are black, and the cameras'
    // clears stay inside the frame (a clear obeys the scissor, not the viewport).
    const bool inset = windowWidth_ > width || windowHeight_ > height;
    width_ = inset ? windowWidth_ : width;
    height_ = inset ? windowHeight_ : height;
    // Clears obey both the scissor and the depth mask, so state left by earlier drawing must be
    // reset before the first clear.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (inset) {
        glViewport(0, 0, width_, height_);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(originX_, 0, width, height);
    }
    uiOriginX_ = inset ? originX_ : 0;
    glViewport(uiOriginX_, 0, width, height);
    std::vector<Camera*> cameras;
    for (Camera* c : Camera::All())
        if (&c->gameObject().scene() == &scene) cameras.push_back(c);
    // Lower depth draws first, and later cameras draw over it. The sort is stable, so cameras of
    // equal depth keep their order in Camera::All().
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // If no camera exists, or the first one does not clear colour, the previous contents would
    // show through, so the frame starts black.
    if (cameras.empty() || !cameras.front()->clearColor) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* camera : cameras) {
        // list_ is rebuilt for each camera, so it must be drawn before the next one is built.
        timed(stats_.listCpuNs, [&] { list_.Build(scene, *camera, width, height); });
        DrawList(list_);
    }
    // All passes append to the same list in registration order, so a later pass lands on top of an
    // earlier one.
    timed(stats_.overlayCpuNs, [&] {
        ui_.Clear();
        for (const OverlayPass& pass : overlayPasses_) pass(scene, width, height, ui_);
    });
    DrawUI(ui_, width, height);
    // A dead mesh or texture can hold its GPU memory for up to 300 frames, about five seconds at
    // 60 frames per second.
    if (++frames_ % 300 == 0) Purge();
    FenceFrame();
    CheckErrors("frame");
    // Submission is what remains: 5 ms in total with 2 ms of list building and 1 ms of overlays
    // leaves 2 ms. This is thread CPU time, so time spent blocked does not count.
    if (cpuTiming_) stats_.submitCpuNs = ThreadCpuNs() - renderStart - stats_.listCpuNs - stats_.overlayCpuNs;
}

void GLRenderer::FenceFrame() {
    if (!gl::kWaitsOnFences) return;
    // A frame that takes longer than this is a hung driver; the loop goes on regardless.
    constexpr GLuint64 kFrameWaitNs = 10'000'000'000ull;
    // One frame may be in flight while the next is built; the wait also flushes, which is
    // what hands the frame to a driver that has no swap to do it.
    if (frameFence_) {
        const auto previous = static_cast<GLsync>(frameFence_);
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNs);
        // The old fence is deleted whether the wait succeeded or timed out, as its slot is about
        // to be overwritten.
        glDeleteSync(previous);
    }
    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GLRenderer::DrawList(const RenderList& list) {
    if (list.clear) {
        glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Depth is cleared even when colour is kept, so this camera's meshes are not hidden by
        // those of the camera before it.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (list.batches.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides of a triangle are drawn; the fragment shader flips the normal towards the camera,
    // so back faces are lit too.
    glDisable(GL_CULL_FACE);
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(meshU_.viewProj, 1, GL_FALSE, &list.viewProjection[0][0]);
    glUniform3f(meshU_.cameraPos, list.cameraPosition.x, list.cameraPosition.y, list.cameraPosition.z);
    // The shader's light term needs a unit vector, so the direction must not have zero length.
    const glm::vec3 sun = glm::normalize(list.sunDirection);
    glUniform3f(meshU_.sunDir, sun.x, sun.y, sun.z);
    glUniform3f(meshU_.sunColor, list.sunColor.r, list.sunColor.g, list.sunColor.b);
    glUniform3f(meshU_.ambient, list.ambient.r, list.ambient.g, list.ambient.b);
    glUniform1i(meshU_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    // One upload of every instance of the frame; batches index into it.
    instanceSlot_ = (instanceSlot_ + 1) % kInstanceRing;
    instanceBuffer_ = instanceBuffers_[instanceSlot_];
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = list.instances.size() * sizeof(DrawInstance);
    std::size_t& capacity = instanceCapacity_[instanceSlot_];
    if (bytes > capacity) {
        // Doubling keeps reallocations rare. From an empty slot, 1,000 bytes allocate 65,536; a
        // later need of 70,000 gives max(70000, 131072, 65536) = 131,072. The null data pointer
        // only reserves storage, which glBufferSubData then fills.
        capacity = std::max<std::size_t>({bytes, capacity * 2, 64 * 1024});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.instances.data());
    bool blending = false;
    for (const DrawBatch& b : list.batches) {
        // Must come before the vertex array is bound, because an upload leaves no vertex array
        // bound.
        GpuMesh* g = Upload(b.mesh);
        if (!g || g->vertexCount == 0) continue;
        // State changes only when transparency switches, so runs of like batches cost nothing
        // extra. Transparent surfaces are still tested against depth but do not write it, so they
        // cannot hide one another.
        if (b.transparent != blending) {
            blending = b.transparent;
            if (blending) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        glUniform1i(meshU_.useTexture, b.texture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, Upload(b.texture));
        glBindVertexArray(g->vao);
        // The instance attributes start at this batch's first instance.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // GL 3.3 has no base-instance draw, so the attribute pointers are moved instead. For a
        // batch with first = 10, row 2 starts at 10 * sizeof(DrawInstance) + 32 bytes.
        for (int i = 0; i < 5; ++i)
            glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                                  reinterpret_cast<void*>(b.first * sizeof(DrawInstance) + i * sizeof(glm::vec4)));
        glDrawElementsInstanced(GL_TRIANGLES, g->vertexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
        stats_.meshInstances += static_cast<int>(b.count);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Depth writes must be back on before the next camera, or its depth clear would have no
    // effect.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

void GLRenderer::DrawUI(const UIDrawList& list, int width, int height) {
    if (list.indices.empty()) return;
    stats_.uiVertices = static_cast<int>(list.vertices.size());
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing at alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram_);
    glUniform2f(uiU_.screen, float(width), float(height));
    glUniform1i(uiU_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UIVertex)), list.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    for (const UIDrawCommand& c : list.commands) {
        if (c.indexCount == 0) continue;
        // A negative clip width means no clipping, while a width of 0 clips everything away.
        // Scissor rectangles are in window pixels and ignore the viewport, so the frame's origin
        // is added: with an origin of 100, a clip x of 20 becomes 120.
        if (c.clip.z >= 0.0f) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(uiOriginX_ + int(c.clip.x), int(c.clip.y), std::max(0, int(c.clip.z)), std::max(0, int(c.clip.w)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, Upload(c.texture));
        glUniform1i(uiU_.alphaMask, c.alphaMask ? 1 : 0);
        glUniform1i(uiU_.grayscale, c.grayscale ? 1 : 0);
        // With an element buffer bound, the last argument is a byte offset into it: indexOffset 6
        // gives 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(c.indexOffset * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

bool GLRenderer::ReadPixels(Image8& image) {
    // The size is 0 until Render has run, so an earlier call returns false and leaves the image
    // untouched.
    if (width_ <= 0 || height_ <= 0) return false;
    image.width = width_;
    image.height = height_;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    CheckErrors("read pixels");
    // GL rows come bottom-up; images are top-down.
    image.rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // Flips the rows: with a height of 3, output row 0 comes from GL row 2 and output row 2 from
    // GL row 0.
    for (int y = 0; y < height_; ++y)
        std::copy_n(raw.data() + (height_ - 1 - y) * row, row, image.rgba.data() + y * row);
    return true;
}

// Blocks until the GPU has completed all the commands submitted so far.
void GLRenderer::Finish() { glFinish(); }

}  // namespace engine
