// A scroll list on a canvas for the list tests: a scroll view centred on the 800 x 600 screen with its
// content, an inactive cell template beside the content, scripted drags, and a record of the render
// callbacks (which cell showed which index, in firing order).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/ScrollList.h"
#include "framework/ui/UICell.h"
#include "runtime/engine/ui/widgets/ScrollRect.h"
#include "tests/runtime/engine/ui/widgets/WidgetTestSupport.h"

namespace qk::test {

// Where a list stands: the settings a test gives before the list starts.
struct ListLayout {
    ScrollList::Arrangement arrangement = ScrollList::Arrangement::Vertical;
    engine::Vector2 view{400, 500};
    engine::Vector2 cell{100, 100};
    int perLine = 1;
    float rowSpace = 0, columuSpace = 0;
    float marginTop = 0, marginBottom = 0, marginLeft = 0, marginRight = 0;
    bool autoLayout = true;
};

// One render callback: the index and the cell object's id.
struct Render {
    int index;
    engine::ObjectId cell;
    bool operator==(const Render&) const = default;
};

class ScrollListTest : public engine::test::WidgetTest {
protected:
    // Builds the list (not started: the first Frame starts it).
    void Build(const ListLayout& layout) {
        engine::Image& view = CreateImage("List", Root(), {0, 0}, layout.view);
        scroll = &view.gameObject().AddComponent<engine::ScrollRect>();
        content = &CreateUI("Content", view.transform(), {0, 0});
        scroll->SetContent(content);
        const bool vertical = layout.arrangement == ScrollList::Arrangement::Vertical;
        scroll->SetHorizontal(!vertical);
        scroll->SetVertical(vertical);
        engine::RectTransform& cell = CreateUI("CellTemplate", view.transform(), layout.cell);
        cell.gameObject().AddComponent<UICell>();
        cell.gameObject().SetActive(false);
        list = &view.gameObject().AddComponent<ScrollList>();
        list->arrangement = layout.arrangement;
        list->maxPerLine = layout.perLine;
        list->rowSpace = layout.rowSpace;
        list->columuSpace = layout.columuSpace;
        list->marginTop = layout.marginTop;
        list->marginBottom = layout.marginBottom;
        list->marginLeft = layout.marginLeft;
        list->marginRight = layout.marginRight;
        list->mIsAutoLayout = layout.autoLayout;
        list->item = cell.gameObject();
        list->onItemRender = [this](int index, engine::Transform& child) {
            renders.push_back({index, child.Id()});
            calls.push_back("render " + std::to_string(index));
        };
        list->onCellForRowAtIndexPath = [this](int index, engine::Transform& child, UICell* marker) {
            EXPECT_NE(marker, nullptr);
            if (marker) marker->Idx = index;
            calls.push_back("cell " + std::to_string(index));
        };
    }

    // The content's active children as (index named, object id), ordered by index.
    std::vector<std::pair<int, engine::ObjectId>> Shown() const {
        std::vector<std::pair<int, engine::ObjectId>> shown;
        engine::Transform& parent = content->transform();
        for (int i = 0; i < parent.ChildCount(); ++i) {
            engine::GameObject& child = parent.GetChild(i).gameObject();
            if (child.ActiveSelf()) shown.emplace_back(std::stoi(child.Name()), child.transform().Id());
        }
        std::sort(shown.begin(), shown.end());
        return shown;
    }
    std::vector<int> ShownIndices() const {
        std::vector<int> indices;
        for (const auto& [index, id] : Shown()) indices.push_back(index);
        return indices;
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i < to; ++i) out.push_back(i);
        return out;
    }
    std::vector<int> RenderedIndices() const {
        std::vector<int> out;
        for (const Render& r : renders) out.push_back(r.index);
        return out;
    }
    int PoolSize() const { return content->transform().ChildCount(); }
    engine::Vector2 Position() const { return content->AnchoredPosition(); }

    // A finger pressing at the view's centre and moving by `step` on each of `steps` frames, then
    // lifting; the frames that deliver it run (gliding goes on afterwards).
    void Drag(engine::Vector2 step, int steps) {
        int frame = input.FrameIndex() + 1;
        engine::Vector2 at = kCenter;
        script->Press(frame++, 0, at);
        for (int i = 0; i < steps; ++i) {
            at += step;
            script->Move(frame++, 0, at);
        }
        script->Release(frame, 0, at);
        RunScript();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    ScrollList* list = nullptr;
    std::vector<Render> renders;
    std::vector<std::string> calls;
};

}  // namespace qk::test
