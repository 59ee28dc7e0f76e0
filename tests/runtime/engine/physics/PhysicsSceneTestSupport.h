// Scene fixture with trigger physics running in the frame loop, and a component that writes the
// trigger contacts it hears ("head enter food") into a shared log.
#pragma once

#include <string>
#include <vector>

#include "runtime/engine/physics/CircleCollider2D.h"
#include "runtime/engine/physics/Physics2D.h"
#include "tests/runtime/engine/scene/SceneTestSupport.h"

namespace engine::test {

class ContactRecorder : public Behaviour<ContactRecorder> {
public:
    explicit ContactRecorder(CallLog& log) : m_Log(&log) {}

    void OnTriggerEnter2D(Collider2D& other) override { Write("enter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Write("exit", other); }
    FrameStage heardIn = FrameStage::Begin;

private:
    void Write(const char* what, Collider2D& other) {
        heardIn = FrameLoop::Current()->CurrentStage();
        m_Log->push_back(gameObject().Name() + " " + what + " " + other.gameObject().Name());
    }
    CallLog* m_Log;
};

class PhysicsSceneTest : public SceneTest {
protected:
    // A root object at `position` with a circle trigger and a contact recorder.
    GameObject& CircleObject(const std::string& name, Vector3 position, float radius = 1.0f) {
        GameObject& object = scene.CreateGameObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<CircleCollider2D>().SetRadius(radius);
        object.AddComponent<ContactRecorder>(log);
        return object;
    }
    // Runs a frame and hands back what was heard in it.
    CallLog Frame() {
        log.clear();
        Frames(1);
        return log;
    }

    Physics2D physics{loop};
};

}  // namespace engine::test
