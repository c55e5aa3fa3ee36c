// EngineComponents: puts the engine's own component types in the component registry with
// the fields a level designer sets in data. One registration class per engine folder
// (RenderComponents, UIComponents, InputComponents, AudioComponents) lives here in
// engine/assets, above the folders it describes, so those folders need not know the
// registry; this calls them all, after Transform. The registry runs it when first used.
#pragma once

namespace engine {

class ComponentRegistry;

class EngineComponents {
public:
    // Registers (again: replacing the entries) every engine component type.
    static void Register(ComponentRegistry& registry);
};

}  // namespace engine
