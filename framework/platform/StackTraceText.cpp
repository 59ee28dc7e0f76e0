// Reading stack texts into frames with the framework's frame-line reader: one layout for the whole
// text, chosen by its probe line.
#include "framework/platform/StackTraceText.h"

#include <string>

#include "framework/core/QKString.h"
#include "framework/platform/ValueText.h"

namespace qk {
namespace {

// Both of the text's line breaks are line feeds here; empty pieces are kept (and read as no frame).
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(QKString::StringDelimiters[1], start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

std::string MemberOf(const appfw::SerializableDictionary<std::string, std::string>& frame, const std::string& key) {
    const std::string* value = frame.Find(key);
    return value ? *value : std::string();
}

}  // namespace

std::vector<engine::JavaStackFrame> StackTraceText::Parse(std::string_view stackTraceString) {
    const std::vector<std::string_view> lines = Lines(stackTraceString);
    const std::string_view probe = lines.size() < 3 ? lines[0] : lines[1];
    const FramePattern* layout = nullptr;
    if (QKString::ParseFrameString(QKString::FrameRegexWithFileInfo, probe)) {
        layout = &QKString::FrameRegexWithFileInfo;
    } else if (QKString::ParseFrameString(QKString::FrameRegexWithoutFileInfo, probe)) {
        layout = &QKString::FrameRegexWithoutFileInfo;
    } else {
        return {};
    }
    std::vector<engine::JavaStackFrame> frames;
    for (std::string_view line : lines) {
        const auto frame = QKString::ParseFrameString(*layout, line);
        if (!frame) continue;
        frames.push_back({MemberOf(*frame, "class"), MemberOf(*frame, "method"), MemberOf(*frame, "file"),
                          ValueText::ToInt(MemberOf(*frame, "line")).value_or(0)});
    }
    return frames;
}

}  // namespace qk
