// What may be handed to the system browser: http(s) addresses with a host and existing files only.
// The opener itself is never started here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/engine/device/SystemBrowser.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// SystemBrowser::Check sorts a target into web address, local file or rejected, and returns the
// argument to pass on or a problem text. Web addresses are judged by their text alone, while local
// files are looked up on disk, relative to the current directory. Open is tried only with a target
// that is refused, so no browser starts.
TEST(SystemBrowser, ChecksAddresses) {
    const struct {
        const char* target;
        OpenTargetKind expected;
    } cases[] = {
        {"https://example.com/privacy?x=1#top", OpenTargetKind::WebAddress},
        {"HTTP://example.com", OpenTargetKind::WebAddress},
        {"http://127.0.0.1:8080", OpenTargetKind::WebAddress},
        {"ftp://example.com/file", OpenTargetKind::Rejected},
        {"file:///etc/passwd", OpenTargetKind::Rejected},
        {"javascript:alert(1)", OpenTargetKind::Rejected},
        {"mailto:someone@example.com", OpenTargetKind::Rejected},
        {"example.com:80/page", OpenTargetKind::Rejected},  // reads as a scheme "example.com"
        {"http://", OpenTargetKind::Rejected},
        {"https:///path-only", OpenTargetKind::Rejected},
        {"http:example.com", OpenTargetKind::Rejected},
        {"http://example.com/a b", OpenTargetKind::Rejected},
        {"http://example.com/\n--help", OpenTargetKind::Rejected},
        {"", OpenTargetKind::Rejected},
    };
    for (const auto& c : cases) {
        const OpenTarget checked = SystemBrowser::Check(c.target);
        EXPECT_EQ(checked.Kind, c.expected) << c.target;
        // An accepted address comes back unchanged, with its case, query and fragment; a rejected
        // one has to say why.
        if (checked.IsAccepted()) {
            EXPECT_EQ(checked.Argument, c.target);
        }
        else EXPECT_FALSE(checked.Problem.empty()) << c.target;
    }
}

TEST(SystemBrowser, ChecksLocalFiles) {
    const support::TempFolder scratch;
    const std::filesystem::path& folder = scratch.Path();
    std::filesystem::create_directories(folder / "local_www");
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // checked.
    std::ofstream(folder / "local_www" / "privacy.html") << "<html></html>";
    // The current directory belongs to the whole process, so it is saved here and put back at the
    // end. The checks between use EXPECT, which carries on after a failure and so still reaches
    // that line.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);

    const OpenTarget relative = SystemBrowser::Check("local_www/privacy.html");
    EXPECT_EQ(relative.Kind, OpenTargetKind::LocalFile);
    // A relative path becomes an absolute one with links resolved. The expected value goes through
    // canonical too, since the temporary folder may itself lie behind a link.
    EXPECT_EQ(relative.Argument, std::filesystem::canonical(folder / "local_www" / "privacy.html").string());
    EXPECT_EQ(SystemBrowser::Check("local_www/missing.html").Kind, OpenTargetKind::Rejected);
    EXPECT_EQ(SystemBrowser::Check("local_www").Kind, OpenTargetKind::Rejected);  // a folder
    // No file has this name, so text that looks like a command-line option is not accepted as a
    // path.
    EXPECT_EQ(SystemBrowser::Check("--version").Kind, OpenTargetKind::Rejected);
    support::LogRecorder log;
    EXPECT_FALSE(SystemBrowser::Open("gopher://example.com"));  // refused before anything starts
    EXPECT_TRUE(log.HasError({"gopher://example.com"}));

    std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace engine
