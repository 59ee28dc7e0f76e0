// The toast's request: a localised text by id, or a literal text, shown for a time. Kept beside the UI
// manager (not with the toast form) because every layer that shows a tip builds one.
#pragma once

#include <string>

namespace qk::main {

// A plain value; UIManager::ShowTip hands a copy to the toast form (137).
struct MsgDialogData {
    int mLanguagId = 0;    // localised text id; used when above 0
    std::string mContent;  // the literal text, or the argument of the localised text
    float mTime = 0.0f;    // seconds until the toast closes itself (game time); 0 or less: until replaced

    MsgDialogData(int id, std::string con, float time) : mLanguagId(id), mContent(std::move(con)), mTime(time) {}
};

}  // namespace qk::main
