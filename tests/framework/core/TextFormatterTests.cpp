// Localised texts formatted with the framework's composite formatter once it is installed, and a text
// that does not format shown as the component's error text.
#include <gtest/gtest.h>

#include "framework/core/TextFormatter.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk {
namespace {

TEST(TextFormatter, LocalisedTextsTakeFormatItems) {
    appfw::EventComponent events;
    appfw::LocalizationComponent localization(events);
    localization.AddRawString("Gold", "{0:D3} gold, {1:F1}x {2}");
    EXPECT_EQ(localization.GetString("Gold", 7, 1.5, true), "{0:D3} gold, {1:F1}x True");  // the default skips items

    InstallTextFormatter(localization);
    EXPECT_EQ(localization.GetString("Gold", 7, 1.5, "!"), "007 gold, 1.5x !");
    test::LogRecorder log;
    EXPECT_EQ(localization.GetString("Gold", 7), "<Error>Gold,{0:D3} gold, {1:F1}x {2}");
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

}  // namespace
}  // namespace qk
