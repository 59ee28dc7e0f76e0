// Starting the load of one of the game's data tables by its name: the row class found by name, the
// table created (with its variant), and the asset read into it through the framework's component.
#pragma once

#include <string>
#include <string_view>

#include "framework/datatable/CellRules.h"
#include "runtime/appfw/datatable/DataTableComponent.h"

namespace qk::main {

class DataTableExtension {
public:
    // The full name of a row class is this followed by the table name: "QK.Main.QKSkinInfo".
    static constexpr std::string_view DataRowClassPrefixName = "QK.Main.QK";
    static constexpr std::string_view DataSplitSeparators = qk::kDataSplitSeparators;
    static constexpr std::string_view DataTrimSeparators = qk::kDataTrimSeparators;

    // "SkinInfo" loads the SkinInfo table; "SkinInfo_Event" a second table of the same row class named
    // "Event". An empty name, or one with two or more '_', logs the warning "Data table name is invalid.";
    // a name without a row class logs "Can not get data row type with class name '{0}'." with the full
    // class name tried. Either way no table is made and nothing is reported. Otherwise the table is made
    // and the asset read into it; the component reports success or failure later, with userData.
    static void LoadDataTable(appfw::DataTableComponent& dataTableComponent, std::string_view dataTableName,
                              std::string dataTableAssetName, appfw::UserData userData);

    // Registers the row class of that full class name with the component (LoadDataTable does it for the
    // tables it loads); false when the game has no such row class or it is registered already.
    static bool RegisterDataRowType(appfw::DataTableComponent& dataTableComponent, std::string_view fullClassName);
};

}  // namespace qk::main
