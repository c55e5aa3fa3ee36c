// Fuzz target: an object template, read as the asset loader reads one (JSON, then the
// whole tree checked against the component registry) and instanced into the scene with
// every field set and reference resolved, then destroyed.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "FuzzGame.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Scene.h"
#include "engine/loop/Application.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Application& app = fuzz::FuzzGame::Boot();
    const auto json = engine::JsonText::Parse(fuzz::FuzzGame::Text(data, size));
    if (!json) return 0;
    const auto made = engine::Template::FromJson("Prefab/Fuzz", "Fuzz.json", *json);
    if (!made) return 0;
    if (engine::GameObject* object = (*made)->Instantiate()) {
        app.Step();
        app.scene().DestroyImmediate(object);
    }
    return 0;
}
