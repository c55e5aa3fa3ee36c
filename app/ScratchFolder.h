// ScratchFolder: a data folder of the balancing harness's own. Each process of
// `stoneridge simulate` (the batch and each game's child) plays in a fresh folder made
// below the temporary folder and removed when the process ends, so no game of the harness
// reads or writes a player's store, log or attribution events, and every game starts as a
// new player. The children of a batch make theirs inside the batch's folder (handed down
// through STONERIDGE_SIMULATE_SCRATCH), so a child that is killed leaves nothing behind
// once the batch ends; a folder a killed batch left (its process gone) goes at the next
// run.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Expected.h"

namespace app {

class ScratchFolder {
  public:
    // The environment variable through which a batch hands its folder to its children.
    static constexpr const char* kParentVariable = "STONERIDGE_SIMULATE_SCRATCH";

    // Makes a fresh folder: inside the batch's folder when this process is a child of
    // one, else below the temporary folder ($TMPDIR or the system's). From then on this
    // process's children find it as their batch's folder.
    static engine::Expected<std::unique_ptr<ScratchFolder>> Make();
    // Removes the folder and everything in it.
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

  private:
    static constexpr const char* kPrefix = "stoneridge-simulate-";  // then the process id
    // Removes the folders below `base` of processes no longer running.
    static void RemoveLeftovers(const std::filesystem::path& base);
    explicit ScratchFolder(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

}  // namespace app
