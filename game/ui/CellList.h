// The list cells a form made from its own template, kept for its later openings.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Transform.h"

namespace qk::main {

// Owned by the form; a copy of the form (Instantiate) starts without cells and makes its own from its
// own template, since these cells belong to the original's objects.
template <class T>
class CellList : public std::vector<std::unique_ptr<T>> {
public:
    CellList() = default;
    CellList(const CellList&) : std::vector<std::unique_ptr<T>>() {}
    CellList& operator=(const CellList&) {
        this->clear();
        return *this;
    }
    CellList(CellList&&) noexcept = default;
    CellList& operator=(CellList&&) noexcept = default;
    ~CellList() = default;

    // Cell i (at most one past the last), made on a copy of `cellTemplate` under `parent` when the list
    // is that short; null without the template or the parent.
    T* Reuse(std::size_t i, engine::Transform* cellTemplate, engine::Transform* parent) {
        if (i < this->size()) return (*this)[i].get();
        if (!cellTemplate || !parent) return nullptr;
        engine::GameObject& copy = engine::Instantiate(cellTemplate->gameObject(), parent);
        return this->emplace_back(std::make_unique<T>(copy.transform())).get();
    }
};

}  // namespace qk::main
