// What one web request sends: method, address, headers, body, and its limits (time-out, reply size,
// redirects). A plain value, handed to the web service, which owns it from then on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/web/WebForm.h"
#include "runtime/engine/web/WebHeader.h"

namespace engine {

enum class WebMethod { Get, Post, Put, Delete };

// "GET", "POST", "PUT", "DELETE".
const char* WebMethodName(WebMethod method);

inline constexpr std::size_t DefaultMaxResponseBytes = 16u * 1024u * 1024u;

struct WebRequest {
    WebMethod Method = WebMethod::Get;
    std::string Url;                 // http:// or https:// only; anything else fails as a bad URL
    std::vector<WebHeader> Headers;  // sent in this order; no CR, LF or NUL in names or values
    std::vector<std::uint8_t> Body;  // sent with POST and PUT (and DELETE when not empty)
    double TimeoutSeconds = 30.0;    // whole transfer, connect included; <= 0: no limit
    std::size_t MaxResponseBytes = DefaultMaxResponseBytes;  // reply body cap; larger replies fail
    int MaxRedirects = 5;  // redirects followed before the request fails; 0: none

    // Replaces a header of the same name (any case) or adds it.
    void SetRequestHeader(std::string_view name, std::string_view value);
    void SetBody(std::string_view bytes);

    static WebRequest Get(std::string url);
    static WebRequest Delete(std::string url);
    // A body of raw bytes with its content type.
    static WebRequest Post(std::string url, std::string_view body, std::string_view contentType);
    static WebRequest Put(std::string url, std::string_view body, std::string_view contentType);
    // A form post of a whole text in the engine's form escaping (EscapeFormText).
    static WebRequest PostFormText(std::string url, std::string_view text);
    // A form post of fields in the ordinary encoding (EncodeFormFields).
    static WebRequest PostForm(std::string url, const std::vector<WebFormField>& fields);
};

}  // namespace engine
