// AudioComponents: the field tables of the component types of engine/audio, for templates and the
// level editor: AudioSource (clip, volume, loop, play on awake).
#pragma once

namespace engine {

class ComponentRegistry;

class AudioComponents {
public:
    static void Register(ComponentRegistry& registry);
};

}  // namespace engine
