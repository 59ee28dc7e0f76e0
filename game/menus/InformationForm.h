// The rules page (form 153) of the rank screen and the lucky wheel: a title, a heading and name/value
// rows, all from one localised text "heading#name|value#name|value".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/ItemRender.h"
#include "game/ui/CellList.h"
#include "game/ui/UGuiForm.h"
#include "game/ui/UIFormId.h"

namespace engine {
class Text;
}

namespace qk::main {

class LanguageChange;

// One row: "Text_Name" and "Text_Data" from "name|value" (further pieces ignored).
class InformationItem : public ItemRender {
public:
    explicit InformationItem(engine::Transform& tf);
    // Takes the row's source text; a text without '|' sets only the name.
    void SetData(const std::any& data) override;
    const std::string& Content() const { return mContent; }

private:
    engine::Ref<engine::Text> mText_Name;
    engine::Ref<engine::Text> mText_Data;
    std::string mContent;
};

// Opened with a boxed UIFormId: 154 (rank screen) or 142 (lucky wheel). Main thread only.
class InformationForm : public engine::Behaviour<InformationForm, UGuiForm> {
public:
    static constexpr const char* MissingRowText = "十分抱歉|数据错误";

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    // Sound 201, the close animation, then the form closes.
    void OnButtonClose();

    // Splits at every separator; empty pieces are kept.
    static std::vector<std::string_view> Split(std::string_view text, char separator);
    const CellList<InformationItem>& Rows() const { return mItemList; }

private:
    void ShowPage();

    engine::Ref<LanguageChange> mLanguageTitle1;
    engine::Ref<engine::Text> mText_Title;
    engine::Ref<engine::Transform> mParent;
    engine::Ref<engine::Transform> mTemplate;
    CellList<InformationItem> mItemList;
    UIFormId mCurrFormId = UIFormId::None;
    std::string mContent;
};

}  // namespace qk::main
