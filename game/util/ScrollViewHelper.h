// ScrollViewHelper: turns a horizontal scroll view into pages: after a drag it settles
// on the nearest page (a quarter second later), between drags it eases toward its target
// page, and it calls back with the page number each time the page under the view changes.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "game/framework/MyBehaviour.h"
#include "game/framework/MyDelegate.h"

class ScrollViewHelper : public MyBehaviour,
                         public engine::IBeginDragHandler,
                         public engine::IEndDragHandler {
  public:
    float smooting = 5.0f;
    MyDelegate::IntDelegate callBack;
    bool isDrag = false;
    engine::Ref<engine::ScrollRect> srect;
    std::vector<float> listPageValue{0.0f};  // page positions (normalised horizontal)
    float targetPos = 0.0f;
    float offset = 0.0f;
    int cruPage = 0;

    void SetPageValue(const std::vector<float>& list);
    // Eases toward page `page` (a valid one).
    void ToPage(int page);
    // Jumps to page `page` (a valid one) at once.
    void SetPage(int page);
    // The page position nearest to `position` (the earliest on a tie).
    float NearestPage(float position) const;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    // The settle after a drag (scheduled by OnEndDrag).
    void Settle();

  protected:
    void OnCreated() override;
    void Update() override;
};
