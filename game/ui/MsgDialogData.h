// The message dialog's record: a localised text by id, or a plain text, shown for a time; the tips of
// the ad placements and the screens are made of it.
#pragma once

#include <string>

namespace qk::main {

struct MsgDialogData {
    int TextId = 0;         // a localisation text id; used when above 0
    std::string Extra;      // the text shown when TextId is 0 or below
    float ShowTime = 0.0f;  // seconds the dialog shows

    MsgDialogData(int textId, std::string extra, float showTime)
        : TextId(textId), Extra(std::move(extra)), ShowTime(showTime) {}
};

}  // namespace qk::main
