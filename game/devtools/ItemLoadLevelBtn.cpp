// A level button of the editor's list.
#include "game/devtools/ItemLoadLevelBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/devtools/PanelLevelBtn.h"
#include "game/frontend/AudioControl.h"
#include "game/util/CommonFunction.h"

namespace {

// Searches again from the place of the last cut, so "Level_12.asset" ends as "12" after SetInit's
// three calls. `what` must not be empty: an empty string is found at once and erases nothing, and
// the loop would not end.
void RemoveAll(std::string& text, const std::string& what) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

}  // namespace

ItemLoadLevelBtn* ItemLoadLevelBtn::Create(engine::Transform* parent) {
    return CommonFunction::InstanceTemplate<ItemLoadLevelBtn>("ItemLoadLevelBtn", parent);
}

void ItemLoadLevelBtn::OnCreated() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener(engine::Delegate<>(this, &ItemLoadLevelBtn::Btn_LoadLevel));
}

void ItemLoadLevelBtn::SetInit(std::shared_ptr<CityInfo> cityInfo, const std::string& name, int id) {
    m_cityInfo = std::move(cityInfo);
    m_id = id;
    std::string label = name;
    RemoveAll(label, "Level_");
    RemoveAll(label, "LEVEL_");
    RemoveAll(label, ".asset");
    if (engine::Text* text = m_des.get()) text->SetText(label);
    gameObject().SetName("ItemLoadLevelBtn" + std::to_string(id));
    // An OnPatchId of 0 counts as no level pressed, so a row with id 0 stays white. White is set
    // as well as yellow because a reused row may still show the face of the level it held before.
    const bool loadedLast = OnPatchId == id && OnPatchId != 0;
    loadedLast ? SetColor(1.0f, 0.92f, 0.016f, 1.0f) : SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    if (loadedLast) OnPatch = this;
}

void ItemLoadLevelBtn::SetInit(const std::any& obj) {
    if (const auto* info = std::any_cast<LevelButtonInfo>(&obj)) SetInit(info->cityInfo, info->name, info->id);
}

void ItemLoadLevelBtn::SetColor(float r, float g, float b, float a) {
    if (engine::Image* image = m_Color.get()) image->color = {r, g, b, a};
}

void ItemLoadLevelBtn::Btn_LoadLevel() {
    // While the edited level is being played the list waits for the editor's return.
    if (const PanelLevelBtn* panel = PanelLevelBtn::Current(); panel && panel->isPlaying()) return;
    Data::Instance().isEffectLine = true;
    AudioControl::PlayAudioDic("Button");
    PanelLevelBtn::LoadCity(m_cityInfo, m_id);
    // The old button turns white before this one turns yellow: on a second press of the same row
    // both are this object, and the reverse order would leave it white.
    if (ItemLoadLevelBtn* before = OnPatch.get()) before->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    OnPatch = this;
    OnPatchId = m_id;
    SetColor(1.0f, 0.92f, 0.016f, 1.0f);
}
