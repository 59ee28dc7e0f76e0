// A member handler subscribed to the notification channel and taken back again, as a form does at each
// opening and closing and a snake at each showing: ns and heap allocations per subscribe and remove
// (the aim is 0 once the handler's class has its member on record).
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "runtime/appfw/event/EventComponent.h"

namespace {

struct Listener {
    int heard = 0;
    void OnNotice(appfw::EventSender, const qk::QKEventArgs&) { ++heard; }
};

void BM_NotificationSubscribe(benchmark::State& state) {
    appfw::EventComponent events;
    qk::GameEntryBase::Event = &events;
    Listener listener;
    qk::QKNotification::AddNotification<Listener>(6000, listener, &Listener::OnNotice);  // the first one records
    qk::QKNotification::RemoveNotification<Listener>(6000, listener, &Listener::OnNotice);
    bench::AllocationCounter allocations;
    for (auto _ : state) {
        qk::QKNotification::AddNotification<Listener>(6000, listener, &Listener::OnNotice);
        qk::QKNotification::RemoveNotification<Listener>(6000, listener, &Listener::OnNotice);
    }
    allocations.Report(state);
    qk::GameEntryBase::ResetProcessState();
}

}  // namespace

BENCHMARK(BM_NotificationSubscribe);
