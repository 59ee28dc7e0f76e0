// The version check: initialises the packaged resources and moves on to the preload once they are
// ready. There is no remote version check.
#pragma once

#include <memory>

#include "game/startup/ProcedureBase.h"

namespace qk::main {

class ProcedureCheckVersion final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

protected:
    void OnEnter() override;
    // Changes to the preload at the first update after the resources reported ready.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    bool m_ResourcesReady = false;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);  // held weakly by the resource callback
};

}  // namespace qk::main
