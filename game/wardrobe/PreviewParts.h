// The parts the canvas previews of a skin share: an animated head or tail borrowed from the installed
// expression source (the latest request wins), and a static eyes or mouth picture from its face-part row.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace qk::main {

// One animated part slot of a preview. Main thread only. A part that arrives after a newer request, a
// Clear, or after the slot is gone is given back at once; the slot gives its part back when it goes. A
// copy (a preview instantiated from its template) holds no part and no request.
class BorrowedExpression {
public:
    using Arrived = std::function<void(engine::GameObject& item)>;

    BorrowedExpression() = default;
    BorrowedExpression(const BorrowedExpression&) {}
    BorrowedExpression& operator=(const BorrowedExpression&) = delete;
    ~BorrowedExpression();

    // Expression `expressionId`'s face (or tail) under `parent`: when it arrives the previous part goes
    // back, the new one is kept at scale 1 and `arrived` runs; `failed` (may be empty) runs instead when
    // the source has none. Nothing without an installed source.
    void Request(engine::Transform& parent, int expressionId, bool tail, Arrived arrived, std::function<void()> failed);
    // Gives the part back and drops the request on its way.
    void Clear();
    engine::GameObject* Item() const;

private:
    struct Slot {
        engine::Ref<engine::GameObject> item;
        std::uint32_t request = 0;  // numbers the requests; only the latest is kept
        void GiveBack();
    };
    std::shared_ptr<Slot> m_Slot = std::make_shared<Slot>();
};

// Shows face-part row `rowId`'s sprite (atlas `Atlas`, group "UI", native size) on the image, at
// anchored position (0, Offset) and uniform scale `Scale`; a missing row is logged and changes nothing.
void DressFacePart(engine::Image* image, int rowId);

}  // namespace qk::main
