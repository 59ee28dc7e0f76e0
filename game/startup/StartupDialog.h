// The start-up confirm dialog, asked for by the start-up procedures when something the game cannot
// run without failed to load: a message with two answers, the answer handed to a callback once.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qk::main {

// Main thread only.
class StartupDialog {
public:
    using Answer = std::function<void(bool confirmed)>;

    // Shows the built-in confirm dialog (its cancel button too) and logs the message with its two
    // answers as an error, so that a headless run and its log tell what stopped the start-up. The
    // answer waits for the dialog's buttons or AnswerPending; a new dialog replaces one still waiting.
    // In a headless run the run ends after this frame as a failure (nobody can click).
    static void ShowConfirm(const std::string& message, const std::string& confirmText, const std::string& cancelText,
                            Answer onClick);
    // Answers the waiting dialog (true: the confirm button); false when none waits.
    static bool AnswerPending(bool confirmed);
    static bool IsWaiting() { return static_cast<bool>(s_Pending); }
    // Forgets a waiting dialog without answering it (the start-up is being torn down).
    static void Dismiss() { s_Pending = nullptr; }

    // The built-in dictionary's text of key, filled with argument {0}; the English text when the key
    // is not loaded (the built-in dictionary is missing or failed).
    static std::string Text(std::string_view key, std::string_view english, std::string_view argument = {});

private:
    static inline Answer s_Pending;
};

}  // namespace qk::main
