// A wardrobe page showing itself for its index.
#include "game/wardrobe_ui/WardrobePage.h"

#include "runtime/engine/scene/GameObject.h"

namespace qk::main {

bool WardrobePage::IsShown() const { return gameObject().ActiveInHierarchy(); }

bool WardrobePage::ShowForPage(int page) {
    const bool own = page == mPage;
    gameObject().SetActive(own);
    return own;
}

}  // namespace qk::main
