/*
 * Keeps one bot on a scene object found by name, which Play, Stop and Current share, and passes it
 * the game time each frame.
 */
#include "game/devtools/ReferenceBotPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
constexpr const char* kObject = "ReferenceBotPlayer";
}

ReferenceBotPlayer* ReferenceBotPlayer::Play(ReferenceBotKind kind, std::uint32_t seed) {
    engine::GameObject* object = engine::GameObject::Find(kObject);
    if (!object) object = engine::GameObject::Create(kObject);
    ReferenceBotPlayer* player = object->GetComponent<ReferenceBotPlayer>();
    if (!player) player = object->AddComponent<ReferenceBotPlayer>();
    // A running bot is thrown away here, so its request counts and random sequence start afresh.
    player->bot_ = std::make_unique<ReferenceBot>(kind, seed);
    return player;
}

void ReferenceBotPlayer::Stop() {
    if (engine::GameObject* object = engine::GameObject::Find(kObject)) engine::Destroy(object);
}

ReferenceBotPlayer* ReferenceBotPlayer::Current() {
    engine::GameObject* object = engine::GameObject::Find(kObject);
    // An object queued for destruction can still be found, so after Stop it must read as none.
    if (!object || object->IsDestroyQueued()) return nullptr;
    return object->GetComponent<ReferenceBotPlayer>();
}

void ReferenceBotPlayer::Update() {
    if (bot_) bot_->Update(engine::Time::time());
}
