// Form encodings byte for byte (the game server decodes the engine's escaping exactly) and the
// header helpers of requests and replies.
#include <gtest/gtest.h>

#include <string>

#include "runtime/engine/web/WebForm.h"
#include "runtime/engine/web/WebRequest.h"
#include "runtime/engine/web/WebResponse.h"

namespace engine {
namespace {

struct EncodingCase {
    std::string text;
    std::string escaped;  // EscapeFormText
    std::string encoded;  // EncodeFormText
};

TEST(WebForm, EncodesEachByteClass) {
    const EncodingCase cases[] = {
        {"", "", ""},
        {"Az09()*-._~", "Az09()*-._~", "Az09%28%29*-._%7E"},
        {"a b", "a%20b", "a+b"},
        {"requestMsg=H4sI+/=", "requestMsg%3dH4sI%2b%2f%3d", "requestMsg%3DH4sI%2B%2F%3D"},
        {"\"@&;:<>=?'/\\!#%+$,{}|^[]`",
         "%22%40%26%3b%3a%3c%3e%3d%3f%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60",
         "%22%40%26%3B%3A%3C%3E%3D%3F%27%2F%5C%21%23%25%2B%24%2C%7B%7D%7C%5E%5B%5D%60"},
        {"\xc3\xa9\n\x7f", "%c3%a9%0a%7f", "%C3%A9%0A%7F"},
        {std::string("a\0b", 3), "a%00b", "a%00b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeFormText(c.text), c.escaped) << c.text;
        EXPECT_EQ(EncodeFormText(c.text), c.encoded) << c.text;
    }
}

TEST(WebForm, FieldsJoinInOrderAndFormPostsCarryTheirContentType) {
    EXPECT_EQ(EncodeFormFields({{"name", "a b"}, {"x&y", "1=2"}, {"empty", ""}}),
              "name=a+b&x%26y=1%3D2&empty=");

    const WebRequest text = WebRequest::PostFormText("http://h/", "k=v w");
    EXPECT_EQ(text.Method, WebMethod::Post);
    EXPECT_EQ(std::string(text.Body.begin(), text.Body.end()), "k%3dv%20w");
    ASSERT_NE(FindHeader(text.Headers, "content-type"), nullptr);
    EXPECT_EQ(FindHeader(text.Headers, "content-type")->Value, FormContentType);

    const WebRequest fields = WebRequest::PostForm("http://h/", {{"k", "v w"}});
    EXPECT_EQ(std::string(fields.Body.begin(), fields.Body.end()), "k=v+w");
}

TEST(WebHeaders, RequestHeadersReplaceByNameAndRepliesReadWithoutCase) {
    WebRequest request = WebRequest::Get("http://h/");
    request.SetRequestHeader("Token", "a");
    request.SetRequestHeader("X-Other", "b");
    request.SetRequestHeader("TOKEN", "c");
    ASSERT_EQ(request.Headers.size(), 2u);
    EXPECT_EQ(request.Headers[0].Name, "Token");
    EXPECT_EQ(request.Headers[0].Value, "c");

    WebResponse response;
    response.Headers = {{"Date", "Tue, 02 Jan 2024 03:04:05 GMT"}, {"date", "later"}};
    EXPECT_EQ(response.GetResponseHeader("DATE"), "Tue, 02 Jan 2024 03:04:05 GMT");
    EXPECT_EQ(response.GetResponseHeader("Dat"), std::nullopt);
}

}  // namespace
}  // namespace engine
