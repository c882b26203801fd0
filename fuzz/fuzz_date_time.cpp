// Date-time texts as the store keeps them: any text parses or is refused, and what parses is a
// real date-time whose sortable text reads back as the same instant.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "frame/DateTimeText.h"

using ZorvikSDKSlim::DateTimeText;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* i_Data, size_t i_Size) {
    const std::string_view text(reinterpret_cast<const char*>(i_Data), i_Size);
    const std::optional<engine::DateTime> parsed = DateTimeText::Parse(text);
    if (!parsed) return 0;
    const engine::DateTime t = *parsed;
    FUZZ_CHECK(t.Year() >= 1 && t.Year() <= 9999, text);
    FUZZ_CHECK(t.Month() >= 1 && t.Month() <= 12 && t.Day() >= 1 && t.Day() <= 31, text);
    FUZZ_CHECK(t.Hour() <= 23 && t.Minute() <= 59 && t.Second() <= 59 && t.Millisecond() == 0, text);

    const std::string sortable = DateTimeText::FormatSortable(t);
    FUZZ_CHECK(DateTimeText::Parse(sortable) == t, sortable);
    // The general form writes the year without padding; years of four digits read back.
    const std::string general = DateTimeText::FormatGeneral(t);
    if (t.Year() >= 1000) FUZZ_CHECK(DateTimeText::Parse(general) == t, general);

    // Arithmetic the timers do on parsed values.
    const engine::DateTime later = t.AddSeconds(86400.0 * 365.0 * 20000.0);
    FUZZ_CHECK(later >= t, sortable);
    (void)later.SecondsSince(t);
    (void)t.AddSeconds(-1e300).Year();
    return 0;
}
