#include "engine/video/VideoFile.h"

#include <fstream>
#include <system_error>

#include "engine/video/VideoDecoder.h"

namespace engine {

bool VideoFile::Install(const std::filesystem::path& i_Folder, const std::string& i_Name,
                        const std::vector<uint8_t>& i_Bytes, std::string* o_Error) {
    namespace fs = std::filesystem;
    const auto fail = [&](std::string i_Why, const fs::path& i_Leftover) {
        std::error_code ignored;
        if (!i_Leftover.empty()) fs::remove(i_Leftover, ignored);
        if (o_Error) *o_Error = std::move(i_Why);
        return false;
    };
    // The name is the caller's own constant; a name that would leave the folder is refused anyway.
    if (i_Name.empty() || fs::path(i_Name).filename() != fs::path(i_Name)) return fail("bad file name " + i_Name, {});
    // Without a data folder there is nowhere to keep it: never the working folder by default.
    if (i_Folder.empty()) return fail("no data folder", {});
    std::error_code error;
    fs::create_directories(i_Folder, error);
    const fs::path target = i_Folder / i_Name;
    const fs::path temporary = i_Folder / (i_Name + ".download");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return fail("cannot write " + temporary.string(), temporary);
        out.write(reinterpret_cast<const char*>(i_Bytes.data()), static_cast<std::streamsize>(i_Bytes.size()));
        out.flush();
        if (!out) return fail("cannot write " + temporary.string(), temporary);
    }
    std::string why;
    if (!VideoDecoder::IsPlayableMp4(temporary.string(), &why)) return fail("not a playable MP4: " + why, temporary);
    fs::rename(temporary, target, error);
    if (error) return fail("cannot rename " + temporary.string() + ": " + error.message(), temporary);
    return true;
}

} // namespace engine
