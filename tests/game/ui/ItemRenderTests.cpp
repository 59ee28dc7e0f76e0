// A list cell hands a click on its own button, or a toggle switched on, to the form with the data it
// shows last; a child's button is not the cell's, and a cell view that dies first leaves no listener.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/ui/ItemRender.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/engine/ui/widgets/Toggle.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main {
namespace {

class ItemRenderTest : public ::testing::Test {
protected:
    engine::GameObject& Cell(const char* name) {
        return world.World().Scene().GetScene().CreateGameObject(name, &world.World().Scene().transform());
    }
    void Watch(ItemRender& item) {
        item.callback = [this](const std::any& data) { clicked.push_back(std::any_cast<int>(data)); };
    }

    testing::FormTestWorld world{{}};
    std::vector<int> clicked;
};

TEST_F(ItemRenderTest, ButtonClickCarriesTheLatestData) {
    engine::GameObject& cell = Cell("0");
    auto& button = cell.AddComponent<engine::Button>();
    ItemRender item(cell.transform());
    Watch(item);
    item.SetData(std::any(4));
    button.Press();
    item.SetData(std::any(9));
    button.Press();
    EXPECT_EQ(clicked, (std::vector<int>{4, 9}));
    EXPECT_EQ(item.gameObject(), &cell);
    engine::Destroy(&cell);
}

TEST_F(ItemRenderTest, ToggleCallsBackOnlyWhenSwitchedOn) {
    engine::GameObject& cell = Cell("0");
    auto& toggle = cell.AddComponent<engine::Toggle>();
    ItemRender item(cell.transform());
    Watch(item);
    item.SetData(std::any(2));
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    EXPECT_EQ(clicked, std::vector<int>{2});
    engine::Destroy(&cell);
}

TEST_F(ItemRenderTest, ACellWithButtonAndToggleIsWiredToTheButtonOnly) {
    engine::GameObject& cell = Cell("0");
    auto& button = cell.AddComponent<engine::Button>();
    auto& toggle = cell.AddComponent<engine::Toggle>();
    ItemRender item(cell.transform());
    Watch(item);
    item.SetData(std::any(6));
    toggle.SetIsOn(true);
    button.Press();
    EXPECT_EQ(clicked, std::vector<int>{6});
    engine::Destroy(&cell);
}

TEST_F(ItemRenderTest, ChildButtonIsNotWiredAndADeadViewLeavesNoListener) {
    engine::GameObject& cell = Cell("0");
    engine::GameObject& child = world.World().Scene().GetScene().CreateGameObject("Child", &cell.transform());
    auto& childButton = child.AddComponent<engine::Button>();
    auto& ownButton = cell.AddComponent<engine::Button>();
    {
        ItemRender item(cell.transform());
        Watch(item);
        item.SetData(std::any(1));
        childButton.Press();
    }
    ownButton.Press();  // the view is gone: nothing may call into it
    EXPECT_TRUE(clicked.empty());
    ItemRender empty;
    empty.OnClickButton();  // no callback, no cell: nothing happens
    EXPECT_EQ(empty.gameObject(), nullptr);
    engine::Destroy(&cell);
}

}  // namespace
}  // namespace qk::main
