// Font files are checked when loaded and read when a text first needs them: a file that is not a
// font is refused at once, one that only looks like a font fails, logged once, at its first glyph.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "runtime/engine/text/FontLibrary.h"
#include "runtime/engine/text/internal/Font.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(FontFileCheck, RefusedAtLoadOrSilentFromTheFirstGlyph) {
    support::TempFolder temp;
    const auto write = [&](const char* name, const std::string& bytes) {
        const std::string path = (temp.Path() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    FontLibrary fonts;
    ASSERT_TRUE(fonts.IsReady());
    support::LogRecorder log;

    EXPECT_FALSE(fonts.Load(write("notes.ttf", "plain text, no font")).IsValid());
    EXPECT_FALSE(fonts.Load(write("empty.ttf", "")).IsValid());
    EXPECT_TRUE(log.HasError({"notes.ttf"}));

    const FontId broken = fonts.Load(write("broken.ttf", std::string("true") + std::string(60, '\x7f')));
    ASSERT_TRUE(broken.IsValid());
    Font* font = fonts.Find(broken);
    ASSERT_NE(font, nullptr);
    const std::size_t errorsBefore = log.Errors().size();
    EXPECT_FALSE(font->HasGlyph(U'A'));
    EXPECT_FALSE(font->HasGlyph(U'B'));
    EXPECT_EQ(font->Metrics(20).lineHeight, 0);
    EXPECT_EQ(log.Errors().size(), errorsBefore + 1) << "one error for the file, not one per call";
    EXPECT_TRUE(log.HasError({"broken.ttf", "not a font"}));
}

}  // namespace
}  // namespace engine
