// The started game with the wardrobe (form 116) opened on its shipped template: its pages, their parts
// by path, the notices it sends, and a press on a part as a button press.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKEventArgs.h"
#include "framework/core/QKNotification.h"
#include "game/data/ConstantNotification.h"
#include "game/wardrobe_ui/CultivateForm.h"
#include "game/wardrobe_ui/SkinForm.h"
#include "game/wardrobe_ui/WardrobeForm.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main::testing {

// Gives each test a started game of its own, opens the wardrobe in it and records the notices it
// sends. SetUp subscribes Heard to the home and wardrobe events and TearDown removes it, so a
// derived fixture that overrides either must call the base one too. The form is looked up anew on
// every access and may be null after a close: Part, Shown and TextOf cope with that, while Skins
// and Upgrades need an open wardrobe.
class WardrobeWorld : public ::testing::Test {
protected:
    using Notice = Constant::Notification;
    static constexpr const char* SkinPage = "Contain/PanelNode/SkinNode/";
    static constexpr const char* UpgradePage = "Contain/PanelNode/CultivateNode/Grid/";

    void SetUp() override {
        QKNotification::AddNotification<WardrobeWorld>(Notice::EventId_Home, *this, &WardrobeWorld::Heard);
        QKNotification::AddNotification<WardrobeWorld>(Notice::EventId_WardrobeForm, *this, &WardrobeWorld::Heard);
    }
    void TearDown() override {
        QKNotification::RemoveNotification<WardrobeWorld>(Notice::EventId_Home, *this, &WardrobeWorld::Heard);
        QKNotification::RemoveNotification<WardrobeWorld>(Notice::EventId_WardrobeForm, *this, &WardrobeWorld::Heard);
    }
    void Heard(appfw::EventSender, const QKEventArgs& e) {
        if (e.EventType == Notice::HomeUIShow) ++m_HomeUIShows;
        // The pointer form of any_cast gives null instead of throwing when the payload is no int,
        // so other notices on these events pass by unrecorded.
        const int* page = std::any_cast<int>(&e.UserData);
        if (page && e.EventType == Notice::ChangeTag) m_Tags.push_back(*page);
        if (page && e.EventType == Notice::SelectDecorate) m_Previews.push_back(*page);
    }

    WardrobeForm* Open() {
        m_World.Open(UIFormId::WardrobeForm);
        m_World.Frames(2);
        return Wardrobe();
    }
    WardrobeForm* Wardrobe() const { return dynamic_cast<WardrobeForm*>(m_World.Form(UIFormId::WardrobeForm)); }
    SkinForm& Skins() const { return *Wardrobe()->mSkinItem.Get(); }
    CultivateForm& Upgrades() const { return *Wardrobe()->mCultivateItem.Get(); }
    engine::Transform* Part(const std::string& path) const {
        WardrobeForm* form = Wardrobe();
        return form ? form->transform().Find(path) : nullptr;
    }
    bool Shown(const std::string& path) const {
        const engine::Transform* part = Part(path);
        // Asks for the whole chain of parents: an active button on a hidden page counts as not
        // shown.
        return part && part->gameObject().ActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) const {
        const engine::Transform* part = Part(path);
        const auto* text = part ? part->gameObject().GetComponent<engine::Text>() : nullptr;
        // Names the path in place of an empty text, so a failed comparison tells which part was
        // missing.
        return text ? text->GetText() : "<none at " + path + ">";
    }
    void Press(const std::string& path) {
        engine::Transform* part = Part(path);
        ASSERT_NE(part, nullptr) << path;
        auto* button = part->gameObject().GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        // Emits the click directly, so hidden buttons respond as well. A failed ASSERT above
        // leaves only this method, and the calling test goes on.
        button->OnClick().Emit();
    }
    void Frames(int count) { m_World.Frames(count); }
    // The configuration value "StaticFace": the face-part page takes the face tab.
    static void SetStaticFace(bool staticFace) {
        // Changes one entry in a local dictionary and hands the whole back, so the other
        // configuration values stay as they were.
        QKGroupDictionary custom = GameEntryBase::QKConfig->CustomDic();
        QKGroup entry;
        entry.m_Name = "StaticFace";
        entry.m_Type = DataType::Bool;
        entry.mBoolValue = staticFace;
        custom.Set("StaticFace", entry);
        GameEntryBase::QKConfig->SetCustomDic(custom);
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the game exists for as
    // long as the subscriptions do.
    FormTestWorld m_World{{}};
    int m_HomeUIShows = 0;
    std::vector<int> m_Tags;      // the pages of every "ChangeTag" heard
    std::vector<int> m_Previews;  // the parts of every "SelectDecorate" heard
};

}  // namespace qk::main::testing
