// The framework's connectivity probe: the server client's check of public pages, started and stopped
// for the network-state check.
#include "framework/platform/ConnectivityProbe.h"

#include "framework/net/CheckNetService.h"

namespace qk {
namespace {

class CheckNetProbe final : public ConnectivityProbe {
public:
    void Start(Answer answer) override { CheckNetService::Instance().StartDoCheckNet(std::move(answer)); }
    void Stop() override { CheckNetService::Instance().StopCheckNet(); }
};

}  // namespace

std::unique_ptr<ConnectivityProbe> ConnectivityProbe::MakeDefault() { return std::make_unique<CheckNetProbe>(); }

}  // namespace qk
