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

// Opens the map of cities, fills its list from the level counter and the stored bests, and starts
// the city picked. SetInit must follow Create to fill the list. It hides the logo, which both
// closing and starting a city bring back. s_open holds the latest map created.
PanelCityMap* PanelCityMap::Create() {
    return CommonFunction::InstanceTemplate<PanelCityMap>(kTemplate, LayerControl::LayerWindowUI.get());
}

PanelCityMap* PanelCityMap::Current() { return s_open.get(); }

void PanelCityMap::OnCreated() { s_open = this; }

void PanelCityMap::Destroy() {
    // An older map destroyed late must not clear the reference to a newer one.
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
    std::vector<std::any> rows;
    rows.reserve(static_cast<std::size_t>(counter));
    // With the counter at 4, cities 1 to 3 carry their stored bests, while city 4 gets zeros and
    // the current mark.
    for (int level = 1; level <= counter; ++level)
        rows.emplace_back(CityNodeInfo{level, level < counter ? LevelStars::BestStars(level) : 0,
                                       level < counter ? LevelStars::BestTime(level) : 0.0f, level == counter});
    list->SetList(std::move(rows));
    list->ReSet();
    // Comes after ReSet, which scrolls back to the first row; rows count from 0, cities from 1.
    list->ShowRowCentred(counter - 1);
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
    // Written for either case, so a replay's flag does not linger when the counter's city starts.
    data.isMapReplay = level < counter;
    PanelMain::EntryCity(level);
    return true;
}
