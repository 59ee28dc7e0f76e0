// The small collections of the framework: index and key checks that answer none instead of reading
// past the end, the list record's JSON form, the null-safe converters, and the scene-filled lists.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/core/ClassFactory.h"
#include "framework/core/CollectionConvert.h"
#include "framework/core/QKArrayControl.h"
#include "framework/core/QKList.h"
#include "framework/core/QKValue.h"
#include "runtime/engine/assets/templates/ComponentRegistry.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/scene/Scene.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk {
namespace {

// Drives the small containers with good and bad indexes, keys and JSON, and checks the answers
// and, in places, how many errors were logged. The plain containers are filled in code. The two
// controls get their lists from a parsed object template, whose instantiation in a scene turns
// child names into handles to those children's transforms. A recorder adds up errors across all
// calls in its test, so a new lookup can change a total further down.
TEST(QKArray, ItemAnswersNoneOutsideTheArray) {
    test::LogRecorder log;
    QKArray<int> array;
    array.mValue = {10, 20, 30};
    const struct {
        int Index;
        // The expected values are addresses inside mValue, so Item must point at the stored
        // element and not at a copy. The array must not grow between building this table and the
        // loop.
        const int* Expected;
    } cases[] = {{-1, nullptr}, {0, &array.mValue[0]}, {2, &array.mValue[2]}, {3, nullptr}};
    for (const auto& c : cases) EXPECT_EQ(array.Item(c.Index), c.Expected) << c.Index;
    // Indexes -1 and 3 log one error each; 0 and 2 log none.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
}

TEST(QKList, TravelsAsTheMemberMValue) {
    QKList<int> list;
    list.addData(4);
    list.addData(5);
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(list.Id(), 0);
    // The JSON holds mValue alone; the id, 0 here, is not written.
    EXPECT_EQ(MapperJsonHelper::ToJson(list), R"({"mValue":[4,5]})");
    const std::optional<QKList<int>> read = ClassFactory::GetClassByName<QKList<int>>(R"({"mValue":[7]})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->mValue, std::vector<int>{7});
    test::LogRecorder log;
    // A string where the list belongs gives no value at all, not an empty list.
    EXPECT_FALSE(ClassFactory::GetClassByName<QKList<int>>(R"({"mValue":"x"})"));
}

TEST(CollectionConvert, NoneIsHandledAsNone) {
    const std::map<std::string, int> dictionary = {{"a", 1}};
    const std::map<std::string, int>* none = nullptr;
    EXPECT_FALSE(DictionaryConvert::containsKey(none, std::string("a")));
    EXPECT_TRUE(DictionaryConvert::containsKey(&dictionary, std::string("a")));
    EXPECT_FALSE(DictionaryConvert::containsKey(&dictionary, std::string("b")));

    // The element type is spelled out because nullptr gives the compiler nothing to deduce it
    // from.
    EXPECT_FALSE(ListConvert::copy<int>(nullptr));
    std::vector<int> list = {1, 2};
    const std::optional<std::vector<int>> copied = ListConvert::copy(&list);
    list.push_back(3);
    EXPECT_EQ(copied, (std::vector<int>{1, 2}));  // a new list, not a view of the old one
}

// Both controls filled from their template; an entry's handle goes invalid with its object.
TEST(QKArrayControl, ListsFromTheTemplateByPositionAndByName) {
    test::LogRecorder log;
    engine::ComponentRegistry registry;
    // These names must equal the "type" strings in the template below, which is how a component is
    // found.
    registry.Register<QKArrayControl>("QKArrayControl");
    registry.Register<QKDictionaryControl>("QKDictionaryControl");
    std::string error;
    std::vector<std::string> problems;
    const auto parsed = engine::ParseObjectTemplate(R"({"name": "Root",
        "components": [{"type": "QKArrayControl", "fields": {"mValue": ["A", "B"]}},
                       {"type": "QKDictionaryControl", "fields": {"m_keys": ["heads", "tails", "lost"],
                                                                  "m_values.heads": ["A", "B"], "m_values.tails": ["B"]}}],
        "children": [{"name": "A"}, {"name": "B"}]})",
                                                    "Assets/Test.template", error, problems);
    // parsed is dereferenced below, so the test has to stop here when there is none.
    ASSERT_TRUE(parsed) << error;
    engine::Scene scene;
    engine::GameObject& root = engine::InstantiateTemplate(*parsed, registry, scene);
    engine::Transform* a = root.transform().Find("A");
    engine::Transform* b = root.transform().Find("B");

    const QKArrayControl& array = *root.GetComponent<QKArrayControl>();
    EXPECT_EQ(array.Count(), 2);
    EXPECT_EQ(array.Item(0), a);
    EXPECT_EQ(array.Item(1), b);
    EXPECT_EQ(array.Item(2), nullptr);
    // A control can also be made from a list in code, without a template.
    EXPECT_EQ(QKArrayControl(array.Value()).Count(), 2);

    const QKDictionaryControl& named = *root.GetComponent<QKDictionaryControl>();
    // Count goes by keys, so "lost" is included although it has no list; its ListCount is 0, as
    // for an unknown key.
    EXPECT_EQ(named.Count(), 3);
    EXPECT_EQ(named.ListCount("heads"), 2);
    EXPECT_EQ(named.ListCount("lost"), 0);
    EXPECT_EQ(named.ListCount("none"), 0);
    EXPECT_TRUE(named.ContainsKey("tails"));
    EXPECT_EQ(named.Item("none"), nullptr);
    ASSERT_NE(named.Item("tails"), nullptr);
    // "tails" lists only B, which "heads" also holds: two lists may share one child.
    EXPECT_EQ((*named.Item("tails"))[0].Get(), b);
    EXPECT_EQ(log.Count(engine::LogType::Error), 3);  // "lost" has no list; two lookups past the end

    // The object goes at the end of the frame, so RunEndOfFrame must come before the lookup. Index
    // 1 is still in range; the answer is null because its object is gone.
    engine::Destroy(b->gameObject());
    scene.RunEndOfFrame();
    EXPECT_EQ(array.Item(1), nullptr);
}

}  // namespace
}  // namespace qk
