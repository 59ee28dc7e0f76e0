// The platform component's named custom actions: leaderboards, cloud saves, logs, notifications,
// privacy and consent, each one native action with its parameters.
#include "framework/platform/PlatformComponentBase.h"

#include "framework/platform/QKConstant.h"
#include "framework/platform/ValueText.h"

namespace qk {
namespace {

using ActionName = QKConstant::ActionName;

// Turns typed calls into named custom actions for the native side, where numbers and booleans
// travel as text. An action with several values fills a dictionary taken from
// m_CustomActions.ParamDic() and moves it into CustomMethod; an action with one value passes the
// bare text. Actions with a callback go through CustomMethodWithAnswer, so the callback hears the
// answer later, while CustomMethodByString hands back a string from the call itself. Nothing is
// kept here between calls.
std::string BoolText(bool value) { return value ? "True" : "False"; }

// Adds the three entries the score queries share. The dictionary comes in by value and is
// returned, so the caller's pooled one is filled and handed on. A key's suffix names the type its
// text stands for (_int, _long, _boolean); plain strings have no suffix. These keys are the
// contract with the native side, so a renamed key must change there too.
PlatformComponentBase::ParamDictionary ScoresParam(PlatformComponentBase::ParamDictionary param, int type,
                                                   std::string_view timeSpan, std::string_view collection) {
    param.Set("type_int", std::to_string(type));
    param.Set("timeSpan", std::string(timeSpan));
    param.Set("collection", std::string(collection));
    return param;
}

}  // namespace

// The star count is the whole parameter, as bare decimal text: 5 goes out as "5", with no
// dictionary around it.
void PlatformComponentBase::GotoReview(int star) { CustomMethod(ActionName::GotoReview, std::to_string(star)); }

// Sends the score without waiting for an answer; SubmitScoreByCallBack uses the same action and
// keys, so the two must stay in step.
void PlatformComponentBase::SubmitScore(int type, std::int64_t score, std::string_view) {
    ParamDictionary param = m_CustomActions.ParamDic();
    param.Set("type_int", std::to_string(type));
    param.Set("score_long", std::to_string(score));
    CustomMethod(ActionName::SubmitScore, std::move(param));
}

void PlatformComponentBase::SubmitScoreByCallBack(int type, std::int64_t score, CustomCallback callBack) {
    ParamDictionary param = m_CustomActions.ParamDic();
    param.Set("type_int", std::to_string(type));
    param.Set("score_long", std::to_string(score));
    // Same action as SubmitScore; what differs is the callback name that CustomMethodWithAnswer
    // registers and sends along, by which the answer finds its way back.
    CustomMethodWithAnswer(ActionName::SubmitScore, std::move(param), std::move(callBack));
}

void PlatformComponentBase::LeaderboardsData(int type) {
    ParamDictionary param = m_CustomActions.ParamDic();
    param.Set("type_int", std::to_string(type));
    CustomMethod(ActionName::LeaderboardScores, std::move(param));
}

void PlatformComponentBase::LoadTopScores(int type, std::string_view timeSpan, std::string_view collection,
                                          int maxResults, bool forceReload, CustomCallback callBack) {
    ParamDictionary param = ScoresParam(m_CustomActions.ParamDic(), type, timeSpan, collection);
    param.Set("maxResults_int", std::to_string(maxResults));
    // BoolText writes "True" or "False" with a capital letter.
    param.Set("forceReload_boolean", BoolText(forceReload));
    CustomMethodWithAnswer(ActionName::LoadTopScores, std::move(param), std::move(callBack));
}

// Carries neither a result limit nor a reload flag, so the shared entries are all it sends.
void PlatformComponentBase::LoadCurrentPlayerScore(int type, std::string_view timeSpan, std::string_view collection,
                                                   CustomCallback callBack) {
    CustomMethodWithAnswer(ActionName::LoadCurrentPlayerScore,
                           ScoresParam(m_CustomActions.ParamDic(), type, timeSpan, collection), std::move(callBack));
}

// Takes the same parameters as LoadTopScores; the action name alone tells the native side which
// scores are wanted.
void PlatformComponentBase::LoadPlayerCenteredScores(int type, std::string_view timeSpan,
                                                     std::string_view collection, int maxResults, bool forceReload,
                                                     CustomCallback callBack) {
    ParamDictionary param = ScoresParam(m_CustomActions.ParamDic(), type, timeSpan, collection);
    param.Set("maxResults_int", std::to_string(maxResults));
    param.Set("forceReload_boolean", BoolText(forceReload));
    CustomMethodWithAnswer(ActionName::LoadPlayerCenteredScores, std::move(param), std::move(callBack));
}

void PlatformComponentBase::GetLeaderboardPlayIcon(std::string_view playerId, CustomCallback callBack) {
    ParamDictionary param = m_CustomActions.ParamDic();
    param.Set("playerId", std::string(playerId));
    CustomMethodWithAnswer(ActionName::GetLeaderboardPlayIcon, std::move(param), std::move(callBack));
}

// The explicit empty string_view picks the text overload of CustomMethod, so no dictionary is
// taken from the pool.
void PlatformComponentBase::ShowSavedGamesUI() { CustomMethod(ActionName::ShowSavedGamesUI, std::string_view()); }

// The save travels as one string entry, copied because the dictionary outlives the caller's view.
void PlatformComponentBase::WriteSnapshot(std::string_view saveData, CustomCallback callBack) {
    ParamDictionary param = m_CustomActions.ParamDic();
    param.Set("saveData", std::string(saveData));
    CustomMethodWithAnswer(ActionName::WriteSnapshot, std::move(param), std::move(callBack));
}

void PlatformComponentBase::ResolvedSnapshot(bool isSaveConflict, CustomCallback callBack) {
    ParamDictionary param = m_CustomActions.ParamDic();
    param.Set("isSaveConflict_boolean", BoolText(isSaveConflict));
    CustomMethodWithAnswer(ActionName::ResolvedSnapshot, std::move(param), std::move(callBack));
}

void PlatformComponentBase::LoadSnapshot(std::string_view saveName) {
    ParamDictionary param = m_CustomActions.ParamDic();
    param.Set("saveName", std::string(saveName));
    CustomMethod(ActionName::LoadSnapshot, std::move(param));
}

// The three log actions pass their text through untouched. RecordCustomException sends its stack
// trace by LogNormal.
void PlatformComponentBase::LogNormal(std::string_view param) { CustomMethod(ActionName::LogNormal, param); }
void PlatformComponentBase::LogPerfStart(std::string_view param) { CustomMethod(ActionName::LogPerfStart, param); }
void PlatformComponentBase::LogPerfStop(std::string_view param) { CustomMethod(ActionName::LogPerfStop, param); }

void PlatformComponentBase::LocalNotification(std::string_view title, std::string_view content, std::int64_t time) {
    ParamDictionary param = m_CustomActions.ParamDic();
    param.Set("title", std::string(title));
    param.Set("content", std::string(content));
    // An absolute moment, not a delay: to notify in one minute, pass the current Unix milliseconds
    // plus 60000.
    param.Set("time_long", std::to_string(time));
    CustomMethod(ActionName::LocalNotification, std::move(param));
}

// Same action and parameter as GetPrivacyPolicyUrl; the entry point makes the difference, since
// this one discards any answer and the other returns it as text.
void PlatformComponentBase::PrivacyPolicy() { CustomMethod(ActionName::PrivacyPolicy, "privacy"); }

void PlatformComponentBase::PersonalInformation() { CustomMethod(ActionName::Personal, ""); }

std::string PlatformComponentBase::GetPrivacyPolicyUrl() {
    return CustomMethodByString(ActionName::PrivacyPolicy, "privacy");
}

std::string PlatformComponentBase::GetDeviceLevel() { return CustomMethodByString(ActionName::GetDeviceLevel, ""); }

bool PlatformComponentBase::JoinQQGroup(std::string_view key) {
    // ToBool gives an empty optional for text that is not a boolean, and value_or turns that into
    // false, so a caller can't tell a refusal from an unreadable answer.
    return ValueText::ToBool(CustomMethodByString(ActionName::JoinQQGroup, key)).value_or(false);
}

void PlatformComponentBase::SetAdBlockingStatus(bool blocking) {
    // Lower-case words here, unlike BoolText, so the two are not interchangeable for a receiver
    // that compares exact text.
    CustomMethod(ActionName::AdBlocking, blocking ? "true" : "false");
}

void PlatformComponentBase::ShowSplashStatus(bool show) { CustomMethod("ShowSplashStatus", BoolText(show)); }

std::string PlatformComponentBase::CMPPolicyStatus() {
    // Shares its action with CMPPolicy; the parameter selects what is done, and this one needs the
    // string-returning call to read the state.
    return CustomMethodByString(ActionName::CMPPolicy, "consentStatus");
}

void PlatformComponentBase::CMPPolicy(std::string_view param) { CustomMethod(ActionName::CMPPolicy, param); }

}  // namespace qk
