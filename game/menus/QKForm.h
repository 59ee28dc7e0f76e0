// The developer panel (form 1000), built only with SNAKE_DEV_TOOLS: coins, screen resolutions, the
// first-battle tutorial again, and two ad test buttons that do nothing.
#pragma once

#ifdef SNAKE_DEV_TOOLS

#include "game/ui/UGuiForm.h"

namespace qk::main {

// Main thread only. Its buttons are found by name under "Contain".
class QKForm : public engine::Behaviour<QKForm, UGuiForm> {
public:
    void OnInit(const std::any& userData) override;

    void OnCloseBtnClick();
    void OnAddGoldBtnClick();
    void OnLoadADBtnClick() {}
    void OnShowADBtnClick() {}
    void On19601080BtnClick();
    void On1600900BtnClick();
    void On1366768BtnClick();
    void On1280720BtnClick();
    // The player record says the tutorial is not done: the next start runs the first battle's tutorial.
    void OnRefreshGuideData();
};

}  // namespace qk::main

#endif
