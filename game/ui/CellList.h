// The list cells a form made from its own template, kept for its later openings.
#pragma once

#include <memory>
#include <vector>

namespace qk::main {

// Owned by the form; a copy of the form (Instantiate) starts without cells and makes its own from its
// own template, since these cells belong to the original's objects.
template <class T>
class CellList : public std::vector<std::unique_ptr<T>> {
public:
    CellList() = default;
    CellList(const CellList&) {}
    CellList& operator=(const CellList&) {
        this->clear();
        return *this;
    }
    CellList(CellList&&) noexcept = default;
    CellList& operator=(CellList&&) noexcept = default;
    ~CellList() = default;
};

}  // namespace qk::main
