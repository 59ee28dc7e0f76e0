// The profile's figures, the portrait roll and the name edit stored on closing.
#include "game/menus/StatisticsForm.h"

#include <cmath>

#include "framework/core/QKMath.h"
#include "framework/core/QKNotification.h"
#include "framework/ui/UIUtils.h"
#include "game/data/ConstantNotification.h"
#include "game/data/records/GMUserData.h"
#include "game/data/records/PlayerAvatar.h"
#include "game/progression/PlayerService.h"
#include "game/ui/FormParts.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/events/EventSystem.h"
#include "runtime/engine/ui/widgets/InputField.h"
#include "runtime/engine/ui/widgets/Slider.h"

namespace qk::main {
namespace {

// Fills the player's profile and saves its edits. OnOpen takes working copies of the portrait and
// the name; a portrait roll changes its copy and the picture, while a typed name stays in the
// input field until closing. OnClose compares both with what PlayerService holds and writes back
// what differs, telling the home screen after each change.
constexpr const char* Owner = "StatisticsForm";
using Notification = Constant::Notification;

// An empty reference is skipped, so a text missing from the layout costs its own figure and no
// other.
void Show(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* shown = text.Get()) shown->SetText(value);
}

}  // namespace

std::string StatisticsForm::BuildTimeString(double time) {
    // Zero and negative times become 0 before the split. 3725.9 is floored to 3725, which gives 1
    // hour, 2 minutes and 5 seconds.
    const long long total = time > 0.0 ? static_cast<long long>(std::floor(time)) : 0;
    const long long hours = total / 3600;
    const long long minutes = total % 3600 / 60;
    const long long secs = total % 60;
    // Leading units that are zero are left out, but those after the first shown unit stay: 3600
    // reads "1h 0m 0s".
    if (hours > 0) return std::to_string(hours) + "h " + std::to_string(minutes) + "m " + std::to_string(secs) + "s";
    if (minutes > 0) return std::to_string(minutes) + "m " + std::to_string(secs) + "s";
    return std::to_string(secs) + "s";
}

int StatisticsForm::GamesPlayed(const GMUserData& data) {
    // The total is mGamesPlayed plus four mode counters; a further mode with a counter of its own
    // has to be added here to be counted.
    return data.mGamesPlayed + data.timeLimitGamePlay + data.survivalGamePlay + data.teamGamePlay + data.speedGamePlay;
}

float StatisticsForm::ExpProgress(int exp, int level) {
    // A record from before levels existed holds level 0: no division by it.
    if (level < 1) return 0.0f;
    // Level 5 needs 10 points, so 4 points give 0.4. The casts keep the fraction that integer
    // division would drop, and the result is not capped at 1 here.
    return static_cast<float>(exp) / static_cast<float>(level * 2);
}

void StatisticsForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    const std::string player = "Contain/PlayerNode/";
    const std::string figures = "Contain/GameDataNode/";
    Image_Icon = FormParts::Find<engine::Image>(root, Owner, player + "PlayerIcon/Image_IconBg/Image_Icon");
    Input_Name = FormParts::Find<engine::InputField>(root, Owner, player + "PlayerName/InputField");
    mText_Level = FormParts::Find<engine::Text>(root, Owner, player + "PlayerIcon/Image_LevelBg/Text_Level");
    mExpSlider = FormParts::Find<engine::Slider>(root, Owner, player + "ExpSlider");
    Text_BestScore = FormParts::Find<engine::Text>(root, Owner, figures + "BestScore/Text_Number");
    Text_BestSurvivalTime = FormParts::Find<engine::Text>(root, Owner, figures + "BestSurvivalTime/Text_Number");
    Text_Kills = FormParts::Find<engine::Text>(root, Owner, figures + "Kills/Text_Number");
    Text_GamesPlayed = FormParts::Find<engine::Text>(root, Owner, figures + "GamesPlayed/Text_Number");
    Text_TotalPlayTime = FormParts::Find<engine::Text>(root, Owner, figures + "TotalPlayTime/Text_Number");
    FormParts::OnClick(root, Owner, "Contain/Btn_Close", [this] { OnCloseBtnClick(); });
    FormParts::OnClick(root, Owner, player + "PlayerIcon/Image_IconBg", [this] { OnChangeIconClick(); });
    FormParts::OnClick(root, Owner, player + "PlayerName/Button_Name", [this] { OnChangeNameClick(); });
}

void StatisticsForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    PlayerService& players = PlayerService::Instance();
    const GMUserData& data = players.userData;
    Show(Text_BestScore, std::to_string(data.mBestScore));
    Show(Text_BestSurvivalTime, BuildTimeString(data.mBestSurvivalTime));
    Show(Text_Kills, std::to_string(data.mKills));
    Show(Text_GamesPlayed, std::to_string(GamesPlayed(data)));
    Show(Text_TotalPlayTime, BuildTimeString(data.mTotalPlayTime));
    playerIcon = data.mIconUrl;
    playerName = players.GetName();
    ShowIcon();
    // This setter and the slider's below fill the controls without raising their change events, so
    // showing saved values does not count as player input.
    if (engine::InputField* input = Input_Name.Get()) input->SetTextWithoutNotify(playerName);
    if (engine::Slider* slider = mExpSlider.Get()) slider->SetValueWithoutNotify(ExpProgress(data.mExp, data.mPlayerLevel));
    Show(mText_Level, std::to_string(data.mPlayerLevel));
}

void StatisticsForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // The field is read once, at closing. If the layout has no field, playerName keeps its value
    // from OnOpen.
    if (const engine::InputField* input = Input_Name.Get()) playerName = input->Text();
    PlayerService& players = PlayerService::Instance();
    // Comparing with the record skips both the write and the event when the portrait is untouched
    // or the roll came back to the saved one.
    if (playerIcon != players.userData.mIconUrl) {
        players.ChangeIcon(playerIcon);
        QKNotification::Push(nullptr, Notification::EventId_Home, Notification::RefreshPlayerInfo);
    }
    // Checked apart from the portrait, so changing both sends the refresh twice.
    if (playerName != players.GetName()) {
        players.ChangeName(playerName);
        QKNotification::Push(nullptr, Notification::EventId_Home, Notification::RefreshPlayerInfo);
    }
}

void StatisticsForm::OnCloseBtnClick() {
    FormParts::PlaySound(FormParts::CloseSound);
    FormParts::CloseAnimated(*this);
}

void StatisticsForm::OnChangeIconClick() {
    FormParts::PlaySound(FormParts::PressSound);
    // The upper bound is exclusive, so 56 gives portraits 1 to 55. The roll may hit the portrait
    // already shown. Nothing is stored until OnClose.
    playerIcon = std::string(PlayerAvatar::PortraitPrefix) + std::to_string(QKMath::RandomRange(1, PortraitCount + 1));
    ShowIcon();
}

void StatisticsForm::OnChangeNameClick() {
    FormParts::PlaySound(FormParts::PressSound);
    engine::InputField* input = Input_Name.Get();
    // Selecting the field's object moves the input focus to it so that the player can type; the
    // name itself does not change here.
    if (engine::EventSystem* events = engine::EventSystem::Current(); events && input)
        events->SetSelectedGameObject(&input->gameObject());
}

void StatisticsForm::ShowIcon() {
    // With no portrait name the picture already in the image stays.
    if (!playerIcon.empty()) UIUtils::ReplaceImageInAtlas(Image_Icon.Get(), playerIcon, false);
}

}  // namespace qk::main
