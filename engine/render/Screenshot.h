// PNG files of frames (stb_image_write) and reading them back (tests, tools).
#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

bool WritePng(const std::string& path, const Image8& image, std::string& error);
bool ReadPng(const std::string& path, Image8& image, std::string& error);

}  // namespace engine
