// Composing a text by id from the dictionary and the extra content, and the refresh on a switch.
#include "game/ui/LanguageChange.h"

#include <charconv>
#include <string_view>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "game/data/ConstantNotification.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/appfw/text/TextFormat.h"
#include "runtime/engine/ui/Text.h"

namespace qk::main {
namespace {

void ToLineBreaks(std::string& text) {
    for (std::size_t at = text.find("/s/"); at != std::string::npos; at = text.find("/s/", at + 1))
        text.replace(at, 3, "\n");
}

// The text as shown, composed here before it is compared with what the widget shows (main thread only).
std::string& ShownScratch() {
    static std::string shown;
    return shown;
}

}  // namespace

void LanguageChange::RefreshLanguageWithId(int id) {
    mLanguageId = id;
    RefreshLanguage();
}

void LanguageChange::InsertLanguage(int id, std::string otherCon) {
    mLanguageId = id;
    mOtherCon = std::move(otherCon);
    RefreshLanguage();
}

void LanguageChange::InsertLanguage(std::string otherCon) {
    mOtherCon = std::move(otherCon);
    RefreshLanguage();
}

// Composed into kept strings, and the widget's text set only when it changes (which an equal text is not
// anyway), so that refreshing a text already shown, as a hint shown again, allocates nothing.
void LanguageChange::RefreshLanguage() {
    if (!mInit) return;
    mAllCon.clear();
    if (mLanguageId > 0) {
        char digits[16];
        const std::string_view key(digits, std::to_chars(digits, digits + sizeof digits, mLanguageId).ptr);
        const appfw::LocalizationComponent* localization = GameEntryBase::Localization;
        if (localization)
            localization->AssignString(key, mContent);
        else
            mContent.clear();
        if (!mContent.empty() && !mOtherCon.empty()) {
            const appfw::FormatArg value[] = {appfw::FormatArg(std::string_view(mOtherCon))};
            appfw::AppendFormat(mAllCon, mContent, value);
        } else if (!mContent.empty()) {
            mAllCon.assign(mContent);
        } else if (!mOtherCon.empty()) {
            mAllCon.assign(mOtherCon);
        } else {
            mAllCon.append("<no key1:").append(key).append(">");
        }
    } else {
        mAllCon.assign(mOtherCon.empty() ? std::string_view("<no key2:>") : std::string_view(mOtherCon));
    }
    engine::Text* shown = mTextContent.Get();
    if (!shown) return;
    std::string& text = ShownScratch();
    text.assign(mAllCon);
    ToLineBreaks(text);
    if (shown->GetText() != text) shown->SetText(text);
}

void LanguageChange::OnEvent(appfw::EventSender, const QKEventArgs& e) {
    if (e.Id() == Constant::Notification::EventId_Setting && e.EventType == Constant::Notification::RefreshLanguage)
        RefreshLanguage();
}

void LanguageChange::ReadFields(engine::TemplateFields& fields) { fields.Read("mLanguageId", mLanguageId); }

void LanguageChange::Awake() {
    mTextContent = GetComponent<engine::Text>();
    mInit = true;
}

void LanguageChange::OnEnable() {
    RefreshLanguage();
    QKNotification::AddNotification<LanguageChange>(Constant::Notification::EventId_Setting, *this,
                                                     &LanguageChange::OnEvent);
}

void LanguageChange::OnDisable() {
    QKNotification::RemoveNotification<LanguageChange>(Constant::Notification::EventId_Setting, *this,
                                                        &LanguageChange::OnEvent);
}

}  // namespace qk::main
