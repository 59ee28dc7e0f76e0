// `snake --open-form ID`: opens one form by its form id over the start-up scene once the main
// procedure has told the loading layer that loading is finished, so that every form can be looked at
// and pictured (with --headless --frames N --screenshot FILE).
#pragma once

#include <functional>
#include <string>

#include "game/ui/UIFormTask.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/scene/Component.h"

namespace snake {

// Lives on an object of the start-up scene; main thread only. On the frame after loading finished it
// hides the loading layer (as a first screen does) and opens the form with a sample request where the
// form needs one (the toast shows text 2601 and stays; the home screen opens as the start-up opens it; the wardrobe
// opens on Page when one is given).
// The start-up itself enters no home screen meanwhile (KeepHomeScreenClosed). An open that is refused, or whose load fails
// later, is logged and reported once to OnFailed with the reason.
class OpenFormRun : public engine::Behaviour<OpenFormRun> {
public:
    int FormId = 0;
    int Page = -1;  // the page a form with pages opens on (the wardrobe's tab); -1 its own default
    std::function<void(const std::string& reason)> OnFailed;

    bool HasOpened() const { return m_Opened; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StopListening();
    void Fail(const std::string& reason);

    bool m_LoadingAnswered = false;
    bool m_Opened = false;
    bool m_Failed = false;
    qk::main::UIFormTask m_Open;  // the open's outcome, once asked
    bool m_PlaysPastTutorial = false;  // the record marked past the guided first battle
    appfw::EventToken m_LoadFinishToken = 0;
};

}  // namespace snake
