// The joystick on its shipped template in a running battle, driven through the engine's input as a
// player's fingers are: the parts it looks up, steering and its dead zone, the knob on its rim and the
// base following straight up without drifting sideways, boosting under a second finger and the space
// key, the interface switch that hides only the visuals, and the item buttons.
#include <gtest/gtest.h>

#include "game/battle/GameService.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle_ui/JoystickForm.h"
#include "game/battle_ui/JoystickMath.h"
#include "game/data/events/MenuEventArgs.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "runtime/engine/device/Screen.h"
#include "runtime/engine/input/Input.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/Text.h"
#include "tests/game/battle_ui/BattleScreenWorld.h"

namespace qk::main {
namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::Vector2;

// Runs the joystick form over a real endless battle and checks what the fingers do to it. Each
// test queues touch, key or mouse events on the engine's input, lets frames pass, then reads the
// outcome from three places: the form's own fields and parts, the shared move direction in
// GameService, and the boost flag on the player's snake. SetUp must finish first, since the
// helpers dereference the form and the snake without checking. Settings, props and the battle
// state live in singletons that the tests write to directly.
class JoystickFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_World.StartBattle(GameMode::Endless));
        // The player's snake too: its template may still be on its way from the asset worker.
        m_World.RunUntil([this] {
            return m_World.FirstState(GameState::LoadFinish).has_value() && GameService::Instance().Player.IsValid();
        });
        // The wait's own result is not looked at, so the condition is asserted again; Player()
        // dereferences this handle.
        ASSERT_TRUE(GameService::Instance().Player.IsValid());
        // The battle stands still, so that no snake runs into the player's while the fingers play.
        GameService::Instance().CanMove = false;
        // The form is asked for here and waited for on the next line, because its template may
        // take some frames to arrive.
        ASSERT_TRUE(UIExtension::OpenUIForm(m_World.UI(), UIFormId::JoystickForm, {}));
        m_World.RunUntil([this] { return m_World.Has(UIFormId::JoystickForm); });
        ASSERT_NE(Form(), nullptr);
        // Screen pixels, the unit of touch positions. BaseAnchored() answers in canvas units, so
        // the two are not compared directly.
        const engine::Screen& screen = m_World.World().Engine().GetScreen();
        m_Centre = {screen.Width() / 2.0f, screen.Height() / 2.0f};
    }

    // Null while the form is not open or is of another type; the cast passes a null pointer
    // through.
    JoystickForm* Form() const { return dynamic_cast<JoystickForm*>(UIExtension::GetUIForm(m_World.UI(), UIFormId::JoystickForm)); }
    PlayerEntity& Player() const { return *GameService::Instance().Player.Get(); }
    // The path is relative to the form's root and must exist, as the result of Find is
    // dereferenced unchecked. Inactive parts are found too, which the checks on the hidden base
    // rely on.
    engine::GameObject& Part(const char* path) const { return Form()->transform().Find(path)->gameObject(); }
    Vector2 BaseAnchored() const { return Part("Joystick").GetComponent<engine::RectTransform>()->AnchoredPosition(); }
    engine::Vector3 MoveDir() const { return GameService::Instance().MoveDir; }

    // One event per frame: when this returns, the form has had a frame to react, so callers can
    // check at once.
    void Touch(InputEventType type, int finger, Vector2 at) {
        m_World.World().Engine().GetInput().Queue(InputEvent::Touch(type, finger, at));
        m_World.Frames(1);
    }
    // Moves the finger there in small steps, so that the drag starts and follows.
    void DragTo(int finger, Vector2 from, Vector2 to) {
        // The starting point itself is not sent; the first move is already a tenth of the way and
        // the tenth lands exactly on the target. A drag of 30 pixels goes in steps of 3.
        for (int step = 1; step <= 10; ++step) Touch(InputEventType::TouchMove, finger, from + (to - from) * (step / 10.0f));
    }

    // True means the tutorial is done, which the item buttons need in order to show.
    testing::BattleScreenWorld m_World{true};
    Vector2 m_Centre;
};

