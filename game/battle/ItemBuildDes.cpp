// The building label: its display and its place over the building on the screen.
#include "game/battle/ItemBuildDes.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/TeamMaterial.h"
#include "game/battle/TeamShape.h"
#include "game/framework/LayerControl.h"
#include "game/resources/config/ConfigColor.h"
#include "game/util/ChangeLayerState.h"
#include "game/util/CommonFunction.h"

namespace {

// Keeps a label in step with one building. SetInit binds the owner and empties the caches,
// UI_Update repaints from the owner's BuildingInfo whenever it is called, and FollowBuilding moves
// the label every frame. Both of the latter do nothing while the owner or its record is missing.
// Show switches an object only when its state differs, which keeps the per-frame call cheap.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get(); go && go->activeSelf() != shown)
        go->SetActive(shown);
}

}  // namespace

ItemBuildDes* ItemBuildDes::Create() {
    return CommonFunction::InstanceTemplate<ItemBuildDes>("ItemBuildDes",
                                                          LayerControl::BuildDes.get());
}

void ItemBuildDes::SetInit(ItemBuilding* owner) {
    m_owner = owner;
    if (owner) {
        // An existing follower is reused, so binding the same building again does not stack
        // components.
        auto* follow = owner->GetComponent<ChangeLayerState>();
        if (!follow) follow = owner->gameObject().AddComponent<ChangeLayerState>();
        follow->SetFollow(&gameObject());
    }
    // Placed from the lower left of the full-screen labels layer, in its 1080-wide units.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform()))
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    // Emptied caches force the first update to write both text and picture, since -1 equals no
    // building type.
    lastText_.clear();
    lastPicType_ = -1;
    UI_Update();
}

void ItemBuildDes::UI_Update() {
    ItemBuilding* owner = m_owner.get();
    if (!owner || !owner->info()) return;
    const BuildingInfo& info = *owner->info();

    // The text is set only when it changes: every score write reaches here.
    std::string text = info.DesScore();
    // The label's own text is compared too, so a change made elsewhere is overwritten even when
    // the score stayed the same.
    if (text != lastText_ || !m_Count || m_Count->text() != text) {
        CommonFunction::SetLabel(m_Count.get(), text);
        lastText_ = std::move(text);
    }

    const int capacity = info.Link();
    // With a capacity of 2 and three slots, slots 0 and 1 show and slot 2 is hidden.
    for (std::size_t i = 0; i < m_Link.size(); ++i) Show(m_Link[i], static_cast<int>(i) < capacity);

    const ConfigColor* colours = ConfigColor::i();
    // Without a colour entry for the team, m_color keeps the last one applied.
    if (colours)
        if (const glm::vec4* c = TeamMaterial::Entry(colours->m_Buildings, info.m_team()))
            m_color = *c;

    // Slots fill from the front: with one link used, slot 0 takes the team colour and the others
    // turn white.
    const int used = info.m_UseLink();
    const std::string* picture = TeamMaterial::Entry(m_LinkPicId, info.type);
    for (std::size_t i = 0; i < m_LinkColor.size(); ++i) {
        if (engine::Image* image = m_LinkColor[i].get())
            image->color = static_cast<int>(i) < used ? m_color : engine::colors::white;
    }
    // The type's picture is looked up only when the type changes, not at every score write.
    if (picture && lastPicType_ != info.type) {
        for (std::size_t i = 0; i < m_LinkColor.size() && i < m_LinkPic.size(); ++i)
            if (engine::Image* pic = m_LinkPic[i].get()) {
                CommonFunction::SetSprite(pic, *picture);
                pic->SetNativeSize();
            }
        // Recorded only after a picture was found, so a missing entry is tried again at the next
        // update.
        lastPicType_ = info.type;
    }

    if (TeamShape* shape = m_Shape.get()) shape->SetTeam(info.m_team());
    const bool player = info.m_team() == 1;
    Show(m_Flag, player);
    // Double power is read only here, so a change to it shows at the next UI_Update.
    Show(m_DoubleFlag, player && GetData().isDoublePower);
}

void ItemBuildDes::FollowBuilding() {
    ItemBuilding* owner = m_owner.get();
    if (!owner || !owner->info()) return;
    glm::vec3 p = CommonFunction::Pos3DToScreenPosition(&owner->transform());
    // The offset comes from the current score, so the label's height can change while the building
    // stands still.
    p.y += 12.0f * static_cast<float>(CityFun::ScoreChangeHeight(owner->info()->Score));
    p.z = 0.0f;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform()))
        rect->SetAnchoredPosition({p.x, p.y});
    else
        transform().SetLocalPosition(p);
    // Both times are real time, so game speed does not stretch the period: loading finished at 30
    // keeps the element visible until 42.
    Show(m_Hide, engine::Time::unscaledTime() < GetData().levelTimePoint + 12.0f);
}
