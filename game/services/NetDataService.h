// The player's A/B test group: taken once from the remote configuration, stored, and from then on read
// by every screen and service that chooses between variants.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/QKInstance.h"
#include "game/data/records/ABTestData.h"

namespace qk::main {

// Main thread only; remote-configuration pairs arrive as native callbacks dispatched on it. The record
// lives under "ABTestData" in the registered settings component (without one it is kept in memory and
// an error is logged).
class NetDataService : public QKInstance<NetDataService> {
public:
    // The remote-configuration key that carries the group.
    static constexpr std::string_view ABTestKey = "abtest_offline_link_new_event";
    // The groups the game knows; another remote value is stored all the same (and logged).
    static constexpr std::array<std::string_view, 5> KnownGroups = {"0", "1", "2", "3", "4"};

    NetDataService() = default;

    // The group in use: the stored one, or "0" while none is stored; kept once read.
    const std::string& ABTestValue();

    // For every remote-configuration pair: remembers the first value of each key; for ABTestKey, takes
    // the value as the group while the player has none ("", "0" or "-1"), sends "abtest_type" and stores
    // it, a value outside KnownGroups too. An empty value is logged and ignored.
    void SetABTestValue(std::string_view abTestKey, std::string_view abTestValue);

    // The record, loaded or made on first use.
    qk::main::ABTestData& ABTestData();
    // Loads the record, or makes an empty one and saves it at once (also when the stored text does not
    // read, which is kept aside first).
    void InitABTestData();
    void SaveABTestData();

    // Every remote-configuration pair received, first value per key.
    const std::map<std::string, std::string, std::less<>>& ABTestDict() const { return mABTestDict; }

protected:
    void InitData() override { InitABTestData(); }

private:
    static bool IsUnset(std::string_view group) { return group.empty() || group == "-1" || group == "0"; }

    std::map<std::string, std::string, std::less<>> mABTestDict;
    std::string mABTestValue;
    std::optional<qk::main::ABTestData> mABTestData;
};

}  // namespace qk::main
