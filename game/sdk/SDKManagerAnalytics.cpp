// The SDK manager's analytics: events routed to the outlets their event table row names, and the
// results-screen event.
#include <array>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "game/data/tables/QKEventInfo.h"
#include "game/sdk/PlatformComponent.h"
#include "game/sdk/SDKManager.h"
#include "game/sdk/SdkServices.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/json/JsonWriter.h"

namespace qk::main {
namespace {

// An event goes out in three steps: its name is looked up in a route map built from the event
// table, its parameters become one JSON text, and each outlet flagged in the route receives that
// text. The results event first fills the shared ParameDict from the SdkServices hooks and then
// takes the same path. An outlet whose component is absent is skipped without an error.
constexpr int kResultEventId = 22011;

// The analytics names of the modes 1 to 6.
constexpr std::array<std::string_view, 6> kModeNames{"normal", "survival", "limit", "team", "speed", "huodong"};

// Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 text pass through intact.
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

const SDKManager::EventRoute* SDKManager::FindEvent(std::string_view eventName) {
    if (!mEventInfoDict) {
        const appfw::DataTable<QKEventInfo>* table =
            GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<QKEventInfo>() : nullptr;
        // Nothing is cached while the table is missing, so a later event tries again; once built,
        // the map is not refreshed from the table.
        if (!table) return nullptr;
        mEventInfoDict.emplace();
        for (const QKEventInfo* row : table->GetAllDataRows()) {
            // When two rows share a name, the later row's outlets win.
            mEventInfoDict->insert_or_assign(row->EventName(), EventRoute{row->Firebase(), row->Vatu(), row->Pivra()});
        }
    }
    const auto found = mEventInfoDict->find(eventName);
    // The pointer stays good after the return because the map is not changed once it has been
    // filled.
    return found == mEventInfoDict->end() ? nullptr : &found->second;
}

void SDKManager::NewOnEventCount(std::string_view eventName, const std::map<std::string, std::string>& dict) {
    const EventRoute* route = FindEvent(eventName);
    if (!route) return;
    // Stays an empty text, not "{}", when there are no parameters.
    std::string json;
    if (!dict.empty()) {
        appfw::OrderedJson parameters = appfw::OrderedJson::object();
        for (const auto& [key, value] : dict) parameters[key] = value;
        json = appfw::ToJsonText(parameters);
    }
    QKDebug::Log("NewOnEventCount: " + std::string(eventName) + (json.empty() ? "" : " " + json) +
                     " Vatu: " + BoolText(route->Vatu) + " Pivra: " + BoolText(route->Pivra),
                 "FFCC00");
    if (route->Firebase) {
        if (PlatformComponentBase* platform = GameEntryBase::Platform.Get())
            platform->Platform().OnEventCount(eventName, json);
    }
    PlatformComponent* game = PlatformComponent::Current();
    if (!game) return;
    if (route->Vatu) game->SendVatuEvent(eventName, json);
    if (route->Pivra) game->SendPivraEvent(Lowered(eventName), json);
}

void SDKManager::FillBattleParameters() {
    ParameDict.clear();
    const SdkServices& services = SdkServices::Instance();
    const int mode = services.CurrentMode ? services.CurrentMode() : 0;
    // Mode 1 reads index 0, "normal", and mode 6 reads index 5, "huodong"; 0, also used when the
    // hook is unset, leaves the key out.
    if (mode >= 1 && mode <= static_cast<int>(kModeNames.size())) {
        ParameDict["kt_mode"] = std::string(kModeNames[static_cast<std::size_t>(mode - 1)]);
    }
    ParameDict["kt_game"] = std::to_string(services.PlayedGames ? services.PlayedGames() : 0);
    ParameDict["kt_abtest_mode"] = services.ABTestValue ? services.ABTestValue() : std::string();
}

void SDKManager::ResultEvent(int id, int, int, int, int, int) {
    // Runs before the id check, so ParameDict is replaced for other ids as well.
    FillBattleParameters();
    if (id == kResultEventId) NewOnEventCount("game_result_show", ParameDict);
}

}  // namespace qk::main
