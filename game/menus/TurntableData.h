// What one slice cell of the lucky wheel shows: its table row and whether the advanced amounts show.
#pragma once

namespace qk::main {

class QKLuckyWheelInfo;

struct TurntableData {
    const QKLuckyWheelInfo* mInfo = nullptr;  // a row of the loaded table; lives as long as the table
    bool mAdvanced = false;

    TurntableData() = default;
    TurntableData(const QKLuckyWheelInfo* info, bool advanced) : mInfo(info), mAdvanced(advanced) {}
};

}  // namespace qk::main
