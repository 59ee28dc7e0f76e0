// The home screen's coin-flight request, the payload of notification 6000 "HomeShowCoinEffect".
#pragma once

#include <string>
#include <utility>

namespace qk::main {

struct CoinEffectData {
    int mCount = 0;     // number of flying items
    std::string mIcon;  // sprite path of a flying item
    int mPropType = 0;  // goods id of the flying items (11001 coins)

    CoinEffectData(int count, std::string icon, int propType)
        : mCount(count), mIcon(std::move(icon)), mPropType(propType) {}
};

}  // namespace qk::main
