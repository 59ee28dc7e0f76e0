// Builders of web request descriptions.
#include "runtime/engine/web/WebRequest.h"

#include <utility>

namespace engine {
namespace {
// Builds request values for the static factories. Post and Put share this helper, and the form
// variants encode their text first and then go through Post. Limits keep the defaults of
// WebRequest, so callers change them on the returned value.
WebRequest WithBody(WebMethod method, std::string url, std::string_view body, std::string_view contentType) {
    WebRequest request;
    request.Method = method;
    request.Url = std::move(url);
    request.SetBody(body);
    request.SetRequestHeader("Content-Type", contentType);
    return request;
}
}  // namespace

const char* WebMethodName(WebMethod method) {
    switch (method) {
        case WebMethod::Get: return "GET";
        case WebMethod::Post: return "POST";
        case WebMethod::Put: return "PUT";
        case WebMethod::Delete: return "DELETE";
    }
    // Reached only by a value outside the enumerators.
    return "GET";
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    for (auto& header : Headers) {
        // Overwriting in place keeps the header's position in the sending order. Only the first
        // match changes, so duplicates pushed straight into Headers stay.
        if (HeaderNameEquals(header.Name, name)) {
            header.Value = value;
            return;
        }
    }
    Headers.push_back({std::string(name), std::string(value)});
}

// Replaces any earlier body and leaves Content-Type alone; a caller using it directly sets that
// header too.
void WebRequest::SetBody(std::string_view bytes) { Body.assign(bytes.begin(), bytes.end()); }

WebRequest WebRequest::Get(std::string url) {
    WebRequest request;
    request.Url = std::move(url);
    return request;
}

WebRequest WebRequest::Delete(std::string url) {
    // Starts from Get, so there is no body and no Content-Type.
    WebRequest request = Get(std::move(url));
    request.Method = WebMethod::Delete;
    return request;
}

WebRequest WebRequest::Post(std::string url, std::string_view body, std::string_view contentType) {
    return WithBody(WebMethod::Post, std::move(url), body, contentType);
}

WebRequest WebRequest::Put(std::string url, std::string_view body, std::string_view contentType) {
    return WithBody(WebMethod::Put, std::move(url), body, contentType);
}

WebRequest WebRequest::PostFormText(std::string url, std::string_view text) {
    return Post(std::move(url), EscapeFormText(text), FormContentType);
}

WebRequest WebRequest::PostForm(std::string url, const std::vector<WebFormField>& fields) {
    return Post(std::move(url), EncodeFormFields(fields), FormContentType);
}

}  // namespace engine
