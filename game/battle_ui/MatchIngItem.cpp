// The match panel row's name and colour.
#include "game/battle_ui/MatchIngItem.h"

#include "framework/core/QKDebug.h"
#include "game/battle/FakeAIData.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Text.h"

namespace qk::main {

// Fills one name row from a roster entry and empties it again. The constructor looks up the text
// once and blanks it; SetData keeps a share of the entry and writes its name and colour; Close
// drops that share and restores white, so a reused row shows nothing of its last entry.
MatchIngItem::MatchIngItem(engine::Transform& row) : ItemRender(row) {
    engine::Transform* name = row.Find("Text_Name");
    mText_Name = name ? name->gameObject().GetComponent<engine::Text>() : nullptr;
    if (!mText_Name) QKDebug::Error("MatchIngItem: the row '" + row.gameObject().Name() + "' has no text at 'Text_Name'.");
    if (engine::Text* text = mText_Name.Get()) text->SetText("");
}

engine::Color MatchIngItem::NameColour(const FakeAIData& entry) {
    if (!entry.IsPlayer) return {1.0f, 1.0f, 1.0f, 1.0f};
    switch (entry.TeamType) {
        case 1: return {0.0f, 1.0f, 0.0f, 1.0f};
        case 2: return {1.0f, 0.92156863f, 0.015686275f, 1.0f};
        default: return {1.0f, 0.0f, 0.0f, 1.0f};
    }
}

void MatchIngItem::SetData(const std::any& data) {
    ItemRender::SetData(data);
    // The pointer form of any_cast gives null unless the held type matches exactly, so a raw
    // pointer fails it; a null entry also returns early.
    const auto* entry = std::any_cast<std::shared_ptr<FakeAIData>>(&data);
    if (!entry || !*entry) return;
    mData = *entry;
    if (engine::Text* text = mText_Name.Get()) {
        text->SetText(mData->Name);
        text->SetColor(NameColour(*mData));
    }
}

void MatchIngItem::Close() {
    mData.reset();
    if (engine::Text* text = mText_Name.Get()) {
        text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        text->SetText("");
    }
}

}  // namespace qk::main
