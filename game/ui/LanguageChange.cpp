// Composing a text by id from the dictionary and the extra content, and the refresh on a switch.
#include "game/ui/LanguageChange.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "framework/core/QKString.h"
#include "game/data/ConstantNotification.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/engine/ui/Text.h"

namespace qk::main {
namespace {

std::string WithLineBreaks(std::string text) {
    for (std::size_t at = text.find("/s/"); at != std::string::npos; at = text.find("/s/", at + 1))
        text.replace(at, 3, "\n");
    return text;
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

void LanguageChange::RefreshLanguage() {
    if (!mInit) return;
    std::string text;
    if (mLanguageId > 0) {
        const appfw::LocalizationComponent* localization = GameEntryBase::Localization;
        mContent = localization ? localization->GetString(std::to_string(mLanguageId)) : std::string();
        if (!mContent.empty() && !mOtherCon.empty()) {
            text = QKString::Format(mContent, mOtherCon);
        } else if (!mContent.empty()) {
            text = mContent;
        } else if (!mOtherCon.empty()) {
            text = mOtherCon;
        } else {
            text = "<no key1:" + std::to_string(mLanguageId) + ">";
        }
    } else {
        text = mOtherCon.empty() ? "<no key2:>" : mOtherCon;
    }
    mAllCon = text;
    if (engine::Text* shown = mTextContent.Get()) shown->SetText(WithLineBreaks(std::move(text)));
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
