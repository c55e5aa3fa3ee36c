// Backend factories and the thread clock of the renderer's CPU timing.
#include "engine/render/Renderer.h"

#include <time.h>

#include "engine/render/NullRenderer.h"

namespace engine {

// Makes the headless backend, so that callers need only the Renderer interface.
std::unique_ptr<Renderer> Renderer::CreateNull() { return std::make_unique<NullRenderer>(); }

std::int64_t Renderer::ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace engine
