// The shared wait objects: two frame waits and a cache of second waits keyed by their exact value.
#include "framework/core/ShareWait.h"

#include <cassert>
#include <cmath>
#include <map>

namespace qk {

const engine::WaitForNextFrame& ShareWait::EndOfFrame() {
    static const engine::WaitForNextFrame wait;
    return wait;
}

const engine::WaitForNextFrame& ShareWait::FixedUpdate() {
    static const engine::WaitForNextFrame wait;
    return wait;
}

const engine::WaitForSeconds& ShareWait::ForSeconds(float seconds) {
    assert(!std::isnan(seconds) && "a wait of NaN seconds");
    // Map nodes never move, so the references handed out stay valid as the cache grows.
    static std::map<float, engine::WaitForSeconds> cache;
    return cache.try_emplace(seconds, engine::WaitForSeconds{seconds}).first->second;
}

}  // namespace qk
