// One table of the procedure types, for making and for starting them by name.
#include "game/startup/StartupProcedures.h"

#include <array>

#include "game/startup/ProcedureCheckVersion.h"
#include "game/startup/ProcedureLaunch.h"
#include "game/startup/ProcedureMain.h"
#include "game/startup/ProcedurePreload.h"
#include "game/startup/ProcedureSplash.h"

namespace qk::main {
namespace {

// Maps a procedure's name to two functions, one that makes it and one that starts it, so that a
// type chosen by text at run time reaches templates that need it at compile time. Make and Start
// both go through Find over the one table, so a single new row serves both.
struct ProcedureType {
    std::string_view Name;
    std::unique_ptr<ProcedureBase> (*Make)();
    bool (*Start)(appfw::ProcedureManager& procedures);
};

template <class T>
constexpr ProcedureType TypeOf(std::string_view name) {
    // Neither lambda captures anything, so both convert to the plain function pointers of the row.
    // The explicit conversion to the base pointer makes the first one's return type match Make.
    return {name, [] { return std::unique_ptr<ProcedureBase>(std::make_unique<T>()); },
            [](appfw::ProcedureManager& procedures) { return procedures.StartProcedure<T>(); }};
}

constexpr std::array kTypes = {
    TypeOf<ProcedureLaunch>("ProcedureLaunch"),     TypeOf<ProcedureSplash>("ProcedureSplash"),
    TypeOf<ProcedureCheckVersion>("ProcedureCheckVersion"), TypeOf<ProcedurePreload>("ProcedurePreload"),
    TypeOf<ProcedureMain>("ProcedureMain"),
};

// The match is exact, including case; null tells the callers that the name is unknown.
const ProcedureType* Find(std::string_view name) {
    for (const ProcedureType& type : kTypes)
        if (type.Name == name) return &type;
    return nullptr;
}

}  // namespace

std::unique_ptr<ProcedureBase> StartupProcedures::Make(std::string_view name) {
    const ProcedureType* type = Find(name);
    return type ? type->Make() : nullptr;
}

bool StartupProcedures::Start(appfw::ProcedureManager& procedures, std::string_view name) {
    const ProcedureType* type = Find(name);
    return type && type->Start(procedures);
}

}  // namespace qk::main
