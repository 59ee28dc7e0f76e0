// A game form prepared to host form logic bound at run time by name: the hosted form's name is taken
// once, and the host runs its own init and open for it.
#pragma once

#include <string>
#include <string_view>

#include "game/ui/UGuiForm.h"

namespace qk::main {

// Registered as "QKHFUGuiForm". Main thread only. No logic is bound by name in this game: the host
// answers no hosted instance.
class QKHFUGuiForm : public engine::Behaviour<QKHFUGuiForm, UGuiForm> {
public:
    const std::string& HotfixUGuiFormName() const { return m_HotfixUGuiFormName; }

    // Only while no name is stored: stores it, runs OnInit and OnOpen with the user data and asks the UI
    // component to refocus the form (a form that is not open is logged by the UI component).
    void OnHotfixInit(std::string_view hotfixUGuiFormName, const std::any& userData);
    void* GetHotfixInstance() const { return nullptr; }

private:
    std::string m_HotfixUGuiFormName;
};

}  // namespace qk::main
