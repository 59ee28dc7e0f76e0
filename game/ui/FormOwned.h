// What a form or page builds in OnInit from its own objects (owned cells, nodes, lookup tables): a copy of
// the form (Instantiate) starts without it and builds its own, since the original's parts name the
// original's objects.
#pragma once

#include <utility>

namespace qk::main {

// T default-constructible (a std::unique_ptr, a std::map of them, a vector); used as T itself.
template <class T>
class FormOwned : public T {
public:
    FormOwned() = default;
    FormOwned(const FormOwned&) : T() {}
    FormOwned& operator=(const FormOwned&) {
        static_cast<T&>(*this) = T();
        return *this;
    }
    FormOwned(FormOwned&&) noexcept = default;
    FormOwned& operator=(FormOwned&&) noexcept = default;
    ~FormOwned() = default;
    using T::operator=;
};

}  // namespace qk::main
