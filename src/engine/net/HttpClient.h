#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Plain HTTP requests for the services that talk to a server: one blocking request per call, made
// from a worker thread (never the frame loop). Only http and https addresses are followed, with no
// redirects, a time-out and a cap on the answer's size.
class HttpClient {
public:
    struct Result {
        bool Reached = false; // a complete HTTP answer came back
        long Status = 0;      // its status code
        std::string Body;     // at most MaxAnswerBytes of it
        std::string Error;    // why nothing usable came back
        bool Success() const { return Reached && Status >= 200 && Status < 300; }
    };

    struct Options {
        double TimeoutSeconds = 10.0;
        std::size_t MaxAnswerBytes = 64 * 1024;
    };

    // POSTs i_Body with the given content type to i_Url.
    static Result Post(const std::string& i_Url, const std::string& i_Body, const std::string& i_ContentType,
                       const Options& i_Options);
    static Result Post(const std::string& i_Url, const std::string& i_Body, const std::string& i_ContentType) {
        return Post(i_Url, i_Body, i_ContentType, Options{});
    }
};

} // namespace engine
