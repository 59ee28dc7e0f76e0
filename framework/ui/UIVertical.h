// UIVertical: the simple recycled list scrolling vertically, `columnCount` items per row.
#pragma once

#include "framework/ui/UIRecycledList.h"

namespace qk {

class UIVertical final : public engine::Behaviour<UIVertical, UIRecycledList> {
public:
    UIVertical() : Behaviour(true) {}
    UIVertical(const UIVertical&) = default;

    int RowSum() const { return LineSum(); }
};

}  // namespace qk