TEST_F(JoystickFormTest, TheTemplateHoldsEveryPartTheFormLooksUp) {
    for (const char* path : {"TouchArea", "Joystick", "Joystick/Image_Center", "BG_SpeedUp", "Effect", "Button_Back", "ItemNode/0",
                             "ItemNode/0/Icon", "ItemNode/0/Num", "ItemNode/1/Icon", "ItemNode/2/Num"})
        EXPECT_NE(Form()->transform().Find(path), nullptr) << path;
    // Fatal when it fails, because the loop below indexes three buttons.
    ASSERT_EQ(Form()->ItemButtonList().size(), 3u);
    // The order matters: button i sells goods[i], and the item test picks its buttons by the same
    // positions.
    const int goods[] = {11009, 11007, 11011};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Form()->ItemButtonList()[static_cast<std::size_t>(i)]->Id(), goods[i]);
    EXPECT_TRUE(Part("ItemNode").ActiveSelf()) << "past the tutorial the items show";
    EXPECT_TRUE(Part("Button_Back").ActiveSelf());
    EXPECT_FALSE(Part("Joystick").ActiveSelf()) << "no base while no finger steers";
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_World.Log().Errors().empty()) << m_World.Log().Errors().front();
}

TEST_F(JoystickFormTest, AFingerSteersFromWhereItLandedAndLiftingStops) {
    Touch(InputEventType::TouchDown, 0, m_Centre);
    EXPECT_TRUE(Part("Joystick").ActiveSelf());
    // In canvas units: a touch at the middle of the screen must put the base at half of screenSize
    // on both axes.
    const Vector2 landed = BaseAnchored();
    EXPECT_NEAR(landed.x, Form()->screenSize.x / 2, 0.5f);
    EXPECT_NEAR(landed.y, Form()->screenSize.y / 2, 0.5f);
    EXPECT_EQ(MoveDir(), engine::Vector3()) << "a finger that has not moved steers nowhere";

    DragTo(0, m_Centre, m_Centre + Vector2(30, 0));
    // The direction has unit length however far the finger went, so 30 pixels to the right already
    // give x = 1.
    EXPECT_NEAR(MoveDir().x, 1.0f, 1e-4f);
    EXPECT_NEAR(MoveDir().y, 0.0f, 1e-4f);
    EXPECT_LT(Form()->mJoyCenterPos.Magnitude(), Form()->offsetMax) << "inside the rim the knob is under the finger";

    // Lifting has to undo three things together: the direction, the base's visibility and the
    // finger's slot. A slot left taken would keep the next finger from steering.
    Touch(InputEventType::TouchUp, 0, m_Centre + Vector2(30, 0));
    EXPECT_EQ(MoveDir(), engine::Vector3());
    EXPECT_FALSE(Part("Joystick").ActiveSelf());
    EXPECT_FALSE(Form()->Pointers.mInput1.has_value());
}

TEST_F(JoystickFormTest, ADragStraightUpPastTheRimPullsTheBaseUpOnly) {
    PlayerService::Instance().settingData.EnableJoystick = false;  // the base follows the finger
    Touch(InputEventType::TouchDown, 0, m_Centre);
    const Vector2 landed = BaseAnchored();
    // With no sideways part in the drag, any x in the knob or the base comes from the arithmetic.
    // The same case in numbers: offset (0, 150), radius 90 and base (100, 100) give a knob at (0,
    // 90) and a pull target of (100, 160), with x unchanged.
    DragTo(0, m_Centre, m_Centre + Vector2(0, 300));
    const float radius = Form()->offsetMax;
    EXPECT_NEAR(Form()->mJoyCenterPos.x, 0.0f, 1e-3f);
    EXPECT_NEAR(Form()->mJoyCenterPos.y, radius, 1e-3f) << "the knob stops at the rim";
    EXPECT_NEAR(BaseAnchored().x, landed.x, 1e-3f) << "no sideways drift";
    // Only the direction of the slide is checked, not its length.
    EXPECT_GT(BaseAnchored().y, landed.y) << "the base slides after the finger";
    EXPECT_NEAR(MoveDir().y, 1.0f, 1e-4f);
}

