// The rules that keep the shipped data tables sound (docs/data-tables.md): ids one table takes from
// another exist there, weights draw something, ranges are ordered, lists that draws read are not empty.
#pragma once

#include <string>
#include <vector>

#include "tests/game/data/ShippedTables.h"

namespace qk::main::testing {

// What the rules found, one line each: "SkinInfo row 3, IconAsset: 99 is not a SnakeBodyColorInfo Id".
class Findings {
public:
    template <class Row>
    void Add(const Row& row, std::string_view column, const std::string& what) {
        m_Lines.push_back(std::string(Row::Schema.Name) + " row " + std::to_string(row.Id()) + ", " +
                          std::string(column) + ": " + what);
    }
    template <class Row>
    void AddTable(const std::string& what) {
        m_Lines.push_back(std::string(Row::Schema.Name) + ": " + what);
    }
    const std::vector<std::string>& Lines() const { return m_Lines; }
    std::string Text() const;

private:
    std::vector<std::string> m_Lines;
};

// One rule set per area of the data, as the note on the tables groups them.
void CheckGoodsAndRewards(const ShippedTables& tables, Findings& findings);
void CheckBattle(const ShippedTables& tables, Findings& findings);
void CheckLooks(const ShippedTables& tables, Findings& findings);
void CheckProgression(const ShippedTables& tables, Findings& findings);
void CheckEvent(const ShippedTables& tables, Findings& findings);
void CheckPlatformAndScreens(const ShippedTables& tables, Findings& findings);

}  // namespace qk::main::testing
