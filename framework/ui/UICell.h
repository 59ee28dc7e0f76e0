// The optional marker on a scroll list's cell template: the list hands it to the per-cell callback, so
// that a form can remember on the cell which entry it shows.
#pragma once

#include "runtime/engine/scene/Component.h"

namespace qk {

// No behaviour of its own; the list never writes Idx.
class UICell : public engine::Behaviour<UICell> {
public:
    int Idx = 0;  // free for the form: usually the index the cell shows
};

}  // namespace qk
