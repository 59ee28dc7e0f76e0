// The event ids of the game's event classes, in one table so that none collides with another, with the
// notification channels (below 1,000,000) or with the framework's own events (1,000,001 and up).
#pragma once

namespace qk::main::GameEventId {

// A new event class takes the next number.
inline constexpr int UpdateResource = 2'000'001;
inline constexpr int InterfaceSettingChange = 2'000'002;
inline constexpr int MapChange = 2'000'003;
inline constexpr int MiniMap = 2'000'004;
inline constexpr int SafeAreaShow = 2'000'005;
inline constexpr int SafeAreaReduce = 2'000'006;
inline constexpr int HomeSnakeLengthUpdate = 2'000'007;
inline constexpr int WardrobeBack = 2'000'008;
inline constexpr int CloseMask = 2'000'009;
inline constexpr int GetBoxReward = 2'000'010;
inline constexpr int HomeSnakeTargetUpdate = 2'000'011;
inline constexpr int RankItemScoreChange = 2'000'012;
inline constexpr int Task = 2'000'013;
inline constexpr int Login = 2'000'014;
inline constexpr int GameStateChange = 2'000'015;
inline constexpr int ShowBottomHint = 2'000'016;
inline constexpr int Guide = 2'000'017;
inline constexpr int ModelSnakeRenderChange = 2'000'018;

}  // namespace qk::main::GameEventId
