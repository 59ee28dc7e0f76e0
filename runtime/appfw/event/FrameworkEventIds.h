// Event ids of the framework's own events, kept in one place so that none collides with another or with
// the game's notification channels (which stay below 1,000,000).
#pragma once

namespace appfw::FrameworkEventId {

inline constexpr int LoadDataTableSuccess = 1'000'001;
inline constexpr int LoadDataTableFailure = 1'000'002;
inline constexpr int LoadDictionarySuccess = 1'000'003;
inline constexpr int LoadDictionaryFailure = 1'000'004;
inline constexpr int WebRequestStart = 1'000'005;
inline constexpr int WebRequestSuccess = 1'000'006;
inline constexpr int WebRequestFailure = 1'000'007;
inline constexpr int PlaySoundSuccess = 1'000'008;
inline constexpr int PlaySoundFailure = 1'000'009;
inline constexpr int ShowEntitySuccess = 1'000'010;
inline constexpr int ShowEntityFailure = 1'000'011;
inline constexpr int OpenUIFormSuccess = 1'000'012;
inline constexpr int OpenUIFormFailure = 1'000'013;

}  // namespace appfw::FrameworkEventId
