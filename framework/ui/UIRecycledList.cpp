// The simple recycled lists: set-up, binding from the start or in place, positions, the first index
// for a scroll position and the re-binding on scroll.
#include "framework/ui/UIRecycledList.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/widgets/ScrollRect.h"

namespace qk {
namespace {

// Shows a long list through a small fixed set of item objects that move to new data indices as the
// content scrolls. InitData must succeed first: it finds the content and the template and fixes
// the number of objects. InitList and Refresh then size the content and bind a run of consecutive
// indices, and a scroll notice works out the run for the new position and hands the objects that
// left it to the indices that entered. Positions come from the index alone, so the order of the
// children does not matter while scrolling.
int CeilDiv(int count, int perLine) { return (count + perLine - 1) / perLine; }

}  // namespace

UIRecycledList::UIRecycledList(const UIRecycledList& other)
    : Component(other),
      itemWidth(other.itemWidth),
      itemHeight(other.itemHeight),
      columnCount(other.columnCount),
      rowCount(other.rowCount),
      offsetX(other.offsetX),
      offsetY(other.offsetY),
      m_Vertical(other.m_Vertical) {}

void UIRecycledList::ReadFields(engine::TemplateFields& fields) {
    fields.Read("itemWidth", itemWidth);
    fields.Read("itemHeight", itemHeight);
    fields.Read("columnCount", columnCount);
    fields.Read("rowCount", rowCount);
}

void UIRecycledList::Init(int width, int heigh, int column, int row) {
    itemWidth = width;
    itemHeight = heigh;
    columnCount = column;
    rowCount = row;
    InitData();
}

// The spare lines go along the scroll axis (rows of the vertical list, columns of the horizontal
// one): across it they would change how many items a line holds.
void UIRecycledList::InitData() {
    (m_Vertical ? rowCount : columnCount) += 2;
    // A vertical list of 3 columns and 4 shown rows has 6 rows by now, so 18 item objects.
    m_createCount = columnCount * rowCount;
    // The second test also catches two negative counts, whose product is positive. A create count
    // of 0 makes InitList and Refresh return at once.
    if (m_createCount <= 0 || ItemsPerLine() <= 0) {
        m_createCount = 0;
        engine::Log::Error("横纵不能为0！");
        return;
    }
    // Must run before scrollRect is looked up again, because the old token belongs to the old
    // scroll view; without it a second set-up would be notified twice.
    Unlisten();
    scrollRect = GetComponent<engine::ScrollRect>();
    if (engine::ScrollRect* scroll = scrollRect.Get())
        m_ScrollToken = scroll->OnValueChanged().Subscribe([this](engine::Vector2 p) { OnValueChange(p); });
    if (m_Vertical)
        m_rectWidth = itemWidth * columnCount;
    else
        m_rectHeigh = itemHeight * rowCount;
    engine::Transform* content = transform().Find("Viewport/Content");
    itemParent = content ? content->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (engine::RectTransform* rect = itemParent.Get()) rect->SetPivot({0.0f, 1.0f});
    engine::Transform* item = transform().Find("Viewport/item");
    itemObj = item ? &item->gameObject() : nullptr;
    if (item) {
        item->gameObject().SetActive(false);
        if (auto* rect = item->gameObject().GetComponent<engine::RectTransform>()) {
            rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            rect->SetPivot({0.0f, 1.0f});
        }
    }
    if (!itemParent || !itemObj)
        engine::Log::Error("list '" + gameObject().Name() + "' needs \"Viewport/Content\" and \"Viewport/item\"");
    // The visible size is this object's own rectangle, measured once here; GetStartIndex uses it
    // to tell when the end is in view.
    if (const auto* own = GetComponent<engine::RectTransform>()) m_maskSize = own->GetRect().Size();
    newIndexList.reserve(static_cast<std::size_t>(m_createCount));
    changeIndexList.reserve(static_cast<std::size_t>(m_createCount));
}

// Call it after InitData, which overwrites the cross-axis size, and before InitList or Refresh,
// which apply the size to the content and place the items.
void UIRecycledList::SetOffset(int x, int y) {
    offsetX = x;
    offsetY = y;
    if (m_Vertical)
        m_rectWidth = (itemWidth + x) * (columnCount - 1);
    else
        m_rectHeigh = (itemHeight + y) * (rowCount - 1);
}

void UIRecycledList::SizeContent() {
    m_LineSum = CeilDiv(m_listCount, ItemsPerLine());
    const int gap = m_Vertical ? offsetY : offsetX;
    // With 10 entries, 3 per line, items 100 long and a gap of 10, there are 4 lines and 400 + 30
    // = 430 units. An empty list would give minus one gap, hence the floor of 0.
    const int length = std::max(0, ItemSizeOnAxis() * m_LineSum + gap * (m_LineSum - 1));
    (m_Vertical ? m_rectHeigh : m_rectWidth) = length;
    itemParent->SetSizeDelta(ContentSize());
}

void UIRecycledList::InitList(int count, UpdateListItemEvent updateItem) {
    if (m_createCount <= 0 || !itemParent || !itemObj) return;
    m_updateItem = std::move(updateItem);
    m_listCount = count;
    itemParent->SetAnchoredPosition(engine::Vector2::Zero());
    SizeContent();
    m_startIndex = 0;
    m_showCount = std::min(m_createCount, count);
    dic_itemIndex.clear();
    for (int i = 0; i < m_showCount; ++i)
        if (engine::Transform* item = GetItem(i)) SetItem(*item, i);
    ShowListCount(itemParent->transform(), m_showCount);
}

void UIRecycledList::Refresh(int count, UpdateListItemEvent updateItem) {
    if (m_createCount <= 0 || !itemParent || !itemObj) return;
    m_updateItem = std::move(updateItem);
    m_listCount = count;
    SizeContent();
    m_showCount = std::min(m_createCount, count);
    dic_itemIndex.clear();
    // Leaves before a range is computed, since the last index would be -1.
    if (count == 0) {
        ShowListCount(itemParent->transform(), m_showCount);
        return;
    }
    int start = 0;
    int end = count - 1;
    if (m_createCount < count) BoundRange(start, end);
    // Recording the start here keeps the next scroll notice at the same position from binding
    // again.
    m_startIndex = lastStartIndex = start;
    m_endIndex = end;
    if (end < start) {
        engine::Log::Error("列表有问题！");
        return;
    }
    // Children are taken by slot, not by index: with a start of 6, child 0 shows entry 6 and child
    // 1 entry 7, whatever they showed before.
    for (int i = start; i <= end; ++i)
        if (engine::Transform* item = GetItem(i - start)) SetItem(*item, i);
    ShowListCount(itemParent->transform(), m_showCount);
}

engine::Transform* UIRecycledList::GetItem(int index) {
    engine::RectTransform* content = itemParent.Get();
    const engine::GameObject* original = itemObj.Get();
    if (!content || !original) return nullptr;
    engine::Transform* item = index < content->transform().ChildCount()
                                  ? &content->transform().GetChild(index)
                                  : &engine::Instantiate(*original, &content->transform()).transform();
    item->gameObject().SetName(std::to_string(index));
    item->SetParent(&content->transform(), false);
    item->SetLocalScale(engine::Vector3::One());
    return item;
}

void UIRecycledList::SetItem(engine::Transform& item, int index) {
    dic_itemIndex[index] = item;
    if (auto* rect = item.gameObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(GetPos(index));
    item.gameObject().SetName(std::to_string(index));
    if (m_updateItem) m_updateItem(item, index);
}

engine::Vector2 UIRecycledList::GetPos(int index) const {
    // Public and callable before set-up, so the divisor is kept at 1 or more. With 3 per row,
    // width 100 + 10 and height 40 + 5, index 7 is row 2, column 1, at (110, -90).
    const int perLine = std::max(1, ItemsPerLine());
    const int along = index / perLine;
    const int across = index % perLine;
    const float x = static_cast<float>((itemWidth + offsetX) * (m_Vertical ? across : along));
    const float y = -static_cast<float>((itemHeight + offsetY) * (m_Vertical ? along : across));
    return {x, y};
}

float UIRecycledList::ScrollPosition() const {
    const engine::Vector2 position = itemParent ? itemParent->AnchoredPosition() : engine::Vector2::Zero();
    // Scrolling forward moves the content up (y grows) or left (x falls), so x is negated.
    return m_Vertical ? position.y : -position.x;
}

int UIRecycledList::GetStartIndex(float p) const {
    if (p <= static_cast<float>(ItemSizeOnAxis())) return 0;
    const float contentLength = static_cast<float>(m_Vertical ? m_rectHeigh : m_rectWidth);
    const float viewLength = m_Vertical ? m_maskSize.y : m_maskSize.x;
    // Near the end the last full set is bound: 30 entries on 18 objects start at 12. The start
    // need not begin a line, as GetPos places by index.
    if (p >= contentLength - viewLength) return std::max(0, m_listCount - m_createCount);
    const int stride = Stride();
    if (stride <= 0) return 0;
    const float strideLength = static_cast<float>(stride);
    int line = static_cast<int>(p / strideLength);
    if (std::fmod(p, strideLength) <= 0.0f) --line;
    return line * ItemsPerLine();
}

// Needs more entries than item objects, which both callers check; otherwise the start would go
// negative. With 18 objects and 30 entries, a start of 6 gives 6 to 23, while 15 would overrun and
// becomes 12 to 29.
void UIRecycledList::BoundRange(int& start, int& end) const {
    start = GetStartIndex(ScrollPosition());
    if (start + m_createCount >= m_listCount) {
        start = m_listCount - m_createCount;
        end = m_listCount - 1;
    } else {
        end = start + m_createCount - 1;
    }
}

void UIRecycledList::ShowListCount(engine::Transform& parent, int num) {
    const int count = parent.ChildCount();
    if (count < num) return;
    for (int i = 0; i < count; ++i) parent.GetChild(i).gameObject().SetActive(i < num);
}

void UIRecycledList::OnValueChange(engine::Vector2) {
    if (!itemParent) return;
    curItemParentPos = itemParent->transform().LocalPosition();
    // Every entry already has its own object, so scrolling changes no binding.
    if (m_listCount <= m_createCount) return;
    BoundRange(m_startIndex, m_endIndex);
    if (m_startIndex == lastStartIndex) return;
    lastStartIndex = m_startIndex;
    newIndexList.clear();
    for (int i = m_startIndex; i <= m_endIndex; ++i) newIndexList.push_back(i);
    changeIndexList.clear();
    // Going from 0..17 to 3..20, indices 0, 1 and 2 leave, 18, 19 and 20 enter, and the rest keep
    // their objects untouched.
    for (const auto& [index, item] : dic_itemIndex) {
        if (index < m_startIndex || index > m_endIndex)
            changeIndexList.push_back(index);
        else
            std::erase(newIndexList, index);
    }
    const std::size_t moves = std::min(changeIndexList.size(), newIndexList.size());
    for (std::size_t i = 0; i < moves; ++i) {
        const int to = newIndexList[i];
        if (to < 0 || to >= m_listCount) continue;
        // The map's node moves to its new key, so a re-binding allocates nothing.
        auto node = dic_itemIndex.extract(changeIndexList[i]);
        engine::Transform* item = node ? node.mapped().Get() : nullptr;
        if (!item) continue;
        // A map key can be changed only while its node is outside the map.
        node.key() = to;
        dic_itemIndex.insert(std::move(node));
        SetItem(*item, to);
    }
}

void UIRecycledList::Unlisten() {
    if (engine::ScrollRect* scroll = scrollRect.Get(); scroll && m_ScrollToken != 0)
        scroll->OnValueChanged().Unsubscribe(m_ScrollToken);
    m_ScrollToken = 0;
}

// The subscribed handler captures this object, so it has to be removed before the object goes
// away.
void UIRecycledList::OnDestroy() { Unlisten(); }

}  // namespace qk
