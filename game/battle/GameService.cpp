// The battle service's state changes: the mode and its test-AI rows, the live snakes and walls, the
// end of a match, the tutorial's carried score, and the home and battle music.
#include "game/battle/GameService.h"

#include <algorithm>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/BorderEntity.h"
#include "game/battle/CameraFollowCtrl.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/PlayerEntity.h"
#include "game/data/GameTables.h"
#include "game/data/SoundExtension.h"
#include "game/data/tables/QKParamInfo.h"
#include "game/data/tables/QKTestAIInfo.h"
#include "game/event/ActivityService.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/UGuiForm.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"
#include "runtime/engine/time/Time.h"

namespace qk::main {
namespace {

// Keeps the state shared by modes, snakes and screens consistent as a battle goes on. Choosing a
// mode fixes the test-AI row ids; snakes enter and leave a map of checked handles keyed by entity
// id, whose entries are recycled. Ending a match closes the open offers and releases the camera
// before the results open on the roster entry. Home screens lend a position lookup that is queried
// by form id, and the music follows the mode, the shown event and the open forms.
constexpr int kMusic = 1000;
constexpr int kEventMusic = 1001;
constexpr int kEventWithOwnHomeMusic = 112;
constexpr int kUnrankedPlace = 100;  // the results' place for a rank that was never set

// The analytics event of choosing a mode; empty for a value outside the six modes.
std::string_view ModeClickEvent(GameMode mode) {
    switch (mode) {
        case GameMode::Endless: return "main_play_normal_click";
        case GameMode::Survival: return "main_play_survival_click";
        case GameMode::TimeLimit: return "main_play_timed_click";
        case GameMode::TeamMode: return "main_play_team_click";
        case GameMode::SpeedMode: return "main_play_speed_click";
        case GameMode::ActivityMode: return "main_play_huodong_click";
    }
    return {};
}

void PlayMusicById(int musicId) {
    if (GameEntryBase::Sound) SoundExtension::PlayMusic(*GameEntryBase::Sound, musicId);
}

}  // namespace

void GameService::SetCurrentMode(GameMode value) {
    mCurrentMode = value;
    SDKManager& sdk = SDKManager::Instance();
    // The dictionary belongs to the SDK manager and is shared, so entries of an earlier event
    // would otherwise be sent along; emplace would also keep an old value under the same key.
    sdk.ParameDict.clear();
    sdk.ParameDict.emplace("game_event", "1");
    // A value outside the six modes sends no event but stays stored as the current mode.
    if (const std::string_view event = ModeClickEvent(value); !event.empty()) sdk.OnEventCount(event, sdk.ParameDict);
    mTestAIInfos.clear();
    // Ids are kept instead of row pointers, so the list does not dangle when the tables are
    // reloaded.
    for (const QKTestAIInfo* row : GameTables::Rows<QKTestAIInfo>())
        if (row->GameMode() == static_cast<int>(value)) mTestAIInfos.push_back(row->Id());
}

void GameService::AddSnake(BaseCharacterEntity& snake) {
    const int id = snake.EntityId();
    if (mSnakesEntity.contains(id)) return;  // the first snake under an id stays
    if (mSpareSnakeNodes.empty()) {
        mSnakesEntity.emplace(id, snake);
        return;
    }
    // A snake shown again (an AI reborn) takes the entry a removed one left: its show allocates nothing.
    auto node = std::move(mSpareSnakeNodes.back());
    mSpareSnakeNodes.pop_back();
    // A map key can be changed only while its node is outside the map, so id and snake are both
    // set before the insert. The duplicate check above ensures that the insert takes the node.
    node.key() = id;
    node.mapped() = snake;
    mSnakesEntity.insert(std::move(node));
}

void GameService::RemoveSnake(BaseCharacterEntity& snake) {
    const auto it = mSnakesEntity.find(snake.EntityId());
    // The address is compared as well as the id: a snake that AddSnake turned away because its id
    // was taken must not remove the first one's entry. Extracting keeps the node's memory for the
    // next AddSnake.
    if (it != mSnakesEntity.end() && it->second.Get() == &snake) mSpareSnakeNodes.push_back(mSnakesEntity.extract(it));
}

bool GameService::HasBorder() const {
    // A single empty slot makes this false, so a border that is only partly shown counts as none.
    return std::all_of(Border.begin(), Border.end(), [](const engine::Ref<BorderEntity>& wall) { return wall.IsValid(); });
}

void GameService::ShowResultForm(const std::shared_ptr<FakeAIData>& data) {
    if (!data) {
        QKDebug::Error("GameService::ShowResultForm: no roster entry; the results stay closed.");
        return;
    }
    appfw::UIComponent* ui = GameEntryBase::UI;
    // An offer left open would lie with the results and could still be answered after the match
    // has ended.
    for (UIFormId offer : {UIFormId::TimeUpForm, UIFormId::RebornForm})
        if (UIExtension::HasUIForm(ui, offer)) UIExtension::CloseUIForm(ui, offer);
    if (CameraFollowCtrl* camera = CameraFollowCtrl::Instance) {
        camera->SetPlayer(nullptr);
        camera->CanFollow = false;
    }
    // This writes to the shared entry, so its other holders see the 100 too. It also comes before
    // the win check, which therefore never sees an unset rank.
    if (data->Rank <= 0) data->Rank = kUnrankedPlace;
    // Rank 1 in survival opens the winning form; rank 1 in any other mode opens the ordinary one.
    const bool won = mCurrentMode == GameMode::Survival && data->Rank == 1;
    UIExtension::OpenUIForm(ui, won ? UIFormId::CountingWinForm : UIFormId::CountingForm, data);
}

// BattleSeconds must read the same clock as this start time. Being unscaled, it keeps counting
// while the time scale is slowed or zero.
void GameService::BeginBattle() { Battle.Begin(engine::Time::UnscaledTimeAsDouble()); }

int GameService::BattleSeconds() const { return Battle.DurationSeconds(engine::Time::UnscaledTimeAsDouble()); }

void GameService::GuideFinish() {
    const PlayerEntity* player = Player.Get();
    // Without a shown player snake or a roster, the stored score stays as it was.
    if (player && FakeAIManager::Instance) FakeAIManager::Instance->PlayerScore = static_cast<int>(player->m_Score);
}

engine::Vector3 GameService::GetPos(UIFormId formId) const {
    // A valid ordinary home screen settles the answer: if its lookup returns zero, the
    // event-period screen is not asked.
    if (mHomeform.IsValid() && m_HomePosition) return m_HomePosition(formId);
    if (mActivityForm.IsValid() && m_ActivityPosition) return m_ActivityPosition(formId);
    return {};
}

bool GameService::HasHomeScreen() const { return mHomeform.IsValid() || mActivityForm.IsValid(); }

void GameService::RegisterHomeScreen(UGuiForm& form, ButtonPosition position, bool eventPeriod) {
    (eventPeriod ? mActivityForm : mHomeform) = &form;
    (eventPeriod ? m_ActivityPosition : m_HomePosition) = std::move(position);
}

void GameService::UnregisterHomeScreen(const UGuiForm& form) {
    const auto leave = [&form](engine::Ref<UGuiForm>& registered, ButtonPosition& position) {
        // A screen that closes after its successor has registered leaves the successor's entry
        // alone.
        if (registered.Get() != &form) return;
        registered.Reset();
        // The lookup goes together with the handle, since it may hold captures that refer to the
        // closing form.
        position = nullptr;
    };
    leave(mHomeform, m_HomePosition);
    leave(mActivityForm, m_ActivityPosition);
}

std::string GameService::GetParamValue(int id) {
    const QKParamInfo* row = GameTables::Find<QKParamInfo>(id);
    return row ? row->Value() : std::string();
}

void GameService::PlayHomeMusic() {
    PlayMusicById(ActivityService::Instance().GetShowActivityId() == kEventWithOwnHomeMusic ? kEventMusic : kMusic);
}

void GameService::PlayBattleMusic() { PlayMusicById(mCurrentMode == GameMode::ActivityMode ? kEventMusic : kMusic); }

void GameService::PlayMusic() {
    // The open battle form decides here, not IsInGame, so the home music is chosen until that form
    // is up.
    if (UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::BattleForm)) {
        PlayBattleMusic();
    } else {
        PlayHomeMusic();
    }
}

void GameService::StopMusic() {
    if (GameEntryBase::Sound) SoundExtension::StopMusic(*GameEntryBase::Sound);
}

}  // namespace qk::main
