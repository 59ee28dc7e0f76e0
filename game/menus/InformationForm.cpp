// The rules page's source text by asking screen, its heading and its reused rows.
#include "game/menus/InformationForm.h"

#include "framework/core/GameEntryBase.h"
#include "game/ui/FormParts.h"
#include "game/ui/LanguageChange.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {
namespace {

// Turns one localised text into a rules page. OnInit finds the widgets and hides the template row,
// OnOpen picks the text by the asking form's id, and ShowPage cuts it at '#' into a heading and
// row texts. Each row then cuts its own text at '|' through the same Split. Rows stay in mItemList
// between openings, and those a shorter page does not need are hidden, not removed.
struct Page {
    UIFormId asker;
    int titleId;
    const char* textKey;
};
constexpr Page Pages[] = {
    {UIFormId::RankForm, 1115, "4048"},
    {UIFormId::TurnTableForm, 1108, "4028"},
};

}  // namespace

InformationItem::InformationItem(engine::Transform& tf) : ItemRender(tf) {
    mText_Name = FormParts::Find<engine::Text>(tf, "InformationItem", "Text_Name");
    mText_Data = FormParts::Find<engine::Text>(tf, "InformationItem", "Text_Data");
}

void InformationItem::SetData(const std::any& data) {
    ItemRender::SetData(data);
    const auto* text = std::any_cast<std::string>(&data);
    // The pointer form of any_cast gives null for data of another type, so such data reads as an
    // empty text and nothing is thrown.
    mContent = text ? *text : std::string();
    // ShowPage may have hidden this row for a shorter page, so a row taken up again has to be
    // switched on here.
    if (engine::GameObject* row = gameObject()) row->SetActive(true);
    // The pieces are views into mContent, which must not change while they are in use. pieces[0]
    // needs no size test, as Split returns at least one piece.
    const std::vector<std::string_view> pieces = InformationForm::Split(mContent, '|');
    if (engine::Text* name = mText_Name.Get()) name->SetText(std::string(pieces[0]));
    if (engine::Text* value = mText_Data.Get(); value && pieces.size() > 1) value->SetText(std::string(pieces[1]));
}

// Returns views into the caller's text, which has to outlive them. "a||b" gives "a", "" and "b";
// an empty text gives one empty piece.
std::vector<std::string_view> InformationForm::Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The rest after the last separator, empty when the text ends with one.
    pieces.push_back(text.substr(start));
    return pieces;
}

void InformationForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    mLanguageTitle1 = FormParts::Find<LanguageChange>(root, "InformationForm", "Contain/ImageBg/TitleName");
    mText_Title = FormParts::Find<engine::Text>(root, "InformationForm", "Contain/ImageBg/Scroll View/Viewport/Content/Title/Text");
    mParent = FormParts::Find<engine::Transform>(root, "InformationForm", "Contain/ImageBg/Scroll View/Viewport/Content");
    mTemplate = FormParts::Find<engine::Transform>(root, "InformationForm", "Contain/ImageBg/Scroll View/Viewport/Content/Item");
    if (engine::Transform* row = mTemplate.Get()) row->gameObject().SetActive(false);
    if (auto* button = FormParts::Find<engine::Button>(root, "InformationForm", "Contain/ImageBg/OnButtonClose"))
        button->OnClick().Subscribe([this] { OnButtonClose(); });
}

void InformationForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const auto* asker = std::any_cast<UIFormId>(&userData);
    mCurrFormId = asker ? *asker : UIFormId::None;
    for (const Page& page : Pages) {
        if (page.asker != mCurrFormId) continue;
        if (LanguageChange* title = mLanguageTitle1.Get()) title->RefreshLanguageWithId(page.titleId);
        const appfw::LocalizationComponent* texts = GameEntryBase::Localization;
        // The key is tested first, so an unknown one leaves an empty text, which ShowPage handles
        // as missing data.
        mContent = texts && texts->HasRawString(page.textKey) ? texts->GetString(page.textKey) : std::string();
    }
    ShowPage();
}

void InformationForm::ShowPage() {
    if (mContent.empty()) {
        for (const std::unique_ptr<InformationItem>& row : mItemList) row->SetData(std::string(MissingRowText));
        return;
    }
    const std::vector<std::string_view> pieces = Split(mContent, '#');
    if (engine::Text* heading = mText_Title.Get()) heading->SetText(std::string(pieces[0]));
    // The first piece is the heading: "Rules#A|1#B|2" gives three pieces and two rows. The
    // subtraction cannot wrap, since there is at least one piece.
    const std::size_t rows = pieces.size() - 1;
    engine::Transform* parent = mParent.Get();
    engine::Transform* rowTemplate = mTemplate.Get();
    for (std::size_t i = 0; i < rows; ++i) {
        InformationItem* row = mItemList.Reuse(i, rowTemplate, parent);
        if (!row) break;
        // SetData looks for a std::string in the std::any, so the view is copied into one; a
        // string_view would read as empty.
        row->SetData(std::string(pieces[i + 1]));
    }
    // After a page of six rows, one of four leaves rows 4 and 5 to hide.
    for (std::size_t i = rows; i < mItemList.size(); ++i)
        if (engine::GameObject* row = mItemList[i]->gameObject()) row->SetActive(false);
}

void InformationForm::OnButtonClose() {
    FormParts::PlaySound(FormParts::PressSound);
    FormParts::CloseAnimated(*this);
}

}  // namespace qk::main
