/*
 * Sends one blocking POST through libcurl and gathers the answer in a Result. While
 * curl_easy_perform runs, it passes each piece of the body to Collect, which appends it to the
 * Result by way of an Answer on Post's stack. A server's error status still counts as reached; a
 * transfer that fails leaves Reached false and sets Error, though Body may hold the pieces
 * received until then.
 */
#include "engine/net/HttpClient.h"

#include <mutex>

#include <curl/curl.h>

namespace engine {

namespace {

void InitialiseOnce() {
    // Several worker threads may post at once; the first runs libcurl's global set-up and the
    // others wait until it is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Answer {
    std::string* Body;
    std::size_t Limit;
    bool TooLarge = false;
};

std::size_t Collect(char* i_Data, std::size_t i_Size, std::size_t i_Count, void* i_Answer) {
    Answer& answer = *static_cast<Answer*>(i_Answer);
    const std::size_t bytes = i_Size * i_Count;
    // Checked before appending, so the body never exceeds the limit: with 65000 bytes held and a
    // limit of 65536, a piece of 600 is refused whole.
    if (answer.Body->size() + bytes > answer.Limit) {
        answer.TooLarge = true;
        return 0; // stops the transfer
    }
    answer.Body->append(i_Data, bytes);
    return bytes;
}

} // namespace

HttpClient::Result HttpClient::Post(const std::string& i_Url, const std::string& i_Body, const std::string& i_ContentType,
                                    const Options& i_Options) {
    InitialiseOnce();
    Result result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.Error = "cannot start a request";
        return result;
    }
    const std::string contentType = "Content-Type: " + i_ContentType;
    curl_slist* headers = curl_slist_append(nullptr, contentType.c_str());
    // Without this the library waits for a "100 Continue" before sending larger bodies.
    headers = curl_slist_append(headers, "Expect:");
    Answer answer{&result.Body, i_Options.MaxAnswerBytes};
    curl_easy_setopt(curl, CURLOPT_URL, i_Url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // called from worker threads
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(i_Options.TimeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps only the pointer, so i_Body must stay unchanged until the transfer ends; the
    // explicit size lets it contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, i_Body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(i_Body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        result.Reached = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.Status);
    } else {
        result.Error = answer.TooLarge ? "the answer is larger than " + std::to_string(i_Options.MaxAnswerBytes) + " bytes"
                                       : curl_easy_strerror(code);
    }
    // The transfer reads the header list, so it is freed only after curl_easy_perform has
    // returned.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

} // namespace engine
