// The recycling scroll list: measuring, pooling and placing the rows.
#include "game/frontend/LoopPool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/framework/MyDebug.h"
#include "game/util/CommonFunction.h"

// Shows a long list with a small set of row objects, moved and refilled as the scroll position
// changes. SetList measures a row and sizes the content; ReSet must follow it to create the
// objects and fill them. After that Update turns the scroll position into a first row and calls
// Updateinfo when that row differs from m_index. The pool and shown_ grow together here, one entry
// each, so the same index serves both.
PoolItemBase* LoopPool::MakeRow() {
    PoolItemBase* row = CommonFunction::InstanceTemplate<PoolItemBase>(ItemName, m_content.get());
    if (!row) {
        MyDebug::LogWarning("LoopPool: the row template \"" + ItemName + "\" gives no row");
        return nullptr;
    }
    m_pool.emplace_back(row);
    shown_.push_back(-1);
    return row;
}

void LoopPool::SetList(std::vector<std::any> rows) {
    m_InfoList = std::move(rows);
    InitHeight();
    SetcontenSize(size * static_cast<float>(m_InfoList.size()));
    // Rows spread evenly about zero: 30 rows of 100 make the content 3000 and posZero 1450, so row
    // 29 lands at -1450.
    posZero = (contenSize() - size) * 0.5f;
    SetDeltaValue();
    OtherSize = contenSize() - size * static_cast<float>(m_poolCount);
}

void LoopPool::InitHeight() {
    if (isSize) return;
    if (m_pool.empty()) MakeRow();
    // This fallback stays for good when no row can be measured, since isSize is set regardless; it
    // also keeps size above zero for the divisions.
    size = 100.0f;
    if (!m_pool.empty())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&m_pool.front()->transform())) {
            const float extent = rect->size()[Axis()];
            if (extent > 0.0f) size = extent;
        }
    isSize = true;
}

void LoopPool::SetDeltaValue() {
    m_poolCount = static_cast<int>(std::floor(viewSize() / size)) + 3;
}

void LoopPool::CreateItem() {
    const int wanted = std::min<int>(m_poolCount, static_cast<int>(m_InfoList.size()));
    // Without the break, a template that yields no row would loop forever. The pool never shrinks,
    // so a shorter list leaves spare objects for Updateinfo to hide.
    while (static_cast<int>(m_pool.size()) < wanted)
        if (!MakeRow()) break;
    isFull = static_cast<int>(m_pool.size()) >= m_poolCount;
    m_indexMax = static_cast<int>(m_InfoList.size()) - static_cast<int>(m_pool.size());
}

void LoopPool::ReSet() {
    CreateItem();
    // Called directly because Update skips an unchanged first row, which would leave old data
    // showing after a new list.
    Updateinfo(0);
    m_index = 0;
    SetBarValue(1.0f);
}

void LoopPool::Updateinfo(int index) {
    const int rows = static_cast<int>(m_InfoList.size());
    for (std::size_t k = 0; k < m_pool.size(); ++k) {
        PoolItemBase* item = m_pool[k].get();
        if (!item) continue;
        const int r = index + static_cast<int>(k);
        const bool inList = r >= 0 && r < rows;
        item->gameObject().SetActive(inList);
        shown_[k] = inList ? r : -1;
        if (!inList) continue;
        item->SetInit(m_InfoList[static_cast<std::size_t>(r)]);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&item->transform()))
            rect->SetAnchoredPosition({0.0f, posZero - size * static_cast<float>(r)});
    }
}

float LoopPool::BarValue() const {
    engine::ScrollRect* s = srect.get();
    if (!s) return 1.0f;
    return m_movement == Movement::Horizontal ? s->horizontalNormalizedPosition() : s->verticalNormalizedPosition();
}

void LoopPool::SetBarValue(float value) {
    engine::ScrollRect* s = srect.get();
    if (!s) return;
    if (m_movement == Movement::Horizontal)
        s->SetHorizontalNormalizedPosition(value);
    else
        s->SetVerticalNormalizedPosition(value);
}

float LoopPool::contenSize() const {
    engine::RectTransform* c = m_content.get();
    return c ? c->size()[Axis()] : 0.0f;
}

void LoopPool::SetcontenSize(float value) {
    if (engine::RectTransform* c = m_content.get()) c->SetSizeWithCurrentAnchors(Axis(), value);
}

float LoopPool::viewSize() const {
    engine::ScrollRect* s = srect.get();
    engine::RectTransform* view = s ? s->viewport() : nullptr;
    return view ? view->size()[Axis()] : 0.0f;
}

int LoopPool::GetCurrentIndex() const {
    // Clamped at 0: a list shorter than the pool has a negative OtherSize, and a view
    // pulled past its end must not ask for rows before the first.
    return static_cast<int>(std::floor(std::max((1.0f - BarValue()) * OtherSize, 0.0f) / size));
}

void LoopPool::Update() {
    if (!isSize) return;
    const int first = GetCurrentIndex();
    if (first == m_index) return;
    m_index = first;
    Updateinfo(first);
}

void LoopPool::ShowRowCentred(int row) {
    if (!isSize) return;
    // The scroll view's position runs over the content less the view.
    const float range = contenSize() - viewSize();
    if (range <= 0.0f) {
        SetBarValue(1.0f);
    } else {
        // With 30 rows of 100 in a view of 800, row 20 gives 2000 - 350 = 1650 of a range of 2200,
        // so the bar goes to 0.25. The clamp stops the first and last rows short of the middle.
        const float offset = std::clamp(static_cast<float>(row) * size + (size - viewSize()) * 0.5f, 0.0f, range);
        SetBarValue(1.0f - offset / range);
    }
    Update();
}

std::vector<int> LoopPool::ShownRows() const { return shown_; }
