// The link component: colour, soldier rhythm and cap, full and half display.
#include "game/battle/ItemPitchLink.h"

#include "game/battle/Data.h"
#include "game/battle/ItemArrowStrip.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemHuman.h"
#include "game/battle/TeamMaterial.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/LayerControl.h"
#include "game/framework/MyDebug.h"
#include "game/resources/config/ConfigBuilding.h"
#include "game/resources/config/ConfigTime.h"
#include "game/util/CommonFunction.h"

namespace {

// Bodies switch their renderer (the full body may sit on the link's root); strips
// switch their object.
void Show(engine::MeshRenderer* renderer, bool shown) {
    if (renderer) renderer->SetVisible(shown);
}
void Show(ItemArrowStrip* strip, bool shown) {
    if (strip) strip->gameObject().SetActive(shown);
}

}  // namespace

ItemPitchLink* ItemPitchLink::Create() {
    return CommonFunction::InstanceTemplate<ItemPitchLink>("ItemPitchLink",
                                                           LayerControl::Link.get());
}

void ItemPitchLink::SetInit(ItemBuilding* start, ItemBuilding* end) {
    m_Start = start;
    m_End = end;
    UpdateColor();
    // The interval list is indexed by the source's link count; the link that first takes
    // the count past the list's end says so once (the list then holds its last interval).
    const ConfigTime* time = ConfigTime::i();
    if (time && !time->m_BattleDur.empty() && start && start->info() &&
        static_cast<std::size_t>(start->info()->m_UseLink()) == time->m_BattleDur.size())
        MyDebug::LogWarning("ConfigTime.m_BattleDur has " + std::to_string(time->m_BattleDur.size()) +
                            " intervals and building " + std::to_string(start->info()->id) + " holds " +
                            std::to_string(start->info()->m_UseLink()) +
                            " links: its links reuse the last interval");
    DelayFunction::Static_RunFunctionForSeconds(
        DelayFunction::VoidDelegate(this, &ItemPitchLink::CreateHuman), &gameObject(),
        m_BattleDur());
    if (end && start && end->info() && end->info()->IsLinkBuilding(start)) {
        SetHalf();
        end->info()->SetBuildingLinkHalf(start);
    }
}

// Both bodies are coloured, the hidden one too, so either can be shown later in the right team
// colour. Without a source record or a material the old colour stays.
void ItemPitchLink::UpdateColor() {
    ItemBuilding* start = m_Start.get();
    if (!start || !start->info()) return;
    auto material = TeamMaterial::Get(&ConfigMaterial::m_FinishLink, start->info()->m_team());
    if (!material) return;
    if (engine::MeshRenderer* body = m_MeshRenderer.get()) body->SetMaterial(material);
    if (engine::MeshRenderer* half = m_MeshRendererHalf.get()) half->SetMaterial(material);
}

float ItemPitchLink::m_BattleDur() const {
    const ConfigTime* time = ConfigTime::i();
    const ItemBuilding* start = m_Start.get();
    const int links = start && start->info() ? start->info()->m_UseLink() : 0;
    // A list shorter than the link count holds its last interval (levels cannot check
    // this: a robot may lay more links than the capacity allows).
    float dur = 1.0f;
    // The link count is the index, held to the last entry: with three intervals, 0 links reads the
    // first and 5 links reads the third. A missing or empty list leaves one second.
    if (time && !time->m_BattleDur.empty())
        dur = time->m_BattleDur[std::min<std::size_t>(static_cast<std::size_t>(links),
                                                      time->m_BattleDur.size() - 1)];
    // Halving comes last, so it also applies to the fallback: 1 second becomes 0.5.
    if (Data::Instance().isDoublePower && start && start->info() && start->info()->m_team() == 1)
        dur *= 0.5f;
    return dur;
}

void ItemPitchLink::CreateHuman() {
    // A link removed this frame is gone at the end of it; it sends nothing more.
    if (gameObject().IsDestroyQueued()) return;
    // A full team or a failed creation skips only this soldier. The next try is scheduled
    // regardless, so sending resumes once the count drops; only the early return above ends the
    // chain.
    if (IsCanCreate())
        if (ItemHuman* human = ItemHuman::Create())
            human->SetInit(m_Start.get(), m_End.get(), this);
    DelayFunction::Static_RunFunctionForSeconds(
        DelayFunction::VoidDelegate(this, &ItemPitchLink::CreateHuman), &gameObject(),
        m_BattleDur());
}

// The cap is per team over the whole map, not per link, so all links of a team compete for the
// same places.
bool ItemPitchLink::IsCanCreate() const {
    const ItemBuilding* start = m_Start.get();
    if (!start || !m_End || !start->info()) return false;
    const int count = ItemHuman::CountOfTeam(start->info()->m_team());
    // A team with no soldiers may send one whatever the configured cap, even 0.
    if (count == 0) return true;
    const ConfigBuilding* config = ConfigBuilding::i();
    // The comparison is strict: with a cap of 50, a count of 49 allows the fiftieth soldier and 50
    // allows none.
    return count < (config ? config->m_humanMax : 50);
}

// The four displays switch together with m_half, so the flag and the picture agree. Repeating the
// call changes nothing further, and the colour is read again from the source's current team.
void ItemPitchLink::SetHalf() {
    m_half = true;
    Show(m_MeshRenderer.get(), false);
    Show(m_MeshRendererHalf.get(), true);
    Show(m_ImageOverrall.get(), false);
    Show(m_ImageHalf.get(), true);
    UpdateColor();
}

void ItemPitchLink::SetOverall() {
    m_half = false;
    Show(m_MeshRenderer.get(), true);
    Show(m_MeshRendererHalf.get(), false);
    Show(m_ImageOverrall.get(), true);
    Show(m_ImageHalf.get(), false);
    UpdateColor();
}

// Only the strips are sized here, not the bodies. For a length of 2 the full strip is 162 wide and
// the half one 82, shifted by -0.5 along x, a quarter of the length.
void ItemPitchLink::ArrowLength(float dis) {
    if (ItemArrowStrip* full = m_ImageOverrall.get()) full->SetSize({dis * 81.0f, 42.0f});
    if (ItemArrowStrip* half = m_ImageHalf.get()) {
        half->SetSize({dis * 41.0f, 42.0f});
        half->SetStripPosition({dis * -0.25f, 0.02f, 0.0f});
    }
}
