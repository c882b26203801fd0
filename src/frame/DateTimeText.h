#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

namespace ZorvikSDKSlim {

// The two texts the store keeps date-times in.
//   sortable: "yyyy-MM-dd HH:mm:ss", 24-hour clock, zero-padded ("2020-05-14 21:16:51")
//   general:  "M/d/yyyy h:mm:ss AM|PM", no leading zeros but a four-digit year ("5/14/2020 9:16:51 PM")
// Both write a date-time outside 0001-01-01 .. 9999-12-31 as the nearest end of that range, and
// drop the milliseconds, so Parse always reads back what they write.
class DateTimeText {
public:
    static std::string FormatSortable(engine::DateTime i_Time);
    static std::string FormatGeneral(engine::DateTime i_Time);
    // Reads either form back (also a date alone, or "T" between date and time); empty when the
    // text is not a valid date-time.
    static std::optional<engine::DateTime> Parse(std::string_view i_Text);
};

} // namespace ZorvikSDKSlim
