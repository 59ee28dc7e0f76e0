// A stand-in for the network time page in the executable's runs: answers every GET on the loopback
// interface with the current time in its `Date` header, prints its address on the first line of its
// output, and serves until it is killed (at most ten minutes, so a forgotten one does not linger).
#include <chrono>
#include <ctime>
#include <iostream>
#include <thread>

#include "tests/support/LoopbackHttpServer.h"

namespace {

std::string HttpDate() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

}  // namespace

int main() {
    qk::testing::LoopbackHttpServer server([](const httplib::Request&, httplib::Response& response) {
        response.set_header("Date", HttpDate());
        response.set_content("", "text/plain");
    });
    std::cout << server.Url() << std::endl;
    std::this_thread::sleep_for(std::chrono::minutes(10));
    return 0;
}
