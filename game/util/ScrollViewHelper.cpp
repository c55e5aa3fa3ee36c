// The paged scroll view.
#include "game/util/ScrollViewHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/framework/DelayFunction.h"

// Eases the scroll position toward targetPos in Update, except while isDrag is set. ToPage and
// Settle only choose the target, while SetPage also jumps there. Page numbers index the list given
// to SetPageValue, and those out of range are ignored.
void ScrollViewHelper::OnCreated() { srect = gameObject().GetComponent<engine::ScrollRect>(); }

void ScrollViewHelper::SetPageValue(const std::vector<float>& list) {
    listPageValue = list;
    // Half of one page's share of the range: 4 pages give 0.125.
    offset = list.empty() ? 0.0f : 0.5f / static_cast<float>(list.size());
}

void ScrollViewHelper::ToPage(int page) {
    if (page < 0 || page >= static_cast<int>(listPageValue.size())) return;
    targetPos = listPageValue[static_cast<std::size_t>(page)];
}

void ScrollViewHelper::SetPage(int page) {
    if (page < 0 || page >= static_cast<int>(listPageValue.size())) return;
    ToPage(page);
    if (engine::ScrollRect* rect = srect.get()) rect->SetHorizontalNormalizedPosition(targetPos);
}

float ScrollViewHelper::NearestPage(float position) const {
    // With no pages the position itself comes back, so the view stays where it is.
    float best = position;
    float bestDistance = INFINITY;
    for (float page : listPageValue)
        if (const float d = std::fabs(page - position); d < bestDistance)
            best = page, bestDistance = d;
    return best;
}

void ScrollViewHelper::OnBeginDrag(engine::PointerEventData&) { isDrag = true; }

void ScrollViewHelper::OnEndDrag(engine::PointerEventData&) {
    // isDrag stays set until Settle runs, so Update does not pull at the view during the delay.
    DelayFunction::Static_RunFunctionForSeconds(
        DelayFunction::VoidDelegate(this, &ScrollViewHelper::Settle), &gameObject(), 0.25f);
}

void ScrollViewHelper::Settle() {
    isDrag = false;
    if (const engine::ScrollRect* rect = srect.get())
        targetPos = NearestPage(rect->horizontalNormalizedPosition());
}

void ScrollViewHelper::Update() {
    engine::ScrollRect* rect = srect.get();
    if (!rect) return;
    float position = rect->horizontalNormalizedPosition();
    if (!isDrag) {
        // The clamp prevents overshoot: at smooting 5, a 0.02 s frame covers a tenth of the gap,
        // and one of 0.2 s or longer covers all of it.
        position +=
            (targetPos - position) * std::clamp(engine::Time::deltaTime() * smooting, 0.0f, 1.0f);
        rect->SetHorizontalNormalizedPosition(position);
    }
    // The range is split into equal shares: with 4 pages, position 0.6 gives 2.4 and so page 2.
    const int count = static_cast<int>(listPageValue.size());
    if (count == 0) return;
    // The last page's position (1) times the page count would name a page past the last.
    const int page =
        std::clamp(static_cast<int>(position * static_cast<float>(count)), 0, count - 1);
    // Without a callback cruPage is left alone, so the change is still reported once one is set.
    if (page != cruPage && callBack) {
        cruPage = page;
        callBack(page);
    }
}
