// LoopPool: a long list of rows in a scroll view shown with a few row objects. The rows
// are data (std::any); the row objects are instances of the template `ItemName`, each a
// PoolItemBase. As the view scrolls, the same objects are moved to the rows that come
// into sight and refilled through SetInit, only when the first visible row changes.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/framework/PoolItemBase.h"

enum class Movement { Vertical = 0, Horizontal = 1 };

class LoopPool : public MyBehaviour {
  public:
    std::string ItemName;                        // the row template
    engine::Ref<engine::ScrollRect> srect;       // the scroll view
    engine::Ref<engine::RectTransform> m_content;  // the scroll content, parent of the rows
    Movement m_movement = Movement::Vertical;
    std::vector<std::any> m_InfoList;             // the rows' data
    std::vector<engine::Ref<PoolItemBase>> m_pool;  // the row objects
    engine::Ref<engine::GraphicRaycaster> graphicRaycaster;  // not read
    float size = 100.0f;      // one row's extent along the axis
    bool isSize = false;      // the extent has been measured
    float posZero = 0.0f;     // the first row's position along the axis
    float OtherSize = 100.0f;  // scrollable extent beyond the pooled rows
    int m_index = 0;          // first row shown
    int m_indexMax = 0;       // rows minus pooled objects
    int m_poolCount = 0;      // row objects to keep
    bool isUpdate = false;    // not read
    bool isFull = false;      // the pool holds m_poolCount objects

    // Takes the rows and sizes the content for them (the pool is filled by ReSet).
    void SetList(std::vector<std::any> rows);
    // Fills the pool up to m_poolCount (never more than there are rows), shows the list
    // from its first row and scrolls to the top.
    void ReSet();

    // The scroll view's normalised position along the axis (1: the top of a vertical view).
    float BarValue() const;
    void SetBarValue(float value);
    // The content's extent along the axis, in reference units.
    float contenSize() const;
    void SetcontenSize(float value);
    // The view's extent along the axis.
    float viewSize() const;
    // The first row the scroll position shows: never below 0.
    int GetCurrentIndex() const;
    // Measures the row extent once, making the first row object when the pool is empty.
    void InitHeight();
    // Adds row objects until the pool holds m_poolCount or one per row.
    void CreateItem();
    // Places and fills the row objects from row `index` on; objects past the end hide.
    void Updateinfo(int index);
    // Recomputes m_poolCount from the view and the row extent.
    void SetDeltaValue();

    // Scrolls so that row `row` sits in the middle of the view (as near as the ends allow)
    // and shows the rows there at once.
    void ShowRowCentred(int row);

    // The row each pooled object shows, or -1 for a hidden one (tests, the automation).
    std::vector<int> ShownRows() const;

    // The frame's work: follows the scroll position (public for the benchmark).
    void Update() override;

  private:
    int Axis() const { return m_movement == Movement::Horizontal ? 0 : 1; }
    PoolItemBase* MakeRow();
    std::vector<int> shown_;
};
