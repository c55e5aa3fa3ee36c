// Field tables of the framework's scene components.
#include "game/framework/FrameworkComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/framework/ButtonCall.h"
#include "game/framework/DelayDestory.h"
#include "game/framework/DestoryManager.h"
#include "game/framework/HideObjectManager.h"
#include "game/framework/LayerControl.h"
#include "game/framework/OnClickShield.h"
#include "game/framework/UGUIConsole.h"
#include "game/framework/UICanvas.h"

// Ties each component's type name and field names to the C++ members they fill. The strings are
// what templates refer to, so renaming one here means changing the content that uses it, while a
// member can be renamed freely.
void FrameworkComponents::Register() {
    auto& registry = engine::ComponentRegistry::Instance();

    auto layers = registry.Register<LayerControl>("LayerControl");
    // Field names come from the layer table itself, prefixed with "m_", so a slot added to
    // Layers() is registered without a change here.
    for (const LayerControl::LayerSlot& slot : LayerControl::Layers())
        layers.Field(std::string("m_") + slot.name, slot.node);

    registry.Register<DestoryManager>("DestoryManager").Field("m_Event", &DestoryManager::m_Event);
    // Effects end themselves after their play time.
    registry.Register<DelayDestory>("DelayDestory").Field("delay", &DelayDestory::delay);
    registry.Register<HideObjectManager>("HideObjectManager")
        .Field("m_Event", &HideObjectManager::m_Event)
        .Field("m_List", &HideObjectManager::m_List)
        .Field("m_ListInversion", &HideObjectManager::m_ListInversion);
    // No fields are bound for this type or the next, so templates can carry them by name only.
    registry.Register<OnClickShield>("OnClickShield");
    registry.Register<UICanvas>("UICanvas");
    registry.Register<UGUIConsole>("UGUIConsole").Field("m_UIlabel", &UGUIConsole::m_UIlabel);
    registry.Register<ButtonCall>("ButtonCall")
        .Field("m_Type", &ButtonCall::m_Type)
        .Field("m_Method", &ButtonCall::m_Method);
}
