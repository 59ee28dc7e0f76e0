// One row of the settings form's language list: the language's name, its selection mark, and a tap
// that asks for the switch.
#pragma once

#include <any>
#include <string>

#include "game/ui/FormSubscriptions.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace qk::main {

// A row's data, copied into the row.
struct LanguageItemData {
    int mId = 0;            // language id: the language table's row id, the game's language value
    bool mSelect = false;   // this is the current language
    std::string mIconPath;  // not shown by the row
    std::string mName;      // display name

    LanguageItemData() = default;
    LanguageItemData(int id, bool select, std::string iconPath, std::string name)
        : mId(id), mSelect(select), mIconPath(std::move(iconPath)), mName(std::move(name)) {}
};

// Wraps one row object, whose children "ImageSelect" (the mark) and "TextName" (the name) it uses; built
// once per language row by the settings form and reused. Main thread only. The row object is held by
// checked reference; the click subscription goes with this object.
class LanguageItem {
public:
    explicit LanguageItem(engine::Transform& tf);
    LanguageItem(const LanguageItem&) = delete;
    LanguageItem& operator=(const LanguageItem&) = delete;

    const LanguageItemData& Data() const { return mData; }

    // Activates the row and shows a copy of the LanguageItemData given (other user data is logged and
    // ignored).
    void SetData(const std::any& data);
    void UpdateData();
    // Sound 201; a row that is not the selected one pushes 7000 "SelectLanguage" with its id.
    void OnButtonClick();
    void RefreshSelect(int id);

private:
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::Button> mButtonClick;
    engine::Ref<engine::Transform> mImageSelect;
    engine::Ref<engine::Text> mTextName;
    LanguageItemData mData;
    FormSubscriptions m_Subscriptions;
};

}  // namespace qk::main
