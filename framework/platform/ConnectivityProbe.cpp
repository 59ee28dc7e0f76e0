// The framework's connectivity probe: until the server client's probe is in, the device's own report
// is taken as the answer.
#include "framework/platform/ConnectivityProbe.h"

namespace qk {
namespace {

class DeviceReportProbe final : public ConnectivityProbe {
public:
    void Start(Answer answer) override { answer(true); }
    void Stop() override {}
};

}  // namespace

std::unique_ptr<ConnectivityProbe> ConnectivityProbe::MakeDefault() { return std::make_unique<DeviceReportProbe>(); }

}  // namespace qk
