// ItemHead: one row of the Head table as a tile of the dress-up lists and of the unlock
// announcement: its icon (greyed with a lock while not owned), the gold price or the
// video button, a tap that buys the row or, once owned, chooses it for the display model.
// Ownership and the choice are read afresh on every SetUI; nothing is cached. A choice
// refreshes every tile (ChangeModel raises EventUpdate), so the tick moves at once.
#pragma once

#include <any>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/MyBehaviour.h"
#include "game/online/ADResult.h"
#include "game/resources/tables/HeadInfo.h"

class ItemHead : public MyBehaviour {
  public:
    static constexpr const char* EventUpdate = "ItemHeadEventUpdate";
    static constexpr const char* kTemplate = "ItemHead";
    // The tile's size and the gap between tiles in a list, in reference units.
    static constexpr float kWidth = 220.0f, kHeight = 260.0f, kGap = 14.0f;

    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Text> m_Gold;
    engine::Ref<engine::GameObject> m_Black;  // lock overlay, while not owned
    engine::Ref<engine::GameObject> m_gGold;  // price badge
    engine::Ref<engine::GameObject> m_AdGet;  // watch-a-video button
    engine::Ref<engine::GameObject> m_Chosen; // tick badge, while the row is the one worn
    std::string m_LocalKey;
    bool isLock = false;  // true when the row is owned (the name reads the other way)
    HeadInfo m_info;

    // A tile from the template "ItemHead" under `parent`, or none (logged).
    static ItemHead* Create(engine::Transform* parent);
    // Lays the tiles under `content` out in rows of `columns`, left to right and top down,
    // centred across, and makes `content` as tall as its rows.
    static void LayOut(engine::RectTransform* content, int columns);

    void SetInit1(const HeadInfo& info);
    void SetUI();
    void Btn_OnClick();
    void Btn_AdGet();

  protected:
    void RegistEvent() override;
    void RemoveEvent() override;

  private:
    void OnEventUpdate(const std::any&);
    void OnAdResult(ADResult result);
    // The row is the stored choice of its kind.
    bool IsChosen() const;
};
