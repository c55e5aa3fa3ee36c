// Timed pack release on the loader's own host.
#include "game/resources/AutoPackUnload.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/resources/LoadVo.h"

AutoPackUnload* AutoPackUnload::Host() {
    AutoPackUnload* host = Instance();
    if (host && host->isActiveAndEnabled()) return host;
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) return nullptr;
    return scene->CreateObject("AutoPackUnload")->AddComponent<AutoPackUnload>();
}

void AutoPackUnload::UnloadLater(const std::string& name, std::shared_ptr<ResourcePack> pack, float seconds) {
    AutoPackUnload* host = Host();
    if (!host) {
        LoadVo::PackUnload(name);
        return;
    }
    const std::uint64_t ticket = s_nextTicket++;
    s_tickets[name] = ticket;
    TmpPackTable[name] = std::move(pack);
    host->StartRoutine(host->ReleaseAfter(name, ticket, seconds));
}

engine::Routine AutoPackUnload::ReleaseAfter(std::string name, std::uint64_t ticket, float seconds) {
    co_await engine::Seconds{seconds};
    auto it = s_tickets.find(name);
    if (it == s_tickets.end() || it->second != ticket) co_return;
    Release(name);
}

// Takes the name by value: callers may pass the key of the entry it erases.
void AutoPackUnload::Release(std::string name) {
    s_tickets.erase(name);
    TmpPackTable.erase(name);
    LoadVo::PackUnload(name);
}

void AutoPackUnload::ReleaseAll() {
    // Its routines end with it, so what they would have released goes now.
    while (!s_tickets.empty()) Release(s_tickets.begin()->first);
}

void AutoPackUnload::ResetForTests() {
    s_tickets.clear();
    TmpPackTable.clear();
}
