// The virtualised scroll list: a component on a scroll view that shows a list or grid of any length
// with a small fixed pool of cell objects, rebinding only the indices that enter the visible window.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "framework/ui/UICell.h"
#include "runtime/engine/core/Signal.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/ReferenceFieldList.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/widgets/ScrollRect.h"

namespace engine {
class TemplateFields;
}  // namespace engine

namespace qk {

// Main thread only. Units are the content's local units (canvas units); the content's anchored position
// is (0, 0) at the start of the list, grows in y as a vertical list scrolls down and goes negative in x
// as a horizontal list scrolls right. The content's anchors and pivot are set to its top-left corner.
//
// Cells live under the content; each is named with the index it shows in decimal and the list reads
// the names back, so nothing else may rename a pool cell. The pool holds at most (lines that fit + 1)
// x MaxPerLine cells; scrolling activates and deactivates them, never creates or destroys one, and a
// steady scroll step allocates nothing.
//
// Callbacks fire synchronously inside the operation that causes them (for scrolling, inside the scroll
// view's change notice, in its late update). While the list renders, a callback must not change the
// count, refresh, rebuild or move the list: such a call is refused and logged.
class ScrollList : public engine::Behaviour<ScrollList> {
public:
    enum class Arrangement { Horizontal = 0, Vertical = 1 };
    // Where the rows of a Vertical list sit across the view.
    enum class HorizontalAlign { Left = 0, Middle = 1, Right = 2 };
    // Where the columns of a Horizontal list sit in the view's height.
    enum class VerticalAlign { Top = 0, Middle = 1, Bottom = 2 };

    using OnInitScrollList = std::function<void()>;
    using OnFirstInitScrollList = std::function<void()>;
    using OnItemRender = std::function<void(int index, engine::Transform& child)>;
    // `cell` is null when the template carries no UICell.
    using OnCellForRowAtIndexPath = std::function<void(int index, engine::Transform& child, UICell* cell)>;

    ScrollList() = default;
    // A copy (Instantiate) keeps the settings and the callbacks' absence: no pool, no listener, unbuilt.
    ScrollList(const ScrollList& other);

    // Once at the end of the list's start.
    OnInitScrollList onInitScrollList;
    // When the count of a built list goes from 0 to 1 or more.
    OnFirstInitScrollList onFirstInitScrollList;
    // Each time a cell is bound to an index or re-rendered. The older of the two per-cell callbacks
    // (new forms prefer onCellForRowAtIndexPath); when both are set both fire, this one first.
    OnItemRender onItemRender;
    OnCellForRowAtIndexPath onCellForRowAtIndexPath;

    // ---- Settings (template fields of the same names; some operations change them)
    int AddContentY = 0;          // extra height of the content rectangle
    bool mIsAutoLayout = true;    // with maxPerLine >= 2, fit one line's cells to the view
    Arrangement arrangement = Arrangement::Vertical;
    float rowSpace = 0;           // gap between rows (between cells of a column in a Horizontal list)
    float columuSpace = 0;        // gap between columns (between lines of a Horizontal list)
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    float marginTop = 0, marginBottom = 0, marginLeft = 0, marginRight = 0;
    bool mForceRender = false;      // re-render a cell hidden and shown again at the same index
    bool mHorizontalCenter = false; // centre a Horizontal, Middle-aligned list shorter than the view
    bool mIsSort = false;           // keep the cells' sibling order in index order
    engine::Ref<engine::GameObject> item;  // the cell template
    engine::Vector2 viewPort;       // size of the visible area; recomputed at start
    int childCount = 0;             // number of entries
    int maxPerLine = 0;             // cells per line; 0 is taken as 1 at start

