// The language row's parts, its display and its tap.
#include "game/ui/LanguageItem.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "game/data/ConstantNotification.h"
#include "game/data/SoundExtension.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {
namespace {

// Fills a list row from its data and turns a tap on it into a notice. SetData copies the entry and
// UpdateData paints it. A tap leaves the row's own data as it is and only pushes the id; the mark
// moves when RefreshSelect or SetData is called afterwards.
constexpr int kClickSoundId = 201;

}  // namespace

LanguageItem::LanguageItem(engine::Transform& tf) : transform(tf) {
    mButtonClick = tf.gameObject().GetComponent<engine::Button>();
    mImageSelect = tf.Find("ImageSelect");
    if (engine::Transform* name = tf.Find("TextName")) mTextName = name->gameObject().GetComponent<engine::Text>();
    // Subscribing before the check below is fine, as OnClick does nothing for a null button; an
    // incomplete row is logged and keeps working with the parts it has.
    m_Subscriptions.OnClick(mButtonClick.Get(), [this] { OnButtonClick(); });
    if (!mButtonClick || !mImageSelect || !mTextName)
        engine::Log::Error("LanguageItem: row '" + tf.gameObject().Name() +
                           "' lacks its button, its \"ImageSelect\" or its \"TextName\" text.");
}

void LanguageItem::SetData(const std::any& data) {
    // Comes before the type check, so a row given the wrong data still becomes active, with its
    // earlier mData unchanged.
    if (engine::Transform* row = transform.Get()) row->gameObject().SetActive(true);
    const auto* item = std::any_cast<LanguageItemData>(&data);
    if (!item) {
        engine::Log::Error("LanguageItem.SetData: the data is not a LanguageItemData.");
        return;
    }
    mData = *item;
    UpdateData();
}

void LanguageItem::UpdateData() {
    if (engine::Transform* mark = mImageSelect.Get()) mark->gameObject().SetActive(mData.mSelect);
    if (engine::Text* name = mTextName.Get()) name->SetText(mData.mName);
}

void LanguageItem::OnButtonClick() {
    if (GameEntryBase::Sound) SoundExtension::PlaySoundById(*GameEntryBase::Sound, kClickSoundId);
    if (!mData.mSelect)
        QKNotification::Push(this, Constant::Notification::EventId_Setting, Constant::Notification::SelectLanguage,
                             mData.mId);
}

void LanguageItem::RefreshSelect(int id) {
    // The stored copy changes along with the mark, because OnButtonClick reads it: after a call
    // with id 3, the row whose mId is 3 no longer pushes a notice when tapped.
    mData.mSelect = id == mData.mId;
    UpdateData();
}

}  // namespace qk::main
