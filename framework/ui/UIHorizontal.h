// UIHorizontal: the simple recycled list scrolling horizontally, `rowCount` items per column.
#pragma once

#include "framework/ui/UIRecycledList.h"

namespace qk {

class UIHorizontal final : public engine::Behaviour<UIHorizontal, UIRecycledList> {
public:
    UIHorizontal() : Behaviour(false) {}
    UIHorizontal(const UIHorizontal&) = default;

    int ColumnSum() const { return LineSum(); }
};

}  // namespace qk
