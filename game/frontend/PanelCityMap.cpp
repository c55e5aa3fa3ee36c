// PanelCityMap: the map of cities and the start of a city from it.
#include "game/frontend/PanelCityMap.h"

#include <any>
#include <vector>

#include "game/battle/Data.h"
#include "game/framework/HideObjectManager.h"
#include "game/framework/LayerControl.h"
#include "game/framework/MyDebug.h"
#include "game/frontend/AudioControl.h"
#include "game/frontend/ItemCityNode.h"
#include "game/frontend/LevelStars.h"
#include "game/frontend/PanelMain.h"
#include "game/util/CommonFunction.h"

PanelCityMap* PanelCityMap::Create() {
    return CommonFunction::InstanceTemplate<PanelCityMap>(kTemplate, LayerControl::LayerWindowUI.get());
}

PanelCityMap* PanelCityMap::Current() { return s_open.get(); }

void PanelCityMap::OnCreated() { s_open = this; }

void PanelCityMap::Destroy() {
    if (s_open.get() == this) s_open = nullptr;
}

void PanelCityMap::SetInit() {
    HideObjectManager::DispathEvent(HideEvent::Logo, false);
    LoopPool* list = m_List.get();
    if (!list) {
        MyDebug::LogError("PanelCityMap: the template has no list; the map stays empty");
        return;
    }
    const int counter = std::max(GetData().NewLevel(), 1);
    const int first = FirstCity(counter);
    // The rows name their cities; a node reads its city's bests when it comes into view.
    std::vector<std::any> rows;
    rows.reserve(static_cast<std::size_t>(counter - first + 1));
    // Counted, not compared with the counter: the counter may be the largest int.
    for (int n = 0; n <= counter - first; ++n) rows.emplace_back(CityNodeInfo{first + n, 0, 0.0f, first + n == counter});
    list->SetList(std::move(rows));
    list->ReSet();
    list->ShowRowCentred(counter - first);
}

void PanelCityMap::Btn_Close() {
    AudioControl::PlayAudioDic("Button");
    HideObjectManager::DispathEvent(HideEvent::Logo, true);
    PanelClose();
}

bool PanelCityMap::PlayCity(int level) {
    Data& data = GetData();
    const int counter = data.NewLevel();
    if (level < 1 || level > counter) {
        MyDebug::LogWarning("PanelCityMap: city " + std::to_string(level) + " is not reached yet (the counter is " +
                             std::to_string(counter) + ")");
        return false;
    }
    AudioControl::PlayAudioDic("Button");
    AudioControl::PlayAudioDic("BGM_2");
    // Gone at once, not through the closing transition: the level's screens open now.
    if (PanelCityMap* open = Current()) engine::Destroy(&open->gameObject());
    HideObjectManager::DispathEvent(HideEvent::Logo, true);
    data.isMapReplay = level < counter;
    PanelMain::EntryCity(level);
    return true;
}
