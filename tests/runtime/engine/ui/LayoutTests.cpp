// Layout: rows and columns over a table of padding, spacing, alignment, size control, force expand
// and flexible shares; grid constraints and start corners; content size fitting; and relayout when
// children are activated, ignored or report new sizes.
#include <array>
#include <vector>

#include "UITestSupport.h"
#include "runtime/engine/ui/ContentSizeFitter.h"
#include "runtime/engine/ui/GridLayoutGroup.h"
#include "runtime/engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/LayoutElement.h"
#include "runtime/engine/ui/LayoutRebuilder.h"

namespace engine::test {
namespace {

// Builds small UI hierarchies, runs a frame, and compares where the layout groups put their
// children with positions worked out by hand. The row and grid tests walk tables of cases,
// configuring a fresh canvas per entry and measuring it through PlacementIn and ExpectPlacement.
// The fitter test instead keeps one list alive and changes its children step by step, so its
// expected heights build on the earlier edits. In all three, results are read after Frame() or a
// forced rebuild, because setting a property is not expected to move anything by itself.
constexpr float kEps = 1e-3f;

// A child's place in its group: left edge, distance of its top edge below the group's top, size.
struct Placement {
    float left, top, width, height;
};

// Corners 0 and 2 are the lower-left and upper-right ones. Taking them into the group's local
// space removes the canvas placement, and subtracting from the group's own rect edges removes its
// pivot. Local y points up while the tables measure down, hence YMax minus the child's top. This
// assumes the child is not rotated relative to the group.
Placement PlacementIn(const RectTransform& group, const RectTransform& child) {
    std::array<Vector3, 4> corners;
    child.GetWorldCorners(corners);
    const Vector3 min = group.transform().InverseTransformPoint(corners[0]);
    const Vector3 max = group.transform().InverseTransformPoint(corners[2]);
    const Rect r = group.GetRect();
    return {min.x - r.XMin(), r.YMax() - max.y, max.x - min.x, max.y - min.y};
}

void ExpectPlacement(const Placement& actual, const Placement& expected, const std::string& what) {
    EXPECT_NEAR(actual.left, expected.left, kEps) << what << ": left";
    EXPECT_NEAR(actual.top, expected.top, kEps) << what << ": top";
    EXPECT_NEAR(actual.width, expected.width, kEps) << what << ": width";
    EXPECT_NEAR(actual.height, expected.height, kEps) << what << ": height";
}

// min, preferred, flexible per axis (-1: no opinion).
struct ChildSpec {
    float minWidth, preferredWidth, flexibleWidth;
    float minHeight, preferredHeight, flexibleHeight;
};

// One table row describes a whole group. The expected list runs parallel to children and is
// indexed with the same i, so both must have the same length.
struct RowCase {
    const char* name;
    bool vertical;
    RectOffset padding;
    float spacing;
    TextAnchor alignment;
    bool controlSize;  // both axes
    bool forceExpand;  // both axes
    Vector2 groupSize;
    std::vector<ChildSpec> children;  // uncontrolled children keep a 40 x 20 size delta
    std::vector<Placement> expected;
};

// Prefers 50 x 30 and leaves min and flexible unset. That differs from the 40 x 20 size delta on
// purpose: the resulting size shows whether the group controlled the child.
const ChildSpec kPlain{-1, 50, -1, -1, 30, -1};

// Padding reads left, right, top, bottom. Expanded row: 400 - 20 padding - 20 spacing = 360, so
// 120 per child. Centred row: the content is 3 * 50 + 20 = 170 of 380, and half of the spare 210
// plus padding 10 starts it at 115. Sizes kept: a 40-wide child sits at the right of its 120 cell,
// 10 + 120 - 40 = 90. Flexible: the 200 beyond the preferred widths splits 50, 150, 0. Squeezed:
// 120 lies halfway between the minimum sum 60 and the preferred sum 180, so widths are 20 + 0.5 *
// 40 = 40.
const RowCase kRowCases[] = {
    {"row, controlled, expanded", false, {10, 10, 5, 5}, 10, TextAnchor::UpperLeft, true, true, {400, 100},
     {kPlain, kPlain, kPlain},
     {{10, 5, 120, 90}, {140, 5, 120, 90}, {270, 5, 120, 90}}},
    {"row, controlled, centred, not expanded", false, {10, 10, 5, 5}, 10, TextAnchor::MiddleCenter, true, false,
     {400, 100}, {kPlain, kPlain, kPlain},
     {{115, 35, 50, 30}, {175, 35, 50, 30}, {235, 35, 50, 30}}},
    {"row, sizes kept, expanded cells, lower right", false, {10, 10, 5, 5}, 10, TextAnchor::LowerRight, false, true,
     {400, 100}, {kPlain, kPlain, kPlain},
     {{90, 75, 40, 20}, {220, 75, 40, 20}, {350, 75, 40, 20}}},
    {"row, flexible shares 1 : 3 : 0", false, {}, 0, TextAnchor::UpperLeft, true, false, {400, 100},
     {{-1, 50, 1, -1, 30, -1}, {-1, 50, 3, -1, 30, -1}, {-1, 100, 0, -1, 30, -1}},
     {{0, 0, 100, 30}, {100, 0, 200, 30}, {300, 0, 100, 30}}},
    {"row squeezed between min and preferred", false, {}, 0, TextAnchor::UpperLeft, true, false, {120, 100},
     {{20, 60, -1, -1, 30, -1}, {20, 60, -1, -1, 30, -1}, {20, 60, -1, -1, 30, -1}},
     {{0, 0, 40, 30}, {40, 0, 40, 30}, {80, 0, 40, 30}}},
    {"column, controlled, not expanded, centred across", true, {0, 0, 10, 0}, 5, TextAnchor::UpperCenter, true, false,
     {200, 300}, {kPlain, kPlain},
     {{75, 10, 50, 30}, {75, 45, 50, 30}}},
    {"column, expanded", true, {}, 0, TextAnchor::UpperLeft, true, true, {200, 300}, {kPlain, kPlain},
     {{0, 0, 200, 150}, {0, 150, 200, 150}}},
};

using LayoutTest = UITest;

TEST_F(LayoutTest, RowsAndColumnsPlaceTheirChildren) {
    for (const RowCase& c : kRowCases) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = CreateCanvas(c.name);
        RectTransform& groupRect = CreateUI("Group", canvas.transform(), c.groupSize);
        // Both directions share the base class that owns the setters, so the configuration below
        // is written once and the concrete component alone decides the axis.
        HorizontalOrVerticalLayoutGroup* group = nullptr;
        if (c.vertical) {
            group = &groupRect.gameObject().AddComponent<VerticalLayoutGroup>();
        } else {
            group = &groupRect.gameObject().AddComponent<HorizontalLayoutGroup>();
        }
        group->SetPadding(c.padding);
        group->SetSpacing(c.spacing);
        group->SetChildAlignment(c.alignment);
        group->SetChildControlWidth(c.controlSize);
        group->SetChildControlHeight(c.controlSize);
        group->SetChildForceExpandWidth(c.forceExpand);
        group->SetChildForceExpandHeight(c.forceExpand);
        std::vector<RectTransform*> children;
        for (const ChildSpec& spec : c.children) {
            RectTransform& child = CreateUI("Child", groupRect.transform(), {40, 20});
            LayoutElement& element = child.gameObject().AddComponent<LayoutElement>();
            element.SetMinWidth(spec.minWidth);
            element.SetPreferredWidth(spec.preferredWidth);
            element.SetFlexibleWidth(spec.flexibleWidth);
            element.SetMinHeight(spec.minHeight);
            element.SetPreferredHeight(spec.preferredHeight);
            element.SetFlexibleHeight(spec.flexibleHeight);
            children.push_back(&child);
        }
        // Layout runs within the frame, after the group and its children are fully configured; the
        // placements below are valid from here on.
        Frame();
        for (std::size_t i = 0; i < children.size(); ++i)
            ExpectPlacement(PlacementIn(groupRect, *children[i]), c.expected[i], "child " + std::to_string(i));
        // The fixture lives through the whole loop, so a finished case is switched off to keep its
        // canvas out of the frames run for later cases.
        canvas.gameObject().SetActive(false);
    }
}

// Children 0, 1 and 6 are enough to pin the fill order: the first shows the start corner, the
// second the start axis, and the last of the seven shows where filling wraps. Rows count from the
// top and columns from the left, whatever the start corner.
struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    // Cell (column, row) of children 0, 1 and 6.
    std::array<std::array<int, 2>, 3> cells;
    Vector2 preferredSize;
};

