// The tests' precompiled header: Google Test and Mock and the JSON library, which nearly
// every test program includes, compiled once and shared by all of them (tests/CMakeLists.txt).
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