TEST_F(JoystickFormTest, ASecondFingerTheSpaceKeyOrTheRightMouseButtonBoostsWhileHeld) {
    Touch(InputEventType::TouchDown, 0, m_Centre);
    // The first finger is still down and holds the steering slot, so this one takes the boost
    // slot.
    Touch(InputEventType::TouchDown, 1, m_Centre + Vector2(200, -100));
    EXPECT_TRUE(Player().isSpeedUpMode);
    EXPECT_TRUE(Part("BG_SpeedUp").ActiveSelf());
    Touch(InputEventType::TouchDown, 2, m_Centre + Vector2(-200, -100));
    EXPECT_EQ(Form()->Pointers.SlotOf(2), JoystickSlot::None) << "a third finger is ignored";
    // Each finger frees its own slot only, so the boost must outlast the steering finger.
    Touch(InputEventType::TouchUp, 0, m_Centre);
    EXPECT_TRUE(Player().isSpeedUpMode) << "lifting the steering finger keeps the boost";
    // Finger 1 landed elsewhere but is lifted at the centre: a release is matched by the finger's
    // number, not by its position.
    Touch(InputEventType::TouchUp, 1, m_Centre);
    EXPECT_FALSE(Player().isSpeedUpMode);
    EXPECT_FALSE(Part("BG_SpeedUp").ActiveSelf());

    // A press with its matching release, so that keyboard and mouse go through the same checks.
    struct Held {
        const char* name;
        InputEvent press;
        InputEvent release;
    };
    const Held controls[] = {
        {"Space", InputEvent::KeyDown(engine::KeyCode::Space), InputEvent::KeyUp(engine::KeyCode::Space)},
        {"right mouse button", InputEvent::ButtonDown(engine::MouseButton::Right),
         InputEvent::ButtonUp(engine::MouseButton::Right)},
    };
    engine::Input& input = m_World.World().Engine().GetInput();
    // No finger is down any more, so these controls must boost without one steering. The release
    // is checked before the next control is pressed, so a boost that stuck could not pass for the
    // next one's.
    for (const Held& held : controls) {
        input.Queue(held.press);
        m_World.Frames(1);
        EXPECT_TRUE(Player().isSpeedUpMode) << held.name;
        input.Queue(held.release);
        m_World.Frames(1);
        EXPECT_FALSE(Player().isSpeedUpMode) << held.name;
    }
}

TEST_F(JoystickFormTest, TurningTheInterfaceOffHidesTheVisualsAndKeepsTheSteering) {
    // This finger stays down across the switch, so the drag further on continues a touch that
    // began with the visuals showing.
    Touch(InputEventType::TouchDown, 0, m_Centre);
    ASSERT_TRUE(Part("Joystick").ActiveSelf());
    // The setting is written before the event announces it, and the frame that follows leaves time
    // for the event to be handled.
    PlayerService::Instance().settingData.EnableInterface = false;
    GameEntryBase::Event->Fire(nullptr, InterfaceSettingChangeEventArgs::Create(true));
    m_World.Frames(1);
    ASSERT_TRUE(m_World.Has(UIFormId::JoystickForm)) << "the touch layer stays";
    EXPECT_FALSE(Part("Joystick").ActiveSelf());
    DragTo(0, m_Centre, m_Centre + Vector2(-40, 0));
    EXPECT_NEAR(MoveDir().x, -1.0f, 1e-4f) << "the snake is still steered";
    Touch(InputEventType::TouchDown, 1, m_Centre + Vector2(100, 100));
    // The boost and its marker are separate states: the flag on the snake must turn on while
    // BG_SpeedUp stays hidden.
    EXPECT_TRUE(Player().isSpeedUpMode);
    EXPECT_FALSE(Part("BG_SpeedUp").ActiveSelf()) << "no marker without the interface";
}

TEST_F(JoystickFormTest, AnItemButtonSpendsOneToStartItsPowerUpOnce) {
    // Undoes the standstill that SetUp ordered.
    GameService::Instance().CanMove = true;  // power-ups other than invincibility take effect only then
    PropService& props = PropService::Instance();
    // Adding the difference makes the count exactly 2 whatever was owned before; with 5 owned, it
    // adds -3.
    props.AddProp(11009, 2 - props.GetCount(11009));
    ActiveSkillItem& magnet = *Form()->ItemButtonList()[0];
    // The click is called directly, without a touch, and takes effect before it returns: count and
    // buff are checked with no frame between.
    magnet.OnClick();
    EXPECT_EQ(props.GetCount(11009), 1);
    EXPECT_TRUE(Player().HasBuff(4));
    // The second click comes while one is still owned, so only the running buff can stop it from
    // being spent.
    magnet.OnClick();
    EXPECT_EQ(props.GetCount(11009), 1) << "nothing is spent while the magnet still runs";
    // The count changes at once; the label is read only after a frame.
    m_World.Frames(1);
    EXPECT_EQ(Part("ItemNode/0/Num").GetComponent<engine::Text>()->GetText(), "1");

    // Adding the negative of the count brings it to zero, and the frame lets the button take up
    // the empty state before the click.
    props.AddProp(11011, -props.GetCount(11011));
    m_World.Frames(1);
    ActiveSkillItem& vision = *Form()->ItemButtonList()[2];
    vision.OnClick();
    EXPECT_FALSE(Player().HasBuff(2)) << "none owned, none started";
    // With none left the icon is drawn at half opacity.
    EXPECT_FLOAT_EQ(Part("ItemNode/2/Icon").GetComponent<engine::Image>()->GetColor().a, 0.5f);
}

}  // namespace
}  // namespace qk::main
