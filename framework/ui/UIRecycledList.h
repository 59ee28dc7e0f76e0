// The shared body of the simple recycled lists (UIVertical, UIHorizontal): a fixed set of item
// objects inside a scroll view, bound to data indices and re-bound as the content scrolls.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "runtime/engine/core/Signal.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/ui/RectTransform.h"

namespace engine {
class ScrollRect;
class TemplateFields;
}  // namespace engine

namespace qk {

// Main thread only. Sizes in the content's units. A line is a row of the vertical list and a column
// of the horizontal one; the scroll axis runs across the lines. The scroll view is "Viewport/Content"
// over the item template "Viewport/item" (kept hidden), both hung from their top-left corner.
// Item objects are made on demand as content children, named by the data index they show, and never
// destroyed. Scrolling re-binds without allocating once the lists have grown to the item count.
class UIRecycledList : public engine::Component {
public:
    // Fills one item object with the entry of a data index.
    using UpdateListItemEvent = std::function<void(engine::Transform& item, int index)>;

    // Stores the item size and the counts, then sets up.
    void Init(int width, int heigh, int column, int row);
    // Two spare lines along the scroll axis for recycling, the scroll view's notice, the content and
    // the item template. Logs "横纵不能为0！" and stops when there would be no item objects.
    void InitData();
    // Gaps between items; also sets the content's size across the scroll axis to (item + gap) x (count - 1).
    void SetOffset(int x, int y);
    // Binds a list of `count` entries from its start (the content goes back to its start).
    void InitList(int count, UpdateListItemEvent updateItem);
    // Re-binds after the data changed, keeping the scroll position.
    void Refresh(int count, UpdateListItemEvent updateItem);

    // The content's child at `index`, or a new copy of the item template; named and parented either way.
    engine::Transform* GetItem(int index);
    void SetItem(engine::Transform& item, int index);
    // Top-left position of a data index's item in the content ((0, 0) the content's top-left, y up).
    engine::Vector2 GetPos(int index) const;
    // The first data index to bind for a content position along the scroll axis (growing forward).
    int GetStartIndex(float p) const;
    // Shows children 0 .. num - 1 and hides the rest, when the parent has at least num children.
    static void ShowListCount(engine::Transform& parent, int num);
    // The scroll view's notice: re-binds the items that left the bound range to the indices that entered it.
    void OnValueChange(engine::Vector2 position);

    bool IsVertical() const { return m_Vertical; }
    int CreateCount() const { return m_createCount; }
    int ShowCount() const { return m_showCount; }
    int StartIndex() const { return m_startIndex; }
    int EndIndex() const { return m_endIndex; }
    int LineSum() const { return m_LineSum; }
    engine::Vector2 ContentSize() const { return {static_cast<float>(m_rectWidth), static_cast<float>(m_rectHeigh)}; }
    // Data index -> the item object bound to it.
    const std::map<int, engine::Ref<engine::Transform>>& BoundItems() const { return dic_itemIndex; }
    engine::RectTransform* Content() const { return itemParent.Get(); }

    // Template fields: "itemWidth", "itemHeight", "columnCount", "rowCount".
    void ReadFields(engine::TemplateFields& fields);

    int itemWidth = 0;
    int itemHeight = 0;
    int columnCount = 0;  // items per row (vertical list); columns shown (horizontal list)
    int rowCount = 0;     // rows shown (vertical list); items per column (horizontal list)
    int offsetX = 0;
    int offsetY = 0;

protected:
    explicit UIRecycledList(bool vertical) : m_Vertical(vertical) {}
    // A copy keeps the settings; it sets itself up again and has no bound items.
    UIRecycledList(const UIRecycledList& other);

    void OnDestroy() override;

private:
    int ItemsPerLine() const { return m_Vertical ? columnCount : rowCount; }
    int ItemSizeOnAxis() const { return m_Vertical ? itemHeight : itemWidth; }
    int Stride() const { return m_Vertical ? itemHeight + offsetY : itemWidth + offsetX; }
    // The content's position along the scroll axis, growing as the list scrolls forward.
    float ScrollPosition() const;
    // Lines, the scroll-axis length and the content size for m_listCount.
    void SizeContent();
    // The bound range for the content's position: m_startIndex .. m_endIndex.
    void BoundRange(int& start, int& end) const;
    void Unlisten();

    bool m_Vertical;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::SubscriptionToken m_ScrollToken = 0;
    engine::Ref<engine::RectTransform> itemParent;
    engine::Ref<engine::GameObject> itemObj;
    engine::Vector2 m_maskSize;
    int m_createCount = 0;
    int m_rectWidth = 0;
    int m_rectHeigh = 0;
    int m_listCount = 0;
    int m_LineSum = 0;  // lines along the scroll axis (rowSum of the vertical list, columnSum of the horizontal)
    int m_showCount = 0;
    int lastStartIndex = 0;
    int m_startIndex = 0;
    int m_endIndex = 0;
    std::map<int, engine::Ref<engine::Transform>> dic_itemIndex;
    engine::Vector3 curItemParentPos;
    UpdateListItemEvent m_updateItem;
    std::vector<int> newIndexList;
    std::vector<int> changeIndexList;
};

}  // namespace qk
