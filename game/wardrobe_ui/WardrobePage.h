// The base of the wardrobe's pages: each page is a component of the wardrobe's template that shows its
// object only for its own page index.
#pragma once

#include "runtime/engine/scene/Component.h"

namespace qk::main {

// Main thread only; the wardrobe form hands every page each new index.
class WardrobePage : public engine::Component {
public:
    // The page index this page shows for (its template field "mPage" may change it).
    int PageNumber() const { return mPage; }
    bool IsShown() const;

protected:
    explicit WardrobePage(int page) : mPage(page) {}
    // Shows the page's object for its own index and hides it for any other; answers whether it is its own.
    bool ShowForPage(int page);

    int mPage;
};

}  // namespace qk::main
