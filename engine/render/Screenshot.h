// PNG files of frames (stb_image_write) and reading them back (tests, tools).
#pragma once

#include <string>

#include "engine/core/Expected.h"
#include "engine/render/Renderer.h"

namespace engine {

// Encodes the image and writes it to `path`; a failure names the file and the reason
// (a full disk, a folder that is not there).
Expected<void> WritePng(const std::string& path, const Image8& image);
// Decodes a PNG into RGBA pixels, rows top-down.
Expected<Image8> ReadPng(const std::string& path);

}  // namespace engine
