// The unlock list of the home-screen features that open after a number of finished battles, and the
// unlock pop-ups still to be shown.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <vector>

#include "framework/core/Singleton.h"
#include "game/data/records/UnlockData.h"

namespace qk::main {

// Main thread only. The list lives under "UnlockFormData" in the registered settings component and is
// built from the unlock-form table of the registered data-table component; the finished-battle count is
// the player record's mPlayGameNums, read through PlayerProgress.
class OtherDataService : public Singleton<OtherDataService> {
public:
    // How the unlock pop-up reaches the screens: OpenUIForm opens a form with user data and answers its
    // serial id, or nothing when the open was refused; ContinuePopUp lets the pop-up queue go on. The UI
    // foundation's operations unless replaced.
    struct PopUpHooks {
        std::function<std::optional<int>(int uiFormId, std::any userData)> OpenUIForm;
        std::function<void()> ContinuePopUp;
    };

    OtherDataService();

    // Form ids whose unlock pop-up is waiting, oldest first; not saved.
    std::vector<int> ShowFormList;

    // Loads the list; when it is missing, empty or unreadable (kept aside), builds it from the table (an
    // entry already reachable starts as shown), sorts it by level and saves it.
    void InitUnlockData();
    // Whether the feature of that form is unlocked; true for a form that is not in the list. A locked
    // entry that has become reachable turns to waiting, is saved and queued for its pop-up.
    bool GetBtnState(int uiformId);
    // Queues the form's pop-up unless it is queued already.
    void AddUnlockForm(int uiformId);
    // The form's waiting entries become shown; saved after each change.
    void ChangeUnlockState(int uiformId);
    // Opens the unlock form (163) for the first waiting form id, which leaves the queue once the form is
    // known to open; with none waiting, or when the open is refused (the id then stays for the next
    // call, logged), the pop-up queue goes on.
    void ShowForm();
    void SaveUnlockData();

    // The record, or null before InitUnlockData.
    qk::main::UnlockData* UnlockData() { return mUnlockData ? &*mUnlockData : nullptr; }

    void SetPopUpHooks(PopUpHooks hooks) { m_PopUpHooks = std::move(hooks); }

private:
    std::optional<qk::main::UnlockData> mUnlockData;
    PopUpHooks m_PopUpHooks;
};

}  // namespace qk::main
