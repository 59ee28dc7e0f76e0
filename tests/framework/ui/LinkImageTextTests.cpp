// The text with inline images and links: the output text and its index table, the pooled images at
// the layout's places (a percentage size included), sprite loading, and clicks on link labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/LinkImageText.h"
#include "runtime/engine/ui/Image.h"
#include "tests/runtime/engine/ui/widgets/WidgetTestSupport.h"

namespace qk::test {
namespace {

using engine::Vector2;

// Records the sprite names asked for and the link targets clicked, so tests can check both as
// ordered lists. The loader is a static member of LinkImageText and not tied to one text, which is
// why SetUp installs it and TearDown clears it.
class LinkImageTextTest : public engine::test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        LinkImageText::funLoadSprite = [this](const std::string& name) {
            loads.push_back(name);
            engine::Sprite sprite;
            sprite.name = name;
            return sprite;
        };
        Frame();  // the canvas takes the screen's size
    }
    void TearDown() override {
        // The loader captures this fixture, so it must not outlive it.
        LinkImageText::funLoadSprite = nullptr;
        WidgetTest::TearDown();
    }

    // A text of `size` at the canvas centre, font size 20.
    LinkImageText& MakeText(const std::string& content, Vector2 size = {600, 100}) {
        engine::RectTransform& rect = CreateUI("Text", Root(), size);
        LinkImageText& text = rect.gameObject().AddComponent<LinkImageText>();
        text.SetFontSize(20);
        text.SetText(content);
        text.onHrefClick().Subscribe([this](const std::string& name) { clicked.push_back(name); });
        return text;
    }
    // The screen point of a local point of the text (its pivot is at the screen's centre).
    static Vector2 OnScreen(Vector2 local) { return kCenter + local; }
    static Vector2 Centre(const engine::Rect& box) { return {box.x + box.width * 0.5f, box.y + box.height * 0.5f}; }

    std::vector<std::string> loads;
    std::vector<std::string> clicked;
};

TEST_F(LinkImageTextTest, AnchorsBecomeTheirLabelsAndEveryTagIsIndexed) {
    LinkImageText& text =
        MakeText("Go <a href=shop>here</a> now <quad name=Common/x size=20 width=1 /> and <a href=bag>bag</a>");
    EXPECT_EQ(text.OutputText(), "Go here now <quad name=Common/x size=20 width=1 /> and bag");
    EXPECT_EQ(text.GetText(), "Go <a href=shop>here</a> now <quad name=Common/x size=20 width=1 /> and <a href=bag>bag</a>")
        << "the text itself is kept";
    // Four vertices per character of the output text, tags counted.
    ASSERT_EQ(text.HrefInfos().size(), 2u);
    EXPECT_EQ(text.HrefInfos()[0].name, "shop");
    // The label "here" covers characters 3 to 6 of the output, so its vertices run from 12 to 27,
    // the end index being inclusive.
    EXPECT_EQ(text.HrefInfos()[0].startIndex, 3 * 4);
    EXPECT_EQ(text.HrefInfos()[0].endIndex, 7 * 4 - 1);
    EXPECT_EQ(text.HrefInfos()[1].name, "bag");
    // The quad tag starts at character 12 and is 38 long, and " and " adds 5: 12 + 38 + 5 = 55.
    EXPECT_EQ(text.HrefInfos()[1].startIndex, 55 * 4);
    EXPECT_EQ(text.HrefInfos()[1].endIndex, 58 * 4 - 1);
    // The entry is the last of that character's four vertices, 48 + 3 = 51. It is read before a
    // mesh build, which would empty the table.
    EXPECT_EQ(text.ImagesVertexIndex(), (std::vector<int>{12 * 4 + 3})) << "the quad tag's first character";
    EXPECT_EQ(loads, (std::vector<std::string>{"Common/x"}));

    // Multi-byte characters count once each.
    text.SetText("ü <a href=x>é</a>");
    ASSERT_EQ(text.HrefInfos().size(), 1u);
    // The label is character 2 of the output, after one letter and a space. Counting UTF-8 bytes
    // would give 3, as the letter takes two, and shift the start to vertex 12.
    EXPECT_EQ(text.HrefInfos()[0].startIndex, 2 * 4);
    EXPECT_EQ(text.HrefInfos()[0].endIndex, 3 * 4 - 1);
}

