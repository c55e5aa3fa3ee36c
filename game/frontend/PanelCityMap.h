// PanelCityMap: the map of cities, reached from the main menu: every city from the first
// to the level counter's as a node on a winding road, with the stars and the best time of
// its best win, scrolled with the recycling list and opened with the counter's city in the
// middle. A touch on a city won plays it again (its win pays the replay reward and never
// moves the counter back); a touch on the counter's city starts it as the menu does.
#pragma once

#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"
#include "game/frontend/LoopPool.h"

class PanelCityMap : public MyBehaviour {
  public:
    static constexpr const char* kTemplate = "PanelCityMap";

    engine::Ref<LoopPool> m_List;

    static PanelCityMap* Create();
    // The open map, or nullptr.
    static PanelCityMap* Current();
    void SetInit();
    void Btn_Close();
    // Plays city `level` from the map: a city won before as a replay, the counter's city
    // as the menu's start does; a city past the counter is refused.
    static bool PlayCity(int level);

  protected:
    void OnCreated() override;
    void Destroy() override;

  private:
    static inline engine::Ref<PanelCityMap> s_open;
};
