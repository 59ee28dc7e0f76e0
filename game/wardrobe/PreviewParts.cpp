// Borrowing and giving back a preview's animated parts; the static face parts by their rows.
#include "game/wardrobe/PreviewParts.h"

#include <string>

#include "framework/core/QKDebug.h"
#include "framework/ui/UIUtils.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKStaticFaceInfo.h"
#include "game/wardrobe/PreviewExpressionSource.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"

namespace qk::main {
namespace {

// Does nothing for a null item or when no source is installed, so callers pass whatever they hold
// without checking first.
void GiveBackItem(engine::GameObject* item) {
    PreviewExpressionSource* source = PreviewExpressionSource::Current();
    if (item && source) source->Unspawn(*item);
}

}  // namespace

void BorrowedExpression::Slot::GiveBack() {
    engine::GameObject* held = item.Get();
    // The slot lets go before the source is called, so anything that reads the slot during Unspawn
    // finds it empty and a second GiveBack has nothing to return.
    item = nullptr;
    GiveBackItem(held);
}

BorrowedExpression::~BorrowedExpression() { Clear(); }

void BorrowedExpression::Clear() {
    // Raising the number makes an answer still on its way stale: with request 3 pending, Clear
    // moves the count to 4, and when 3 arrives it no longer matches and goes back.
    ++m_Slot->request;
    m_Slot->GiveBack();
}

engine::GameObject* BorrowedExpression::Item() const { return m_Slot->item.Get(); }

void BorrowedExpression::Request(engine::Transform& parent, int expressionId, bool tail, Arrived arrived,
                                 std::function<void()> failed) {
    PreviewExpressionSource* source = PreviewExpressionSource::Current();
    // Returning before the number is raised leaves an earlier request current; neither callback
    // runs.
    if (!source) return;
    const std::uint32_t request = ++m_Slot->request;
    // The callbacks can outlive the preview, so they hold the slot weakly together with their own
    // request number; a lock that fails or a number that differs both count as outdated.
    const std::weak_ptr<Slot> weak = m_Slot;
    const auto current = [weak, request]() -> std::shared_ptr<Slot> {
        std::shared_ptr<Slot> slot = weak.lock();
        return slot && slot->request == request ? slot : nullptr;
    };
    source->Load(
        parent, expressionId, tail,
        [current, arrived = std::move(arrived)](engine::GameObject& item) {
            const std::shared_ptr<Slot> slot = current();
            if (!slot) {
                GiveBackItem(&item);
                return;
            }
            // The old part stays in place until its replacement is here, and a failed request
            // leaves it untouched.
            slot->GiveBack();
            slot->item = &item;
            item.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
            if (arrived) arrived(item);
        },
        [current, failed = std::move(failed)] {
            if (current() && failed) failed();
        });
}

void DressFacePart(engine::Image* image, int rowId) {
    if (!image) return;
    const QKStaticFaceInfo* row = GameTables::Find<QKStaticFaceInfo>(rowId);
    if (!row) {
        QKDebug::Error("Preview: no face part row " + std::to_string(rowId) + ".");
        return;
    }
    UIUtils::ReplaceImageInAtlas(image, row->Atlas(), row->AssetPath(), true, "UI");
    // Only a RectTransform has an anchored position; on another transform the offset is skipped
    // and the scale below still applies.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&image->transform())) rect->SetAnchoredPosition({0.0f, row->Offset()});
    image->transform().SetLocalScale({row->Scale(), row->Scale(), row->Scale()});
}

}  // namespace qk::main