TEST_F(LinkImageTextTest, ImagesArePooledSizedAndPlacedOnTheirLayoutPlaces) {
    LinkImageText& text = MakeText("A<quad name=a size=24 width=1 />B<quad name=b size=50% width=1 />");
    text.Mesh();
    ASSERT_EQ(text.ImagesPool().size(), 2u);
    engine::Image* first = text.ImagesPool()[0].Get();
    engine::Image* second = text.ImagesPool()[1].Get();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->rectTransform().SizeDelta(), Vector2(24, 24));
    EXPECT_EQ(second->rectTransform().SizeDelta(), Vector2(10, 10)) << "50% of font size 20, as the layout reads it";
    EXPECT_TRUE(first->Enabled() && second->Enabled());
    EXPECT_TRUE(text.ImagesVertexIndex().empty()) << "a mesh build uses the table up";

    // Each image's lower-left corner is its place's.
    int places = 0;
    for (const engine::GlyphQuad& quad : text.Generation().quads) {
        // Quads without a page mark the room left for images, in the order of the tags; the others
        // are glyphs.
        if (quad.page != engine::GlyphQuad::NoPage) continue;
        engine::Image* image = places == 0 ? first : second;
        const Vector2 size = image->rectTransform().SizeDelta();
        const Vector2 at = image->rectTransform().AnchoredPosition();
        // The anchored position is the image's centre, so half the size is taken off to reach the
        // lower-left corner: 12 for the first image, 5 for the second.
        EXPECT_NEAR(at.x - size.x * 0.5f, quad.position[0].x, 1e-3f) << places;
        EXPECT_NEAR(at.y - size.y * 0.5f, quad.position[0].y, 1e-3f) << places;
        ++places;
    }
    // Without this count the loop would pass even if the layout had left no places.
    EXPECT_EQ(places, 2);

    // One image remains, so the first pool entry is reused and the second goes idle. Both pointers
    // stay usable because the pool keeps its images.
    text.SetText("<quad name=a size=24 width=1 /> only");
    EXPECT_EQ(loads, (std::vector<std::string>{"a", "b"})) << "the same name keeps its sprite";
    ASSERT_EQ(text.ImagesPool().size(), 2u) << "the pool never shrinks";
    EXPECT_TRUE(first->Enabled());
    EXPECT_FALSE(second->Enabled()) << "unused images are switched off, not destroyed";
}

TEST_F(LinkImageTextTest, AClickOnALabelRaisesItsTargetAndAClickElsewhereNothing) {
    LinkImageText& text = MakeText("Buy it <a href=shop>here</a> today");
    // The label boxes are filled in by the mesh build, so it has to come before they are read.
    text.Mesh();
    ASSERT_EQ(text.HrefInfos().size(), 1u);
    ASSERT_EQ(text.HrefInfos()[0].boxes.size(), 1u);
    const engine::Rect box = text.HrefInfos()[0].boxes[0];
    EXPECT_GT(box.width, 30.0f) << "four letters wide";

    Click(2, OnScreen(Centre(box)));
    Click(5, OnScreen({box.x - 40, box.y + box.height * 0.5f}));  // on "it"
    RunScript();
    EXPECT_EQ(clicked, (std::vector<std::string>{"shop"}));
}

TEST_F(LinkImageTextTest, ALabelWrappedOntoTwoLinesTakesClicksOnBoth) {
    // The rectangle is only 130 wide, too narrow for this text at font size 20, which forces the
    // label to wrap.
    LinkImageText& text = MakeText("Read <a href=rules>the rules of the arena</a>", {130, 100});
    text.Mesh();
    ASSERT_EQ(text.HrefInfos().size(), 1u);
    const std::vector<engine::Rect>& boxes = text.HrefInfos()[0].boxes;
    // At least two rather than exactly two, since the number of lines depends on the glyph widths
    // and only the first two boxes are used.
    ASSERT_GE(boxes.size(), 2u) << "one box per line";
    EXPECT_LT(boxes[1].y, boxes[0].y) << "the second line lies below";
    Click(2, OnScreen(Centre(boxes[0])));
    Click(5, OnScreen(Centre(boxes[1])));
    RunScript();
    EXPECT_EQ(clicked, (std::vector<std::string>{"rules", "rules"}));
}

}  // namespace
}  // namespace qk::test