    // ---- Operations
    int ChildCount() const { return childCount; }
    void SetChildCount(int value) { SetChildCount(value, false); }
    // Stores the count (negative as 0); on a built list updates pool, content and window, and every
    // visible cell is re-rendered whatever `forceRender` says.
    void SetChildCount(int value, bool forceRender);
    void RefreshViewItem();
    // Start position and window size anew, then rebinds from line 0.
    void ReBuild();
    // A cell template: auto-layout, then ReBuild. Null changes nothing.
    void SetItem(engine::GameObject* child);
    engine::GameObject* Child() const { return item.Get(); }
    void SetChild(engine::GameObject* child) { SetItem(child); }
    engine::GameObject* Item() const { return item.Get(); }
    void SetItemWithoutRebuild(engine::GameObject* child) { item = child; }
    int MaxPerLine() const { return maxPerLine; }
    // Stores it and rebuilds (auto-layout is not recomputed).
    void SetMaxPerLine(int max);
    bool IsAutoLayout() const { return mIsAutoLayout; }
    void SetIsAutoLayout(bool value) { mIsAutoLayout = value; }
    bool ForceRender() const { return mForceRender; }
    void SetForceRender(bool value) { mForceRender = value; }
    bool HorizontalCenter() const { return mHorizontalCenter; }
    void SetHorizontalCenter(bool value) { mHorizontalCenter = value; }
    bool IsSort() const { return mIsSort; }
    void SetIsSort(bool value) { mIsSort = value; }
    engine::Vector2 ViewPort() const { return viewPort; }
    // A change below 1e-5 does nothing; otherwise stores it and rebuilds.
    void SetViewPort(engine::Vector2 port);
    engine::ScrollRect* ScrollRect() const { return mScrollRect.Get(); }
    // (0, 0) without a content.
    engine::Vector2 ContentSize() const;
    engine::Vector2 ItemSize() const { return mItemSize; }
    // The UICell of each cell object met so far, by the cell transform's object id; null entries for
    // cells without one.
    const std::map<engine::ObjectId, engine::Ref<UICell>>& ListCells() const { return mListCells; }
    // Spacing back to 0, the view from the viewport, `nsize` (unless (0, 0)) as the template's size,
    // then SetItem(item).
    void ReSize(engine::Vector2 nsize);
    void BackTop();
    void BackBottom();
    // The scroll view's normalised position for the line of `index`; the change notice then moves the
    // window. `ani` has no effect. On an empty list the position is left as it is.
    void JumpToViewItem(int index, bool ani);
    // Places the line of `index` in the view: `align` 0 puts it at the top (left) edge, 1 ends it with
    // its gap at the bottom (right) edge; the content stays inside its scroll range. Re-renders.
    void JumpToViewItem(int index, float align);
    // Writing does not re-render by itself: the scroll view's change notice does when the line changed.
    void SetCutContentPosition(engine::Vector2 pos);
    engine::Vector2 GetCutContentPosition() const;
    // Negative indices are ignored; otherwise one entry more. The list moves no data.
    void AddChild(int index);
    // Indices outside [0, childCount) are ignored; otherwise one entry less. The form removes the entry
    // from its own data first.
    void RemoveChild(int index);
    void AddCell(engine::ObjectId hashCode, UICell* cell);
    // 0 Horizontal, 1 Vertical; any other value leaves the list empty at the next rebuild. No rebuild.
    void SetArrangement(int arr) { arrangement = static_cast<Arrangement>(arr); }
    void SetHorizontal(int h) { horizontalAlign = static_cast<HorizontalAlign>(h); }
    void SetVerticle(int v) { verticalAlign = static_cast<VerticalAlign>(v); }

    // Template fields: the settings above by name; "arrangement", "horizontalAlign" and
    // "verticalAlign" by value name ("Vertical", "Middle", ...); "item" a path. ScrollListRegistration.cpp.
    void ReadFields(engine::TemplateFields& fields);

    static constexpr engine::ReferenceFieldList ReferenceFields{engine::ReferenceField{"item", &ScrollList::item}};

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::RectTransform* Content() const;
    // maxPerLine, at least 1.
    int PerLine() const;
    // The first visible line from the content's position.
    int GetCurLineIndex() const;
    void OnValueChanged();
    // Binds the window starting at `line`; see the source for the recycling rules.
    void UpdateRectItem(int line, bool forceRender);
    // Makes (or takes from the content's children) the pool cell for index p.
    void CreateItem(int p);
    void PlaceItem(engine::Transform& cell, int index);
    void SortItem(engine::Transform& cell, int index, int line);
    void RenderItem(engine::Transform& cell, int index);
    void OnCellForRowAtIndex(engine::Transform& child, int idx);
    void FitItemToView();
    // The content's scroll range after a size change, so that a shrinking list keeps its view inside it.
    void ClampContentPosition(engine::Vector2 size);
    void Listen();
    // Refused (logged) while a window update is under way.
    bool Busy(const char* operation) const;

    engine::Ref<engine::ScrollRect> mScrollRect;
    engine::Ref<engine::RectTransform> mContent;
    engine::SubscriptionToken m_ValueChangedToken = 0;
    engine::Vector2 mItemSize;
    std::vector<engine::Ref<engine::Transform>> mItems;  // the pool, in creation order
    // Per window update, reused (their capacity stays): indices shown again after being hidden, the
    // pool position of each index of the window (-1: none), and the free pool positions with a cursor.
    std::vector<int> mHideIdxItems;
    std::vector<int> mContains;
    std::vector<int> mOutOfContains;
    std::map<engine::ObjectId, engine::Ref<UICell>> mListCells;
    int mScrollLineIndex = 0;
    int mTotalCount = 0;  // lines in the window: those that fit plus one; 0 until built
    engine::Vector2 mStartPos;
    int mStartIndex = 0, mEndIndex = 0;
    engine::Vector2 mTempVector2;  // offset of the last placed cell from mStartPos
    bool m_Rendering = false;
};

}  // namespace qk
