// AutoPackUnload: the loader's own host for the timed release of resource packs. A pack
// that arrives is released five seconds later through LoadVo::PackUnload; the wait runs
// here rather than in the routine that asked for the pack, so a requester that goes away
// never leaves a pack loaded. The loader makes the host in the active scene when it first
// needs one; a host that stops running (disabled or destroyed) releases at once every pack
// it still holds. The instance is class-wide.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"
#include "game/resources/ResourcePack.h"

class AutoPackUnload : public engine::Component {
public:
    static AutoPackUnload* Instance() { return s_instance.get(); }
    // The live, running host; else a new one on an object "AutoPackUnload" in the active
    // scene; null without a scene.
    static AutoPackUnload* Host();
    // Releases the pack `name` (LoadVo::PackUnload) after `seconds` of game time. A later
    // call for the same name replaces the earlier one. Without a host it is released at once.
    static void UnloadLater(const std::string& name, std::shared_ptr<ResourcePack> pack, float seconds);
    // Forgets every pending release without releasing (tests, with the loader's reset).
    static void ResetForTests();

    // The packs waiting for their release, by name.
    static inline std::map<std::string, std::shared_ptr<ResourcePack>> TmpPackTable;

protected:
    void Awake() override { s_instance = this; }
    void OnDisable() override { ReleaseAll(); }

private:
    engine::Routine ReleaseAfter(std::string name, std::uint64_t ticket, float seconds);
    static void Release(std::string name);
    static void ReleaseAll();

    // The latest scheduled release of each name; an older timer finding another ticket is void.
    static inline std::map<std::string, std::uint64_t> s_tickets;
    static inline std::uint64_t s_nextTicket = 1;
    static inline engine::Ref<AutoPackUnload> s_instance;
};
