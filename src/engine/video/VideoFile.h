#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Puts a video received from outside into a folder without ever leaving a half-written or
// unplayable file under its name: the bytes go to a temporary file beside it, which becomes the
// video only once it opens as an MP4 with a video stream that decodes.
class VideoFile {
public:
    // True when i_Folder / i_Name now holds the bytes. On failure the temporary file is gone, a
    // file already under i_Name is left as it was, and o_Error says why.
    static bool Install(const std::filesystem::path& i_Folder, const std::string& i_Name,
                        const std::vector<uint8_t>& i_Bytes, std::string* o_Error = nullptr);
};

} // namespace engine
