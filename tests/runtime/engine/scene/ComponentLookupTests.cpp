// Component lookup on an object, below it and above it: by exact and base type, with and without
// inactive objects, skipping components that are being destroyed.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"

namespace engine::test {
namespace {

// Two related component types on a three-level tree check which component a lookup returns and in
// what order. Head derives from Part, so a search for Part must also find heads. Each component
// carries an id, and the tests compare ids to show the exact match. The deepest object is
// inactive, which separates lookups that include inactive objects from those that don't.
class Part : public Behaviour<Part> {
public:
    explicit Part(int id = 0) : id(id) {}
    int id;
};
class Head : public Behaviour<Head, Part> {
public:
    // The id goes through Behaviour to Part's constructor.
    explicit Head(int id) : Behaviour(id) {}
};

class Lookup : public SceneTest {
protected:
    // Root(Part 1) -> Body(Head 2, Part 3) -> Tail [inactive] (Part 4)
    void SetUp() override {
        SceneTest::SetUp();
        root = &scene.CreateGameObject("Root");
        body = &scene.CreateGameObject("Body", &root->transform());
        tail = &scene.CreateGameObject("Tail", &body->transform());
        root->AddComponent<Part>(1);
        body->AddComponent<Head>(2);
        // Added after the Head on purpose: the order of adding decides which one a lookup for Part
        // returns first.
        body->AddComponent<Part>(3);
        tail->AddComponent<Part>(4);
        tail->SetActive(false);
    }

    static std::vector<int> Ids(const std::vector<Part*>& parts) {
        std::vector<int> ids;
        for (const Part* p : parts) ids.push_back(p->id);
        return ids;
    }

    GameObject* root = nullptr;
    GameObject* body = nullptr;
    GameObject* tail = nullptr;
};

TEST_F(Lookup, FindsByTypeInTreeOrder) {
    EXPECT_EQ(body->GetComponent<Part>()->id, 2);  // a Head is a Part, and comes first
    EXPECT_EQ(body->GetComponent<Head>()->id, 2);
    EXPECT_EQ(root->GetComponent<Head>(), nullptr);
    EXPECT_EQ(root->GetComponent<Transform>(), &root->transform());

    std::vector<Part*> parts;
    body->GetComponents(parts);
    EXPECT_EQ(Ids(parts), (std::vector<int>{2, 3}));
    // The vector still holds 2 and 3 from the call above, so the expected list also shows that a
    // lookup replaces the contents and does not append.
    root->GetComponentsInChildren(false, parts);
    EXPECT_EQ(Ids(parts), (std::vector<int>{1, 2, 3}));
    root->GetComponentsInChildren(true, parts);
    EXPECT_EQ(Ids(parts), (std::vector<int>{1, 2, 3, 4}));

    EXPECT_EQ(root->GetComponentInChildren<Head>()->id, 2);
    EXPECT_EQ(tail->GetComponentInChildren<Part>(), nullptr);
    EXPECT_EQ(tail->GetComponentInChildren<Part>(true)->id, 4);
    EXPECT_EQ(tail->GetComponentInParent<Part>()->id, 2);  // the inactive tail itself is skipped
    EXPECT_EQ(tail->GetComponentInParent<Part>(true)->id, 4);
    EXPECT_EQ(tail->GetComponentInParent<Head>(true)->id, 2);
    EXPECT_EQ(body->GetComponentInParent<Part>()->id, 2);
}

// Destroy hides a component or object from lookups at once, although its removal waits for the end
// of the frame.
TEST_F(Lookup, SkipsComponentsBeingDestroyed) {
    Destroy(body->GetComponent<Head>());
    // With the Head out of the way, the second Part on the same object becomes the first match.
    EXPECT_EQ(body->GetComponent<Part>()->id, 3);
    EXPECT_EQ(body->GetComponent<Head>(), nullptr);
    Destroy(body);
    std::vector<Part*> parts;
    root->GetComponentsInChildren(true, parts);
    // The tail's Part is gone from the result too, as its object lies below the destroyed body.
    EXPECT_EQ(Ids(parts), (std::vector<int>{1}));
    Frames(1);
    EXPECT_EQ(root->transform().ChildCount(), 0);
}

}  // namespace
}  // namespace engine::test
