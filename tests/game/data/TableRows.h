// A data table filled from text lines in a test, the way the loader parses them, without asset files.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string_view>

#include "game/data/DataTableExtension.h"
#include "runtime/appfw/datatable/DataTableComponent.h"

namespace qk::main::testing {

// Adds the row one tab-separated line gives to a table the test made.
template <class Row>
void AddRow(appfw::DataTable<Row>* table, std::string_view line) {
    ASSERT_NE(table, nullptr);
    auto row = std::make_unique<Row>();
    ASSERT_TRUE(row->ParseDataRow(line, nullptr)) << line;
    ASSERT_TRUE(table->AddDataRow(std::move(row)));
}

// Registers the row class ("QK.Main.QKMusicInfo") and adds one row per tab-separated line.
template <class Row>
void AddRows(appfw::DataTableComponent& tables, std::string_view rowClass,
             std::initializer_list<std::string_view> lines) {
    ASSERT_TRUE(DataTableExtension::RegisterDataRowType(tables, rowClass));
    appfw::DataTable<Row>* table = tables.CreateDataTable<Row>();
    for (const std::string_view line : lines) AddRow(table, line);
}

}  // namespace qk::main::testing
