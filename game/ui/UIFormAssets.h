// The template path each form id opens, with the layout choice applied: one stable record per form and
// layout, so that the frame's many look-ups by id (is it open, is it loading, open it) build nothing.
#pragma once

#include <functional>
#include <string>

#include "game/data/tables/QKUIFormInfo.h"

namespace qk::main::UIFormAssets {

// One form's template for one layout. Built once and never changed: a reference to it stays valid,
// and says the same, until the process state is reset.
struct Record {
    std::string layout;  // the layout it opens: the row's own or the chosen one
    std::string module;
    std::string path;    // empty when the names lead out of the asset root
    // Whether the template is among the assets; found once, it is not looked for again.
    bool HasTemplate() const;
    mutable bool found = false;  // HasTemplate's answer once it was yes
};

// Answers the layout a form opens instead of its row's own (empty: the row's own); asked at each
// look-up, since its answer may change (an event starts), while what an answer names is checked only
// when the answer changes.
using LayoutChoice = std::function<std::string(int uiFormId)>;
void SetLayoutChoice(LayoutChoice choice);

// The row's record under the choice's present answer. A chosen name must be a plain name (letters,
// digits, underscores) of a layout among the assets in the row's module; any other is logged once per
// answer and the row's own layout opens.
const Record& Of(const QKUIFormInfo& row);

}  // namespace qk::main::UIFormAssets
