// Fixed texts of the in-house framework: the names of the custom actions sent to the native SDK, and
// the framework's standard names (namespaces, file prefixes, asset roots).
#pragma once

#include <string_view>

namespace qk::QKConstant {

// Each action's text is its own name, except GPLogin, which is sent as "Login".
struct ActionName {
    static constexpr std::string_view GotoReview = "GotoReview";
    static constexpr std::string_view SubmitScore = "SubmitScore";
    static constexpr std::string_view LeaderboardScores = "LeaderboardScores";
    static constexpr std::string_view CopyTextToClipboard = "CopyTextToClipboard";
    static constexpr std::string_view ExitGame = "ExitGame";
    static constexpr std::string_view JoinQQGroup = "JoinQQGroup";
    static constexpr std::string_view LoadTopScores = "LoadTopScores";
    static constexpr std::string_view LoadCurrentPlayerScore = "LoadCurrentPlayerScore";
    static constexpr std::string_view LoadPlayerCenteredScores = "LoadPlayerCenteredScores";
    static constexpr std::string_view GetLeaderboardPlayIcon = "GetLeaderboardPlayIcon";
    static constexpr std::string_view ShowSavedGamesUI = "ShowSavedGamesUI";
    static constexpr std::string_view GPLogin = "Login";
    static constexpr std::string_view WriteSnapshot = "WriteSnapshot";
    static constexpr std::string_view ResolvedSnapshot = "ResolvedSnapshot";
    static constexpr std::string_view LoadSnapshot = "LoadSnapshot";
    static constexpr std::string_view LogNormal = "LogNormal";
    static constexpr std::string_view LogEvent = "LogEvent";
    static constexpr std::string_view LogPerfStart = "LogPerfStart";
    static constexpr std::string_view LogPerfStop = "LogPerfStop";
    static constexpr std::string_view LogException = "LogException";
    static constexpr std::string_view LogExceptionStr = "LogExceptionStr";
    static constexpr std::string_view LocalNotification = "LocalNotification";
    static constexpr std::string_view PrivacyPolicy = "PrivacyPolicy";
    static constexpr std::string_view GetDeviceLevel = "GetDeviceLevel";
    static constexpr std::string_view AdBlocking = "AdBlocking";
    static constexpr std::string_view CMPPolicy = "CMPPolicy";
    static constexpr std::string_view Personal = "Personal";
};

struct Standard {
    static constexpr std::string_view NameSpace = "QK.Main";
    static constexpr std::string_view FilePrefix = "QK";
    static constexpr std::string_view HFFilePrefix = "HF";
    // Prefix of hot-update type names; no such type exists in this build.
    static constexpr std::string_view HFNameSpace = "QK.Hotfix";
    static constexpr std::string_view PATH_UI = "UI";
    // Root name of the module atlases.
    static constexpr std::string_view PATH_Modules = "Modules";
};

}  // namespace qk::QKConstant
