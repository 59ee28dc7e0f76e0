// The real start-up scene run for a player past the tutorial, so that the loading layer opens the
// shipped home screen; the battle's loading screen is a plain form, so that a battle's start shows
// without a battle being built. Optionally the network time comes from a loopback page.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/core/QKTimeUtils.h"
#include "game/menus/HomeForm.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIManager.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/battle/LoopbackTimePage.h"
#include "tests/game/startup/StartupTestWorld.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main::testing {

// A player past the tutorial who has taken the first gift (so that no gift pack waits in the queue).
inline constexpr const char* kReturningPlayer = R"({"isNoviceGuide":true,"mBuyFirstChargeNums":1})";
// The same player before taking the first gift.
inline constexpr const char* kFirstGiftDue = R"({"isNoviceGuide":true})";

struct HomeWorldOptions {
    bool netTime = false;  // the start-up's time page answers
    std::map<std::string, std::string> settings{{"UsetData", kReturningPlayer}};
};

class HomeTestWorld {
public:
    using Options = HomeWorldOptions;

    HomeTestWorld() : HomeTestWorld(Options{}) {}
    explicit HomeTestWorld(Options options)
        : m_Page(options.netTime ? std::make_unique<LoopbackTimePage>() : nullptr),
          m_Assets(Files(m_Page.get())),
          m_World(m_Assets.Path(), options.settings) {
        m_World.RunToMain();
        WaitForHome();
        // The time page answers on the network worker, which a loaded machine may slow past the opening.
        if (m_Page) m_World.RunUntil([] { return QKTimeUtils::IsNetTime(); });
    }

    StartupTestWorld& World() { return m_World; }
    const test::LogRecorder& Log() const { return m_World.Log(); }
    appfw::UIComponent* UI() const { return GameEntryBase::UI; }
    HomeForm* Home() const { return dynamic_cast<HomeForm*>(UIExtension::GetUIForm(UI(), UIFormId::HomeForm)); }
    UGuiForm* Form(UIFormId id) const { return UIExtension::GetUIForm(UI(), id); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) m_World.RunUntil([] { return true; });
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Frames until no form is loading and the queued events went out.
    void Settle() {
        m_World.RunUntil([this] { return UI()->GetAllLoadingUIFormSerialIds().empty(); });
        Frames(1);
    }
    void WaitForHome() {
        m_World.RunUntil([this] { return Home() != nullptr; });
        Frames(1);
    }
    // The home screen's entry steps are over: the buttons are live.
    void WaitUntilLive() {
        m_World.RunUntil([this] { return Home() && !Home()->IsInert(); });
    }
    // Opens the home screen the way the way home does (no user data) and waits for it.
    void Reopen() {
        if (Home()) UIExtension::CloseUIForm(UI(), UIFormId::HomeForm);
        Frames(1);
        UIExtension::OpenUIForm(UI(), UIFormId::HomeForm, {});
        WaitForHome();
    }
    // Presses the button at `path` under the form's root; false when there is none.
    static bool Press(const UGuiForm& form, const std::string& path) {
        engine::Transform* node = form.transform().Find(path);
        engine::Button* button = node ? node->gameObject().GetComponent<engine::Button>() : nullptr;
        if (!button) return false;
        button->Press();
        return true;
    }

private:
    static AssetOverlay::Files Files(const LoopbackTimePage* page) {
        AssetOverlay::Files files{{FormFile("Battle", "LoadingForm"), FormTemplate(0)}};
        if (page) files.emplace(kStartupScene, SceneWithNetTimeUrl(page->Url()));
        return files;
    }

    std::unique_ptr<LoopbackTimePage> m_Page;  // outlives the engine: its connections close first
    AssetOverlay m_Assets;
    StartupTestWorld m_World;
};

}  // namespace qk::main::testing
