// The tile-window size rule and the buff clean-up of the map service.
#include "game/battle/MapService.h"

#include <cmath>

#include "framework/core/QKNotification.h"

namespace qk::main {

MapShowSize MapService::ShowSizeFor(float orthographicSize, float viewportWidth, float viewportHeight) {
    constexpr float kTileHalf = 512.0f;
    constexpr int kMargin = 2;
    const float aspect = viewportHeight > 0.0f ? viewportWidth / viewportHeight : 1.0f;
    return {static_cast<int>(std::ceil(orthographicSize * aspect / kTileHalf)) + kMargin,
            static_cast<int>(std::ceil(orthographicSize / kTileHalf)) + kMargin};
}

void MapService::Clear() {
    QKNotification::Push(this, RefreshBuffNotificationId, "ClearBuff");
}

}  // namespace qk::main
