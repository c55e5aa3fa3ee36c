// AutoPackUnload: holds the packs kept for later release; the instance is class-wide.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/resources/ResourcePack.h"

class AutoPackUnload : public engine::Component {
public:
    static AutoPackUnload* Instance() { return s_instance.get(); }
    static inline std::map<std::string, std::shared_ptr<ResourcePack>> TmpPackTable;

protected:
    void Awake() override { s_instance = this; }

private:
    static inline engine::Ref<AutoPackUnload> s_instance;
};
