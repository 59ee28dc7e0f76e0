// The result of an awaitable form open: pending until the open succeeds or fails, then the form or
// the reason. A step sequence waits on it with `co_await engine::Until([task] { return task.IsDone(); })`.
#pragma once

#include <memory>
#include <string>

#include "runtime/appfw/ui/UIFormLogic.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

// Copies share one result. Main thread only.
class UIFormTask {
public:
    enum class Status { Pending, Opened, Failed };

    UIFormTask() : m_State(std::make_shared<State>()) {}

    Status GetStatus() const { return m_State->status; }
    bool IsDone() const { return m_State->status != Status::Pending; }
    // The opened form; null unless opened, or once that form is gone.
    appfw::UIFormLogic* Form() const { return m_State->form.Get(); }
    // Why it failed: the framework's message, "not opened" for a refused open, "replaced" when a later
    // awaitable open took its place.
    const std::string& Error() const { return m_State->error; }

    // The first completion counts; later ones are ignored.
    void Complete(appfw::UIFormLogic& form) {
        if (IsDone()) return;
        m_State->status = Status::Opened;
        m_State->form = &form;
    }
    void Fail(std::string error) {
        if (IsDone()) return;
        m_State->status = Status::Failed;
        m_State->error = std::move(error);
    }

private:
    struct State {
        Status status = Status::Pending;
        engine::Ref<appfw::UIFormLogic> form;
        std::string error;
    };
    std::shared_ptr<State> m_State;
};

}  // namespace qk::main
