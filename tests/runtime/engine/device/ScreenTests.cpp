// Screen notices for size, safe-area and orientation changes, and where resolution requests go.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/engine/device/Screen.h"
#include "tests/support/LogRecorder.h"

namespace engine {
namespace {

// Records every notice of a screen as text, in firing order.
class ScreenNotices : public testing::Test {
protected:
    // The three subscribers append to one string, so a comparison checks the order between the
    // kinds of notice too: size, then safe area, then orientation.
    ScreenNotices() {
        screen.SizeChanged().Subscribe(
            [this](int w, int h) { Add("size " + std::to_string(w) + "x" + std::to_string(h)); });
        screen.SafeAreaChanged().Subscribe([this](const ScreenRect& r) {
            Add("safe " + Number(r.X) + "," + Number(r.Y) + "," + Number(r.Width) + "," + Number(r.Height));
        });
        screen.OrientationChanged().Subscribe([this](ScreenOrientation o) {
            Add(o == ScreenOrientation::Landscape ? "landscape" : "portrait");
        });
    }
    // The fraction is cut off, so a rectangle that is wrong by less than a whole unit can still
    // match.
    static std::string Number(float v) { return std::to_string(static_cast<int>(v)); }
    void Add(const std::string& notice) { notices += (notices.empty() ? "" : "; ") + notice; }
    // Reading also empties the record, so each check sees only the notices since the last one.
    std::string Take() { return std::exchange(notices, {}); }

    Screen screen{1280, 720};
    std::string notices;
};

TEST_F(ScreenNotices, FireForWhatChanged) {
    // The steps share one screen, so their order matters. Insets are left, top, right, bottom,
    // with y counted from the bottom: on 800x800, (30, 0, 10, 20) gives x 30, y 20, width 800 - 30
    // - 10 = 760 and height 800 - 20 = 780. Insets larger than the screen are kept and only the
    // result is clamped, so at 1920x1080 the 900s leave 1020 x 180. A square keeps the last
    // orientation, and a 0x0 window changes nothing.
    const struct {
        const char* what;
        std::function<void(Screen&)> change;
        const char* expected;
    } steps[] = {
        {"same size", [](Screen& s) { s.OnWindowResized(1280, 720); }, ""},
        {"wider", [](Screen& s) { s.OnWindowResized(1600, 720); }, "size 1600x720; safe 0,0,1600,720"},
        {"turned", [](Screen& s) { s.OnWindowResized(720, 1600); }, "size 720x1600; safe 0,0,720,1600; portrait"},
        {"notch", [](Screen& s) { s.SetSafeAreaInsets(0, 44, 0, 0); }, "safe 0,0,720,1556"},
        {"same notch", [](Screen& s) { s.SetSafeAreaInsets(0, 44, 0, 0); }, ""},
        {"minimised", [](Screen& s) { s.OnWindowResized(0, 0); }, ""},
        {"square", [](Screen& s) { s.OnWindowResized(800, 800); }, "size 800x800; safe 0,0,800,756"},
        {"side insets", [](Screen& s) { s.SetSafeAreaInsets(30, 0, 10, 20); }, "safe 30,20,760,780"},
        {"insets beyond", [](Screen& s) { s.SetSafeAreaInsets(900, 900, 0, 0); }, "safe 800,0,0,0"},
        {"headless request", [](Screen& s) { s.SetResolution(1920, 1080, true); },
         "size 1920x1080; safe 900,0,1020,180; landscape"},
    };
    for (const auto& step : steps) {
        step.change(screen);
        EXPECT_EQ(Take(), step.expected) << step.what;
    }
    // With no hook set, the request took effect at once, including its full-screen flag.
    EXPECT_EQ(screen.CurrentResolution(), (Resolution{1920, 1080, true}));
}

TEST_F(ScreenNotices, RequestsGoThroughTheHookWhenAWindowExists) {
    std::vector<Resolution> applied;
    // Once a hook is set, SetResolution only passes the request on; the screen's own size waits
    // for OnWindowResized.
    screen.SetResolutionHook([&](const Resolution& r) { applied.push_back(r); });
    EXPECT_TRUE(screen.SetResolution(721, 1560, true));
    EXPECT_EQ(Take(), "");  // nothing changes until the window reports its new size
    EXPECT_EQ(screen.Width(), 1280);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0], (Resolution{721, 1560, true}));
    EXPECT_EQ(screen.LastRequestedResolution(), applied[0]);
    screen.OnWindowResized(721, 1560);
    EXPECT_EQ(Take(), "size 721x1560; safe 0,0,721,1560; portrait");

    support::LogRecorder log;
    // A zero side is refused before the hook runs, and the last valid request stays recorded.
    EXPECT_FALSE(screen.SetResolution(0, 1560, true));
    EXPECT_TRUE(log.HasError({"0 x 1560 refused"}));
    EXPECT_EQ(applied.size(), 1u);
    EXPECT_EQ(screen.LastRequestedResolution(), applied[0]);
}

TEST(Screen, DensityDefaultsWithoutVideo) { EXPECT_EQ(Screen().Dpi(), Screen::DefaultDpi); }

}  // namespace
}  // namespace engine
