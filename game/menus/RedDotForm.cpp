// The red dot's badge read and its notice subscription.
#include "game/menus/RedDotForm.h"

#include "framework/core/QKNotification.h"
#include "game/data/ConstantNotification.h"
#include "game/progression/RedDotDao.h"
#include "runtime/engine/scene/GameObject.h"

namespace qk::main {

using Notification = Constant::Notification;

// Takes the badge id and the dot from the layout, then shows or hides the dot by the stored count.
// Enabling subscribes to the badge notices and reads the count once; each notice for this id reads
// it again.
void RedDotForm::ReadFields(engine::TemplateFields& fields) {
    fields.Read("mId", mId);
    ReferenceFields.Read(*this, fields);
}

void RedDotForm::OnEnable() {
    QKNotification::AddNotification<RedDotForm>(Notification::EventId_RefreshRedData, *this, &RedDotForm::OnEvent);
    RefreshRedDotNum();
}

void RedDotForm::OnDisable() {
    // Must name the same event, object and method as OnEnable.
    QKNotification::RemoveNotification<RedDotForm>(Notification::EventId_RefreshRedData, *this, &RedDotForm::OnEvent);
}

void RedDotForm::RefreshRedDotNum() {
    if (mId <= 0 || !RedDotDao::Exists()) return;
    const int count = RedDotDao::Instance().GetRedDotNum(mId);
    if (engine::GameObject* dot = mRedTran.Get()) dot->SetActive(count > 0);
}

// The notice carries the changed badge id as an int; any other payload gives null here and is
// ignored.
void RedDotForm::OnEvent(appfw::EventSender, const QKEventArgs& e) {
    const auto* id = std::any_cast<int>(&e.UserData);
    if (e.Id() == Notification::EventId_RefreshRedData && id && *id == mId) RefreshRedDotNum();
}

}  // namespace qk::main