TEST_F(LayoutTest, GridConstraintsAndStartCorners) {
    using G = GridLayoutGroup;
    // Seven cells in three columns need three rows: 3 * 50 + 2 * 10 = 170 wide and 3 * 40 + 2 * 5
    // = 130 high. In two rows they need four columns: 4 * 50 + 3 * 10 = 230 by 2 * 40 + 5 = 85.
    // Filling down first, child 6 lands in column 6 / 2 = 3, row 0.
    const GridCase cases[] = {
        {"three columns", G::Constraint::FixedColumnCount, 3, G::Corner::UpperLeft, G::Axis::Horizontal,
         {{{0, 0}, {1, 0}, {0, 2}}}, {170, 130}},
        {"three columns from the lower right", G::Constraint::FixedColumnCount, 3, G::Corner::LowerRight,
         G::Axis::Horizontal, {{{2, 2}, {1, 2}, {2, 0}}}, {170, 130}},
        {"two rows filled down first", G::Constraint::FixedRowCount, 2, G::Corner::UpperLeft, G::Axis::Vertical,
         {{{0, 0}, {0, 1}, {3, 0}}}, {230, 85}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = CreateCanvas(c.name);
        RectTransform& gridRect = CreateUI("Grid", canvas.transform());
        GridLayoutGroup& grid = gridRect.gameObject().AddComponent<GridLayoutGroup>();
        grid.SetCellSize({50, 40});
        grid.SetSpacing({10, 5});
        grid.SetConstraint(c.constraint);
        grid.SetConstraintCount(c.count);
        grid.SetStartCorner(c.corner);
        grid.SetStartAxis(c.axis);
        // The grid gets no explicit size, so fitting both axes makes its rect equal the preferred
        // size. Without spare room, the cell offsets checked below need no alignment term.
        ContentSizeFitter& fitter = gridRect.gameObject().AddComponent<ContentSizeFitter>();
        fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
        fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        std::vector<RectTransform*> children;
        for (int i = 0; i < 7; ++i) children.push_back(&CreateUI("Cell", gridRect.transform()));
        Frame();
        ExpectNear(gridRect.GetRect().Size(), c.preferredSize, kEps, "fitted to the grid");
        const int probe[3] = {0, 1, 6};
        for (int k = 0; k < 3; ++k) {
            const auto [column, row] = c.cells[static_cast<std::size_t>(k)];
            // The step between cells is the cell plus its spacing: 50 + 10 = 60 across and 40 + 5
            // = 45 down.
            ExpectPlacement(PlacementIn(gridRect, *children[static_cast<std::size_t>(probe[k])]),
                            {column * 60.0f, row * 45.0f, 50, 40}, "child " + std::to_string(probe[k]));
        }
        canvas.gameObject().SetActive(false);
    }
}

TEST_F(LayoutTest, ContentSizeFitterFollowsContentAndChildChanges) {
    Canvas& canvas = CreateCanvas();
    RectTransform& list = CreateUI("List", canvas.transform(), {200, 10});
    VerticalLayoutGroup& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    group.SetPadding({0, 0, 10, 10});
    group.SetSpacing(5);
    group.SetChildForceExpandHeight(false);
    ContentSizeFitter& fitter = list.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<LayoutElement*> rows;
    for (const float height : {30.0f, 40.0f, 50.0f}) {
        RectTransform& row = CreateUI("Row", list.transform());
        rows.push_back(&row.gameObject().AddComponent<LayoutElement>());
        rows.back()->SetPreferredHeight(height);
    }
    Frame();
    // Padding 20, rows 120 and two gaps of 5 give 150, replacing the initial height of 10.
    EXPECT_NEAR(list.GetRect().height, 20 + 30 + 40 + 50 + 2 * 5, kEps);
    EXPECT_NEAR(list.GetRect().width, 200, kEps) << "the unfitted axis keeps its size";

    // A row switched off leaves the layout at the next frame.
    rows[1]->gameObject().SetActive(false);
    Frame();
    // The inactive row takes its gap with it: two rows leave one gap, so 20 + 80 + 5 = 105.
    EXPECT_NEAR(list.GetRect().height, 20 + 30 + 50 + 5, kEps);

    // A row that asks to be ignored leaves it too; a new size is picked up.
    rows[1]->gameObject().SetActive(true);
    rows[2]->SetIgnoreLayout(true);
    rows[0]->SetPreferredHeight(60);
    Frame();
    // Row 1 is back at 40, row 0 now asks for 60, and the ignored 50 counts for neither height nor
    // spacing: 125.
    EXPECT_NEAR(list.GetRect().height, 20 + 60 + 40 + 5, kEps);

    // An image reports its sprite's size; an immediate rebuild needs no frame.
    RectTransform& icon = CreateUI("Icon", list.transform());
    Sprite sprite;
    sprite.texture = backend.CreateTexture({8, 8}, std::vector<std::uint8_t>(8 * 8 * 4, 255));
    sprite.textureSize = {8, 8};
    sprite.rect = {0, 0, 8, 8};
    icon.gameObject().AddComponent<Image>().SetSprite(sprite);
    // Reading the height straight after this call works because the rebuild covers both the
    // group's new child and the fitter on the list. The 8-unit icon adds its height and a second
    // gap, giving 138.
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_NEAR(list.GetRect().height, 20 + 60 + 40 + 8 + 2 * 5, kEps);
    EXPECT_FALSE(LayoutRebuilder::HasPending());
}

}  // namespace
}  // namespace engine::test
