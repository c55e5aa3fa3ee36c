// FuzzGame: the game every fuzz target runs its parser in, booted once per process as the
// executable boots it headless (every registration, the shipped catalogue, the store, the
// launcher's first frames), in a scratch data folder and with a scratch copy of the
// editor's content folder, so no input can reach a player's data or the shipped files.
// Log lines are kept off stderr: a refused input writes one line by design, and printing
// millions of them would only slow the fuzzer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Application;
}

namespace fuzz {

class FuzzGame {
  public:
    // The booted game (booted on the first call).
    static engine::Application& Boot();
    // The process's scratch folder (made on the first call, removed at exit).
    static const std::string& Scratch();
    // The editor's content folder below Scratch(): the shipped levels and level-path table.
    static std::string Content();
    // Writes `data` to `name` below Scratch() and returns its path.
    static std::string WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size);
    static std::string_view Text(const std::uint8_t* data, std::size_t size) {
        return {reinterpret_cast<const char*>(data), size};
    }
};

}  // namespace fuzz
