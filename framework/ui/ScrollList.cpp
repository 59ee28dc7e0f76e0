// The scroll list's layout and recycling: cell size and auto-layout, start position and window size,
// pool growth and content size, the window update that rebinds only the indices that enter it, and
// the scrolling operations.
#include "framework/ui/ScrollList.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "framework/ui/UICell.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/widgets/ScrollRect.h"

namespace qk {
namespace {

using engine::Vector2;

// Shows childCount entries through a small pool of cells under a scroll rect's content. Each
// cell's object name holds the index it shows, and the window update reads those names to tell
// which cells stay and which are reused. SetItem measures the template and ends in ReBuild, which
// works out the start position and window size, has SetChildCount fill the pool and size the
// content, returns to the top and subscribes to scrolling. After that a scroll event does work
// only when the first visible line changes. Cell callbacks run inside the window update, where
// m_Rendering refuses rebuilds, count changes and nested updates.
constexpr Vector2 kTopLeft{0.0f, 1.0f};

// The index a pool cell's name holds; false when the name is not a decimal number.
bool ParseIndex(const std::string& name, int& index) {
    // from_chars stops quietly at the first non-digit, so "12abc" would parse as 12; requiring ptr
    // to reach the end rejects such names, and their cells count as free.
    const char* end = name.data() + name.size();
    const auto [ptr, error] = std::from_chars(name.data(), end, index);
    return !name.empty() && error == std::errc{} && ptr == end;
}

// Lines needed for `count` entries of `perLine` each.
int LineCount(int count, int perLine) { return (count + perLine - 1) / perLine; }

void SetRectSize(engine::RectTransform& rect, Vector2 size) {
    rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
}

}  // namespace

// Copies the settings only. The pool, the scroll rect and content handles, the listener token and
// the callbacks are left out, so a copy builds its own cells and never works on those of its
// source.
ScrollList::ScrollList(const ScrollList& other)
    : Behaviour(other),
      AddContentY(other.AddContentY),
      mIsAutoLayout(other.mIsAutoLayout),
      arrangement(other.arrangement),
      rowSpace(other.rowSpace),
      columuSpace(other.columuSpace),
      horizontalAlign(other.horizontalAlign),
      verticalAlign(other.verticalAlign),
      marginTop(other.marginTop),
      marginBottom(other.marginBottom),
      marginLeft(other.marginLeft),
      marginRight(other.marginRight),
      mForceRender(other.mForceRender),
      mHorizontalCenter(other.mHorizontalCenter),
      mIsSort(other.mIsSort),
      item(other.item),
      viewPort(other.viewPort),
      childCount(other.childCount),
      maxPerLine(other.maxPerLine) {}

void ScrollList::Awake() {
    mScrollRect = GetComponent<engine::ScrollRect>();
    engine::RectTransform* content = mScrollRect ? mScrollRect->Content() : nullptr;
    mContent = content;
    if (content) {
        // With anchors and pivot at the top left, the content's anchored position reads as scroll
        // distance: y rises from 0 as a vertical list scrolls down, x falls from 0 as a horizontal
        // one scrolls right. GetCurLineIndex and the clamps depend on these signs.
        content->SetAnchors(kTopLeft, kTopLeft);
        content->SetPivot(kTopLeft);
    }
}

void ScrollList::Start() {
    if (maxPerLine < 1) maxPerLine = 1;
    if (!Content()) {
        engine::Log::Info("ScrollRect " + gameObject().Name() + " Has No Content, Please Check And Retry.");
        return;
    }
    engine::RectTransform* viewport = mScrollRect->Viewport();
    // A viewport of zero width leaves nothing to fit cells into, so the list's own rectangle is
    // measured instead.
    if (viewport && viewport->GetRect().width != 0.0f) {
        viewPort = viewport->GetRect().Size();
    } else if (auto* own = GetComponent<engine::RectTransform>()) {
        viewPort = own->GetRect().Size();
    }
    if (item)
        SetItem(item.Get());
    else
        ReBuild();
    if (onInitScrollList) onInitScrollList();
}

// The scroll listener captures a bare `this`, so it has to be removed before the list goes. The
// scroll rect may already be gone, hence the checked handle.
void ScrollList::OnDestroy() {
    if (engine::ScrollRect* scroll = mScrollRect.Get()) scroll->OnValueChanged().Unsubscribe(m_ValueChangedToken);
    m_ValueChangedToken = 0;
}

engine::RectTransform* ScrollList::Content() const { return mContent.Get(); }

// Guards the pool and the window while UpdateRectItem walks them. A true result means the caller
// must return at once; its request is dropped, not postponed until the update ends.
bool ScrollList::Busy(const char* operation) const {
    if (!m_Rendering) return false;
    engine::Log::Error(std::string("ScrollList ") + gameObject().Name() + ": " + operation +
                       " called from a cell callback while the list renders; ignored");
    return true;
}

int ScrollList::PerLine() const { return std::max(1, maxPerLine); }

void ScrollList::SetItem(engine::GameObject* child) {
    if (!child) return;
    item = child;
    if (auto* rect = child->GetComponent<engine::RectTransform>()) {
        // This changes the template object itself, so cells instantiated from it later start with
        // the anchoring that PlaceItem's offsets assume.
        rect->SetAnchors(kTopLeft, kTopLeft);
        rect->SetPivot(kTopLeft);
        rect->SetAnchoredPosition(Vector2::Zero());
        mItemSize = rect->GetRect().Size();
        FitItemToView();
    }
    ReBuild();
}

void ScrollList::FitItemToView() {
    const int n = PerLine();
    // Along the axis across the scrolling: `size` is the cell's extent on it, `other` the other one,
    // `space` the gap between cells of a line; the view's extent and the margins on that axis.
    const bool vertical = arrangement == Arrangement::Vertical;
    if (!vertical && arrangement != Arrangement::Horizontal) return;
    float& size = vertical ? mItemSize.x : mItemSize.y;
    float& other = vertical ? mItemSize.y : mItemSize.x;
    float& space = vertical ? columuSpace : rowSpace;
    const float view = vertical ? viewPort.x : viewPort.y;
    const float margins = vertical ? marginLeft + marginRight : marginTop + marginBottom;
    // The cell extent at which n cells, their gaps and the margins exactly fill the view. With a
    // view of 640, 3 cells, gaps of 10 and margins of 20 in total it is (640 - 20 - 20) / 3 = 200.
    const float fit = (view - space * static_cast<float>(n - 1) - margins) / static_cast<float>(n);
    // A line of one cell is cut to the view even without auto-layout, and its extent along the
    // scrolling stays as it is.
    if (n < 2) {
        if (size > fit) size = fit;
    } else if (mIsAutoLayout) {
        // Continuing with a fit of 200: a 250 x 100 cell shrinks in proportion to 200 x 80, while
        // a cell 180 wide keeps its size and the gap grows to (640 - 540 - 20) / 2 = 40. `space`
        // refers to the list's own field, so the wider gap is kept; a second fit then gives 180
        // and changes nothing.
        if (size > fit) {
            other *= fit / size;
            size = fit;
        } else if (size < fit) {
            space = (view - size * static_cast<float>(n) - margins) / static_cast<float>(n - 1);
        }
    }
}

void ScrollList::ReBuild() {
    if (Busy("ReBuild")) return;
    engine::RectTransform* content = Content();
    if (!mScrollRect || !content || !item) return;
    // Only the handles are dropped. The cell objects stay under the content, hidden by the loop
    // below, and CreateItem takes them up again by child position, so a rebuild does not pile up
    // new ones.
    mItems.clear();
    engine::Transform& contentTransform = content->transform();
    for (int i = 0; i < contentTransform.ChildCount(); ++i) contentTransform.GetChild(i).gameObject().SetActive(false);

    const float n = static_cast<float>(PerLine());
    const float w = mItemSize.x, h = mItemSize.y;
    // Lines that fit into `view` with cells of `size` and `space` between them; a degenerate cell
    // (no extent with its gap) shows nothing.
    const auto fitting = [this](float view, float size, float space) {
        const float step = size + space;
        // Written as a negated test so that a NaN step is caught too. The -1 makes mTotalCount 0,
        // and SetChildCount then stops before creating cells.
        if (!(step > 0.0f)) {
            engine::Log::Error("ScrollList " + gameObject().Name() + ": the cell template has no extent along the "
                               "scrolling; the list stays empty");
            return -1;
        }
        // A view of 500 with cells of 90 and gaps of 10 gives floor(590 / 100) = 5. The callers
        // add one, and 6 lines cover the view at any scroll position, including when the first and
        // last lines are both partly visible.
        return static_cast<int>(std::floor((view + size) / step));
    };
    switch (arrangement) {
        case Arrangement::Vertical: {
            float x = marginLeft;
            // Middle centres the n cells and their n - 1 gaps and ignores the margins: three cells
            // of 100 with gaps of 10 in a view of 640 start at 320 - 160 = 160.
            if (horizontalAlign == HorizontalAlign::Middle)
                x = viewPort.x / 2 - (w * n + columuSpace * (n - 1)) / 2;
            else if (horizontalAlign == HorizontalAlign::Right)
                x = viewPort.x - marginRight - w * n - columuSpace * (n - 1);
            mStartPos = {x, -marginTop};
            mTotalCount = fitting(viewPort.y, h, rowSpace) + 1;
            break;
        }
        case Arrangement::Horizontal: {
            float y = -marginTop;
            if (verticalAlign == VerticalAlign::Middle)
                y = -(viewPort.y / 2 - (h * n + rowSpace * (n - 1)) / 2);
            else if (verticalAlign == VerticalAlign::Bottom)
                y = -(viewPort.y - marginBottom - h * n - rowSpace * (n - 1));
            mStartPos = {marginLeft, y};
            const int k = fitting(viewPort.x, w, columuSpace);
            mTotalCount = k + 1;
            // Fewer entries than k are centred along the scrolling as well. In a view of 500,
            // three cells of 90 with gaps of 10 start at 250 - 290 / 2 = 105.
            if (verticalAlign == VerticalAlign::Middle && mHorizontalCenter && childCount < k) {
                const float count = static_cast<float>(childCount);
                mStartPos.x = viewPort.x / 2 - (w * count + columuSpace * (count - 1)) / 2;
            }
            break;
        }
        default:
            // An unknown arrangement gets no window, so SetChildCount only stores the count.
            mTotalCount = 0;
            break;
    }
    // Passing the current count fills the pool and sizes the content without firing
    // onFirstInitScrollList, which needs a change from zero. It precedes BackTop because BackTop
    // can bind only cells that are already in the pool.
    SetChildCount(childCount, false);
    BackTop();
    Listen();
}

void ScrollList::Listen() {
    engine::ScrollRect* scroll = mScrollRect.Get();
    if (!scroll) return;
    // Only this list's own listener is replaced; the form's and other listeners stay.
    scroll->OnValueChanged().Unsubscribe(m_ValueChangedToken);
    m_ValueChangedToken = scroll->OnValueChanged().Subscribe([this](Vector2) { OnValueChanged(); });
}

void ScrollList::SetChildCount(int value, bool forceRender) {
    if (Busy("SetChildCount")) return;
    const int old = childCount;
    childCount = std::max(0, value);
    // Without a window the new count is just remembered, and the next ReBuild uses it.
    if (mTotalCount < 1) return;
    const int n = PerLine();
    // The pool stops at a full window: 6 lines of 3 need 18 cells, whether there are 20 entries or
    // 1000. It does not shrink here when the count falls; the window update hides the surplus.
    const std::size_t poolLimit = static_cast<std::size_t>(mTotalCount) * static_cast<std::size_t>(n);
    while (mItems.size() < static_cast<std::size_t>(childCount) && mItems.size() < poolLimit && item)
        CreateItem(static_cast<int>(mItems.size()));
    engine::RectTransform* content = Content();
    if (!content) return;

    const float lines = static_cast<float>(LineCount(childCount, n));
    Vector2 size;
    if (arrangement == Arrangement::Vertical) {
        size = {viewPort.x, marginTop + marginBottom + mItemSize.y * lines + rowSpace * (lines - 1) +
                                static_cast<float>(AddContentY)};
    } else {
        size = {marginLeft + marginRight + mItemSize.x * lines + columuSpace * (lines - 1),
                viewPort.y + static_cast<float>(AddContentY)};
    }
    SetRectSize(*content, size);
    // The clamp must come before GetCurLineIndex: after a shrink the old position could name a
    // line past the end, and the window would be empty. The update is forced because cells that
    // keep their index may now stand for other data.
    ClampContentPosition(size);
    UpdateRectItem(GetCurLineIndex(), true);
    // Fires whenever the count rises from zero, so a list emptied and filled again reports it
    // again.
    if (value >= 1 && old == 0 && onFirstInitScrollList) onFirstInitScrollList();
}

void ScrollList::ClampContentPosition(Vector2 size) {
    engine::RectTransform* content = Content();
    Vector2 position = content->AnchoredPosition();
    // The far end of the scroll range; a content no longer than the view has none beyond the start, so
    // a list shrunk below the view comes back to its start rather than leaving the window past its end.
    if (arrangement == Arrangement::Vertical) {
        const float last = std::max(0.0f, size.y - viewPort.y);
        if (position.y <= last) return;
        position.y = last;
    } else {
        // Horizontal positions are zero or negative: a content of 800 in a view of 500 ends at
        // -300, so a position of -450 is brought back to -300.
        const float last = std::min(0.0f, viewPort.x - size.x);
        if (position.x >= last) return;
        position.x = last;
    }
    content->SetAnchoredPosition(position);
}

void ScrollList::CreateItem(int p) {
    engine::Transform& content = Content()->transform();
    engine::Transform* cell = nullptr;
    // p equals the pool's size at the call, so existing children are taken in order before
    // anything new is instantiated.
    if (content.ChildCount() > p) {
        cell = &content.GetChild(p);
    } else {
        cell = &engine::Instantiate(*item, &content).transform();
        cell->SetLocalScale(engine::Vector3::One());
    }
    cell->gameObject().SetActive(false);  // until the window update shows it
    // The name makes the window update treat this cell as already holding index p, and such cells
    // are not placed again; that is why PlaceItem has to run here.
    cell->gameObject().SetName(std::to_string(p));
    mItems.emplace_back(cell);
    if (auto* rect = cell->gameObject().GetComponent<engine::RectTransform>()) SetRectSize(*rect, mItemSize);
    PlaceItem(*cell, p);
}

void ScrollList::PlaceItem(engine::Transform& cell, int index) {
    const int n = PerLine();
    const float line = static_cast<float>(index / n);
    const float k = static_cast<float>(index % n);
    const float w = mItemSize.x, h = mItemSize.y;
    if (arrangement == Arrangement::Vertical)
        mTempVector2 = {k * w + k * columuSpace, -line * h - line * rowSpace};
    else
        mTempVector2 = {line * w + line * columuSpace, -k * h - k * rowSpace};
    if (auto* rect = cell.gameObject().GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(mStartPos + mTempVector2);
}

int ScrollList::GetCurLineIndex() const {
    const engine::RectTransform* content = Content();
    if (!content) return 0;
    const Vector2 position = content->AnchoredPosition();
    float v = 0, step = 0;
    if (arrangement == Arrangement::Vertical) {
        v = position.y - marginTop + rowSpace;
        step = mItemSize.y + rowSpace;
    } else if (arrangement == Arrangement::Horizontal) {
        v = -position.x - marginLeft + columuSpace;
        step = mItemSize.x + columuSpace;
    } else {
        return 0;
    }
    if (v < 0 || !(step > 0.0f)) return 0;
    return static_cast<int>(std::floor(v / step));
}

void ScrollList::OnValueChanged() {
    const int line = GetCurLineIndex();
    // Within one line the cells simply travel with the content, so nothing has to be placed or
    // bound.
    if (line != mScrollLineIndex) UpdateRectItem(line, false);
}

void ScrollList::UpdateRectItem(int line, bool forceRender) {
    if (line < 0 || Busy("a window update")) return;
    m_Rendering = true;
    const int n = PerLine();
    mStartIndex = line * n;
    mEndIndex = std::min((line + mTotalCount) * n, childCount);
    // Scrolling beyond the end can put the start index past the count; the window is then empty,
    // not negative, which the cast below relies on.
    const int window = std::max(0, mEndIndex - mStartIndex);

    // Sort the pool: cells whose index stays in the window keep it (and their place), the others are
    // hidden and freed for the indices that enter it.
    mContains.assign(static_cast<std::size_t>(window), -1);
    mOutOfContains.clear();
    mHideIdxItems.clear();
    for (std::size_t pos = 0; pos < mItems.size(); ++pos) {
        engine::Transform* cell = mItems[pos].Get();
        if (!cell) continue;  // destroyed by someone else: the pool goes on without it
        engine::GameObject& object = cell->gameObject();
        int index = 0;
        // The last condition settles duplicates: when two cells carry the same index the first
        // keeps it and the second is freed.
        const bool inside = ParseIndex(object.Name(), index) && index >= mStartIndex && index < mEndIndex &&
                            mContains[static_cast<std::size_t>(index - mStartIndex)] < 0;
        if (!inside) {
            mOutOfContains.push_back(static_cast<int>(pos));
            object.SetActive(false);
            continue;
        }
        if (!object.ActiveSelf()) {
            // A cell that was hidden but has the right name may show old content, so its index is
            // noted and mForceRender can have it bound again.
            mHideIdxItems.push_back(index);
            object.SetActive(true);
        }
        mContains[static_cast<std::size_t>(index - mStartIndex)] = static_cast<int>(pos);
    }

    std::size_t nextFree = 0;
    for (int index = mStartIndex; index < mEndIndex; ++index) {
        const int pos = mContains[static_cast<std::size_t>(index - mStartIndex)];
        if (pos >= 0) {
            engine::Transform& cell = *mItems[static_cast<std::size_t>(pos)].Get();
            const bool shownAgain = mForceRender && std::find(mHideIdxItems.begin(), mHideIdxItems.end(), index) !=
                                                        mHideIdxItems.end();
            if (forceRender || shownAgain) {
                SortItem(cell, index, line);
                RenderItem(cell, index);
            }
            continue;
        }
        if (nextFree >= mOutOfContains.size()) continue;  // only when pool cells were destroyed
        engine::Transform& cell = *mItems[static_cast<std::size_t>(mOutOfContains[nextFree++])].Get();
        cell.gameObject().SetActive(true);
        PlaceItem(cell, index);
        SortItem(cell, index, line);
        // Renamed before the callbacks run, so they already see the matching name; the next window
        // update sorts the cell by it.
        cell.gameObject().SetName(std::to_string(index));
        RenderItem(cell, index);
    }

    // Stored only after the loop, because SortItem compares the new line with the previous one to
    // tell the scrolling direction.
    mScrollLineIndex = line;
    mContains.clear();
    mOutOfContains.clear();
    mHideIdxItems.clear();
    m_Rendering = false;
}

void ScrollList::SortItem(engine::Transform& cell, int index, int line) {
    if (!mIsSort) return;
    // Keeps sibling order in step with index order. Scrolling back, an entering cell goes to its
    // place counted from the window's start; otherwise it goes last, which stays in order because
    // the window is walked in ascending index.
    if (line < mScrollLineIndex)
        cell.SetSiblingIndex(index - mStartIndex);
    else
        cell.SetAsLastSibling();
}

void ScrollList::RenderItem(engine::Transform& cell, int index) {
    if (onItemRender) onItemRender(index, cell);
    OnCellForRowAtIndex(cell, index);
}

void ScrollList::OnCellForRowAtIndex(engine::Transform& child, int idx) {
    if (!onCellForRowAtIndexPath) return;
    const engine::ObjectId key = child.Id();
    auto found = mListCells.find(key);
    // The UICell lookup is done once per cell object and kept under its id. A missing component is
    // remembered too, so it is not searched for on each bind.
    if (found == mListCells.end()) {
        AddCell(key, child.gameObject().GetComponent<UICell>());
        found = mListCells.find(key);
    }
    onCellForRowAtIndexPath(idx, child, found->second.Get());
}

void ScrollList::AddCell(engine::ObjectId hashCode, UICell* cell) { mListCells.try_emplace(hashCode, cell); }

void ScrollList::RefreshViewItem() { UpdateRectItem(GetCurLineIndex(), true); }

// Lays out again with the cell size already measured; measuring and fitting happen in SetItem,
// which ReSize also goes through.
void ScrollList::SetMaxPerLine(int max) {
    maxPerLine = max;
    ReBuild();
}

void ScrollList::SetViewPort(Vector2 port) {
    // Differences below about 0.00001 units count as no change, which spares a rebuild that would
    // send the list back to its top.
    if ((port - viewPort).SqrMagnitude() < 1e-10f) return;
    viewPort = port;
    ReBuild();
}

Vector2 ScrollList::ContentSize() const {
    const engine::RectTransform* content = Content();
    return content ? content->GetRect().Size() : Vector2::Zero();
}

void ScrollList::ReSize(Vector2 nsize) {
    // A gap that auto-layout widened for the old size must not count in the new fit. A configured
    // column gap is dropped with it, while rowSpace stays.
    columuSpace = 0;
    if (engine::ScrollRect* scroll = mScrollRect.Get()) {
        engine::RectTransform* viewport = scroll->Viewport();
        if (viewport && viewport->GetRect().width != 0.0f) viewPort = viewport->GetRect().Size();
    }
    engine::GameObject* child = item.Get();
    if (!child) return;
    // Zero means keeping the template's present size. Any other size is written to the template
    // itself, where SetItem then measures it.
    if (nsize != Vector2::Zero())
        if (auto* rect = child->GetComponent<engine::RectTransform>()) SetRectSize(*rect, nsize);
    SetItem(child);
}

void ScrollList::BackTop() {
    if (engine::RectTransform* content = Content()) content->SetAnchoredPosition(Vector2::Zero());
    UpdateRectItem(0, true);
}

void ScrollList::BackBottom() {
    if (engine::RectTransform* content = Content()) {
        const Vector2 size = content->GetRect().Size();
        content->SetAnchoredPosition(arrangement == Arrangement::Vertical ? Vector2{0.0f, size.y - viewPort.y}
                                                                          : Vector2{viewPort.x - size.x, 0.0f});
    }
    // Negative when the whole list fits into the window: nothing is re-rendered then.
    UpdateRectItem(LineCount(childCount, PerLine()) + 1 - mTotalCount, true);
}

void ScrollList::JumpToViewItem(int index, bool ani) {
    engine::ScrollRect* scroll = mScrollRect.Get();
    const int n = PerLine();
    const int lines = LineCount(childCount, n);
    if (!scroll || lines == 0) return;  // an empty list has no line to go to
    const float share = static_cast<float>(index / n) / static_cast<float>(lines);
    if (arrangement == Arrangement::Vertical)
        scroll->SetVerticalNormalizedPosition(1.0f - share);
    else
        scroll->SetHorizontalNormalizedPosition(share);
}

void ScrollList::JumpToViewItem(int index, float align) {
    engine::RectTransform* content = Content();
    if (!content) return;
    const float line = static_cast<float>(index / PerLine());
    const float a = std::clamp(align, 0.0f, 1.0f);
    const Vector2 size = content->GetRect().Size();
    if (arrangement == Arrangement::Vertical) {
        const float step = mItemSize.y + rowSpace;
        const float y = marginTop + step * line + a * (step - viewPort.y);
        content->SetAnchoredPosition({0.0f, std::clamp(y, 0.0f, std::max(0.0f, size.y - viewPort.y))});
    } else {
        const float step = mItemSize.x + columuSpace;
        const float x = -marginLeft - (step * line + a * (step - viewPort.x));
        content->SetAnchoredPosition({std::clamp(x, std::min(0.0f, viewPort.x - size.x), 0.0f), 0.0f});
    }
    UpdateRectItem(GetCurLineIndex(), true);
}

void ScrollList::SetCutContentPosition(Vector2 pos) {
    // The position is taken as given, with no clamp and no window update from here.
    if (engine::RectTransform* content = Content()) content->SetAnchoredPosition(pos);
}

Vector2 ScrollList::GetCutContentPosition() const {
    const engine::RectTransform* content = Content();
    return content ? content->AnchoredPosition() : Vector2::Zero();
}

void ScrollList::AddChild(int index) {
    if (index < 0) return;
    // Visible cells are bound again during this call, so the caller's data must already contain
    // the new entry.
    SetChildCount(childCount + 1, false);
}

void ScrollList::RemoveChild(int index) {
    // An index outside the list leaves the count alone. As with AddChild, the data has to be
    // changed before the call.
    if (index < 0 || index >= childCount) return;
    SetChildCount(childCount - 1, false);
}

}  // namespace qk
