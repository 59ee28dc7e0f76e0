// Picture headers' declared sizes, and remote pictures against a loopback server: one download per
// address however many ask, distinct addresses give distinct pictures, replies that are no bounded 2xx
// picture are refused and asked again, and the device cache: a file per address (named by the
// address's SHA-256) written whole by rename and read back by a fresh component without the network.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Sha256.h"
#include "framework/ui/AsyncImageDownload.h"
#include "framework/ui/NetImageCache.h"
#include "framework/ui/PictureHeader.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/storage/PersistentDataPath.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "tests/framework/ui/LoopbackPictures.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace qk {
namespace {

using testing::kTallSize;
using testing::kWideSize;

// What one request got: nothing yet, a picture of that size, or a failure (an empty size).
using Answer = std::optional<engine::PixelSize>;

// The callback keeps a reference to the vector, so the vector must live until the last pending
// answer has run or been dropped. A null picture is stored as an empty size, so a failure still
// adds an entry and can be told apart from no answer at all.
NetImageCache::Callback Record(std::vector<Answer>& answers) {
    return [&answers](const NetImageCache::Picture* picture) {
        answers.push_back(picture ? picture->size : engine::PixelSize{});
    };
}

TEST(PictureHeaderTest, ReadsTheDeclaredSizeOfPngAndJpeg) {
    // Converting through the string's iterators turns a char such as \xff into the byte 255, even
    // where char is signed.
    const auto bytes = [](const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    // A start marker and an APP0 segment. The segment length 0x0010 is 16 and counts its own two
    // bytes, so 14 zero bytes complete it and a reader that skips by length lands exactly on the
    // next marker. The explicit 6 keeps the zero byte, which would otherwise end the literal
    // early.
    const std::string jfif = std::string("\xff\xd8\xff\xe0\x00\x10", 6) + std::string(14, '\0');
    // A baseline frame header up to its component count. Height is stored before width: 0x0020 is
    // 32 and 0x0040 is 64, hence the expected 64 x 32.
    const std::string frame("\xff\xc0\x00\x11\x08\x00\x20\x00\x40\x03", 10);
    struct Case {
        const char* what;
        std::string content;
        std::optional<engine::PixelSize> size;
    };
    // The cuts fall inside the size fields: six frame bytes end after the first byte of the
    // height, and 20 PNG bytes end after the width, with the height missing. The zero-width PNG
    // has all 24 bytes, so it is refused for its value (0 x 1) and not for its length.
    const Case cases[] = {
        {"png", testing::PngBytes(kWideSize), kWideSize},
        {"jpeg", jfif + frame, engine::PixelSize{64, 32}},
        {"jpeg with fill bytes", std::string("\xff\xd8\xff", 3) + frame, engine::PixelSize{64, 32}},
        {"jpeg cut in its frame header", jfif + frame.substr(0, 6), std::nullopt},
        {"jpeg scan before any frame", std::string("\xff\xd8\xff\xda\x00\x02", 6), std::nullopt},
        {"png cut before its size", testing::PngBytes(kWideSize).substr(0, 20), std::nullopt},
        {"png of zero width", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\0\0\0\0\x01", 24), std::nullopt},
        {"text", "<html></html>", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PictureHeaderSize(bytes(c.content)), c.size) << c.what;
}

// Each test gets a new fixture, which is why the tests can check absolute hit counts. Members are
// destroyed in reverse order, so the log recorder outlives the server.
class NetImageCacheTest : public ::testing::Test {
protected:
    support::LogRecorder m_Log;
    testing::LoopbackPictures m_Server;
};

TEST_F(NetImageCacheTest, OneDownloadPerAddressAndEachAddressItsOwnPicture) {
    NetImageCache cache;
    std::vector<Answer> answers;  // of the wide picture's requests
    std::vector<Answer> tall;     // the two downloads may end in either order
    cache.Get(m_Server.Url("/wide.png"), Record(answers));
    cache.Get(m_Server.Url("/wide.png"), Record(answers));
    cache.Get(m_Server.Url("/tall.png"), Record(tall));
    EXPECT_TRUE(answers.empty()) << "nothing is there before the replies";
    // The callbacks run during this call. It is an ASSERT because the checks below mean nothing if
    // a download did not finish.
    ASSERT_TRUE(m_Server.FinishDownloads());
    EXPECT_EQ(m_Server.Hits(), 2) << "the second request waited for the first download";
    EXPECT_EQ(answers, (std::vector<Answer>{kWideSize, kWideSize}));
    EXPECT_EQ(tall, std::vector<Answer>{kTallSize});

    cache.Get(m_Server.Url("/wide.png"), Record(answers));
    EXPECT_EQ(answers.size(), 3u) << "a held picture answers before returning";
    EXPECT_EQ(m_Server.Hits(), 2);
    EXPECT_TRUE(cache.Has(m_Server.Url("/wide.png")));

    // Counted while the wide and the tall picture are both held, so the drop of two holds whatever
    // other textures the renderer has.
    const std::size_t textures = m_Server.Renderer().TextureCount();
    cache.Clear();
    EXPECT_EQ(m_Server.Renderer().TextureCount(), textures - 2) << "the textures are freed";
    EXPECT_FALSE(cache.Has(m_Server.Url("/wide.png")));
    EXPECT_TRUE(m_Log.Warnings().empty());
}

TEST_F(NetImageCacheTest, RefusedRepliesAreNotKeptAndAskedAgain) {
    struct Case {
        const char* path;
        const char* reason;
    };
    // The reasons are fragments of the logged warning. The text/html one leaves its quote open, so
    // parameters after the type do not matter.
    const Case cases[] = {
        {"/missing.png", "status 404"},
        {"/page.html", "content type 'text/html"},
        {"/huge.png", "5000 x 5000 pixels is larger than 2048"},
    };
    NetImageCache cache;
    for (const Case& c : cases) {
        std::vector<Answer> answers;
        // The server counts across all cases, so each case measures from its own starting value.
        const int hits = m_Server.Hits();
        for (int attempt = 0; attempt < 2; ++attempt) {
            cache.Get(m_Server.Url(c.path), Record(answers));
            // Finishing inside the loop matters: a second request made while the first was pending
            // would join that download, and the hits would rise by one instead of two.
            ASSERT_TRUE(m_Server.FinishDownloads());
        }
        EXPECT_EQ(answers, (std::vector<Answer>{engine::PixelSize{}, engine::PixelSize{}})) << c.path;
        EXPECT_EQ(m_Server.Hits(), hits + 2) << c.path << ": a refused reply is not kept";
        EXPECT_FALSE(cache.Has(m_Server.Url(c.path))) << c.path;
        EXPECT_TRUE(m_Log.Has(engine::LogType::Warning, c.reason)) << c.path;
    }
}

TEST_F(NetImageCacheTest, OnlyWebAddressesAreFetched) {
    NetImageCache cache;
    std::vector<Answer> answers;
    // Two foreign schemes, an empty address and a web scheme with no host; each must still be
    // answered, with a failure.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/a.png", "", "HTTP://"}) cache.Get(url, Record(answers));
    // Gives a request that was sent after all the chance to reach the server before the hits are
    // checked.
    ASSERT_TRUE(m_Server.FinishDownloads());
    EXPECT_EQ(answers.size(), 4u);
    for (const Answer& answer : answers) EXPECT_EQ(answer, engine::PixelSize{});
    EXPECT_EQ(m_Server.Hits(), 0);
}

TEST_F(NetImageCacheTest, CacheGoneBeforeTheReplyCallsNobody) {
    // Declared outside the cache's scope, so a late callback would be recorded here instead of
    // writing to a dead vector.
    std::vector<Answer> answers;
    {
        NetImageCache cache;
        cache.Get(m_Server.Url("/wide.png"), Record(answers));
    }
    ASSERT_TRUE(m_Server.FinishDownloads());
    EXPECT_TRUE(answers.empty());
}

class AsyncImageDownloadTest : public NetImageCacheTest {
protected:
    // The data path is global state, so it is set for each test and reset in TearDown, which runs
    // before the temporary folder is destroyed.
    void SetUp() override { engine::SetPersistentDataPath(m_Data.Path()); }
    void TearDown() override { engine::SetPersistentDataPath({}); }

    AsyncImageDownload& MakeDownloader() {
        return m_Scene.CreateGameObject("AsyncImageLoad").AddComponent<AsyncImageDownload>();
    }
    engine::Image& MakeImage() {
        engine::GameObject& object = m_Scene.CreateGameObject("Image");
        object.AddComponent<engine::RectTransform>();
        return object.AddComponent<engine::Image>();
    }
    // Lists whatever is in the folder, so a leftover temporary file would show up too. Directory
    // order is unspecified, hence the sort. The iterator throws if the folder does not exist, even
    // when no picture has been stored.
    std::vector<std::string> CacheFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(AsyncImageDownload::path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    support::TempFolder m_Data;
    // Declared last and so destroyed first: the components go while the folder and the server
    // still exist.
    engine::Scene m_Scene;
};

TEST_F(AsyncImageDownloadTest, PictureIsKeptAsAFileAndReadBackWithoutTheNetwork) {
    const std::string url = m_Server.Url("/wide.png");
    AsyncImageDownload& first = MakeDownloader();
    engine::Image& image = MakeImage();
    engine::Image& twin = MakeImage();
    // A 1 x 1 rect tells the placeholder apart from both an empty sprite and the downloaded
    // picture.
    first.placeholder.rect = {0, 0, 1, 1};
    first.SetAsyncImage(url, &image);
    first.SetAsyncImage(url, &twin);
    EXPECT_EQ(image.GetSprite().rect, first.placeholder.rect) << "the placeholder shows while it loads";
    ASSERT_TRUE(m_Server.FinishDownloads());
    EXPECT_EQ(m_Server.Hits(), 1);
    EXPECT_EQ(image.GetSprite().rect, (engine::PixelRect{0, 0, kWideSize.width, kWideSize.height}));
    EXPECT_EQ(image.GetSprite().pivot, (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(twin.GetSprite().rect, image.GetSprite().rect);
    // Written whole: the file under its address's hash, and no temporary file beside it.
    EXPECT_EQ(CacheFiles(), std::vector<std::string>{Sha256Hex(url) + ".png"});
    EXPECT_EQ(first.Cache().FileOf(url), AsyncImageDownload::path() / (Sha256Hex(url) + ".png"));

    // A new component has not loaded this address itself, and no downloads are run before the
    // check, so the picture has to come from the file.
    AsyncImageDownload& second = MakeDownloader();
    engine::Image& later = MakeImage();
    second.SetAsyncImage(url, &later);
    EXPECT_EQ(later.GetSprite().rect, image.GetSprite().rect) << "read from the file before returning";
    EXPECT_EQ(m_Server.Hits(), 1) << "no request";
    EXPECT_TRUE(m_Log.Warnings().empty());
}

TEST_F(AsyncImageDownloadTest, FailedAddressLeavesNoFileAndDistinctAddressesDistinctFiles) {
    AsyncImageDownload& downloader = MakeDownloader();
    engine::Image& image = MakeImage();
    downloader.SetAsyncImage(m_Server.Url("/missing.png"), &image);
    ASSERT_TRUE(m_Server.FinishDownloads());
    EXPECT_FALSE(image.HasSprite()) << "the (empty) placeholder stays";
    EXPECT_TRUE(CacheFiles().empty());

    // Stores the file without any image to show it on.
    downloader.DownloadImage(m_Server.Url("/wide.png"));
    downloader.DownloadImage(m_Server.Url("/tall.png"));
    ASSERT_TRUE(m_Server.FinishDownloads());
    EXPECT_EQ(CacheFiles().size(), 2u);
    const int hits = m_Server.Hits();
    downloader.DownloadImage(m_Server.Url("/tall.png"));
    EXPECT_EQ(m_Server.Hits(), hits) << "a kept file is not downloaded again";

    // Reads both files back and checks the widths, so a mix-up between the two addresses would
    // show.
    AsyncImageDownload& fresh = MakeDownloader();
    engine::Image& wide = MakeImage();
    engine::Image& tall = MakeImage();
    fresh.SetAsyncImage(m_Server.Url("/wide.png"), &wide);
    fresh.SetAsyncImage(m_Server.Url("/tall.png"), &tall);
    EXPECT_EQ(wide.GetSprite().rect.width, kWideSize.width);
    EXPECT_EQ(tall.GetSprite().rect.width, kTallSize.width);
}

TEST_F(AsyncImageDownloadTest, DamagedFileIsReplacedByADownload) {
    const std::string url = m_Server.Url("/tall.png");
    AsyncImageDownload& downloader = MakeDownloader();
    // The temporary stream closes at the end of this statement, so the bad content is on disk
    // before the downloader looks for the file.
    std::ofstream(downloader.Cache().FileOf(url), std::ios::binary) << "half a picture";
    engine::Image& image = MakeImage();
    downloader.SetAsyncImage(url, &image);
    ASSERT_TRUE(m_Server.FinishDownloads());
    EXPECT_EQ(m_Server.Hits(), 1);
    EXPECT_EQ(image.GetSprite().rect.height, kTallSize.height);
    EXPECT_TRUE(m_Log.Has(engine::LogType::Warning, "is unreadable"));
    // Reads the size from the file itself: showing the picture is not enough, the damaged file
    // must have been overwritten.
    EXPECT_EQ(testing::PictureFileSize(downloader.Cache().FileOf(url)), kTallSize);
}

}  // namespace
}  // namespace qk
