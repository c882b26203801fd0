/*
 * Writes date-times as two fixed texts and reads both back. The writers clamp to the representable
 * range before printing. Parse moves a Reader once over the text, tells the form by the character
 * after the first number, and hands the parts to Make, which checks their ranges before it builds
 * a DateTime.
 */
#include "frame/DateTimeText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace ZorvikSDKSlim {

namespace {

// By the century rule 1900 is no leap year, while 2000 is.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month indexes the table, so it must already be within 1 to 12.
int DaysIn(int y, int m) {
    static const int k_Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : k_Days[m - 1];
}

// A small cursor over the text for the two fixed forms.
struct Reader {
    std::string_view Text;
    std::size_t At = 0;

    bool Done() const { return At >= Text.size(); }
    void SkipSpaces() {
        while (!Done() && Text[At] == ' ') ++At;
    }
    // Stops at i_MaxDigits and leaves further digits unread: "123" with a maximum of 2 gives 12,
    // and the 3 then fails whatever is expected next. The cursor stays advanced even on failure.
    bool Number(int& o_Value, int i_MinDigits, int i_MaxDigits) {
        int digits = 0;
        o_Value = 0;
        while (!Done() && std::isdigit(static_cast<unsigned char>(Text[At])) && digits < i_MaxDigits) {
            o_Value = o_Value * 10 + (Text[At] - '0');
            ++At;
            ++digits;
        }
        return digits >= i_MinDigits;
    }
    bool Char(char c) {
        if (Done() || Text[At] != c) return false;
        ++At;
        return true;
    }
    // Only the text is upper-cased, so w must be given in capitals. The cursor moves only when the
    // whole word matches.
    bool Word(std::string_view w) {
        if (Text.size() - At < w.size()) return false;
        for (std::size_t i = 0; i < w.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(Text[At + i])) != w[i]) return false;
        At += w.size();
        return true;
    }
};

std::optional<engine::DateTime> Make(int y, int mo, int d, int h, int mi, int s) {
    // The month test comes before DaysIn, whose table it protects. Hours, minutes and seconds need
    // no lower bound because Number never reads a sign.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysIn(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return engine::DateTime::FromCivil(y, mo, d, h, mi, s);
}

bool ReadTime(Reader& r, int& h, int& mi, int& s) {
    s = 0;
    if (!r.Number(h, 1, 2) || !r.Char(':') || !r.Number(mi, 2, 2)) return false;
    // Seconds are optional, but a second colon demands them: "9:16" passes with zero seconds,
    // "9:16:" fails.
    if (r.Char(':') && !r.Number(s, 2, 2)) return false;
    return true;
}

// Texts are written only for date-times the parse can read back: anything beyond the representable
// range is written as its nearest end.
engine::DateTime Representable(engine::DateTime i_Time) {
    return std::clamp(i_Time, engine::DateTime::MinValue(), engine::DateTime::MaxValue());
}

} // namespace

std::string DateTimeText::FormatSortable(engine::DateTime i_Time) {
    const engine::DateTime t = Representable(i_Time);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second());
    return buffer;
}

std::string DateTimeText::FormatGeneral(engine::DateTime i_Time) {
    const engine::DateTime t = Representable(i_Time);
    // Hours 0 and 12 both print as 12, and 13 prints as 1.
    const int hour12 = t.Hour() % 12 == 0 ? 12 : t.Hour() % 12;
    char buffer[40];
    // The year always has four digits ("yyyy"), as the parse reads it.
    std::snprintf(buffer, sizeof buffer, "%d/%d/%04d %d:%02d:%02d %s", t.Month(), t.Day(), t.Year(), hour12, t.Minute(),
                  t.Second(), t.Hour() < 12 ? "AM" : "PM");
    return buffer;
}

std::optional<engine::DateTime> DateTimeText::Parse(std::string_view i_Text) {
    Reader r{i_Text};
    r.SkipSpaces();
    int a = 0, b = 0, c = 0, h = 0, mi = 0, s = 0;
    // This is the year in the sortable form and the month in the general one; the next character
    // decides.
    if (!r.Number(a, 1, 4)) return std::nullopt;
    if (r.Char('-')) {
        // yyyy-MM-dd[( |T)HH:mm[:ss]]
        if (!r.Number(b, 1, 2) || !r.Char('-') || !r.Number(c, 1, 2)) return std::nullopt;
        if (r.Char(' ') || r.Char('T')) {
            r.SkipSpaces();
            if (!ReadTime(r, h, mi, s)) return std::nullopt;
        }
        r.SkipSpaces();
        if (!r.Done()) return std::nullopt;
        return Make(a, b, c, h, mi, s);
    }
    // M/d/yyyy[ h:mm[:ss][ AM|PM]]
    if (!r.Char('/') || !r.Number(b, 1, 2) || !r.Char('/') || !r.Number(c, 4, 4)) return std::nullopt;
    r.SkipSpaces();
    if (!r.Done()) {
        if (!ReadTime(r, h, mi, s)) return std::nullopt;
        r.SkipSpaces();
        // Without a marker the hour is read on the 24-hour clock, so "5/14/2020 21:16" is valid.
        if (!r.Done()) {
            const bool pm = r.Word("PM");
            if (!pm && !r.Word("AM")) return std::nullopt;
            if (h < 1 || h > 12) return std::nullopt;
            // 12 AM becomes 0, 12 PM stays 12 and 9 PM becomes 21.
            h = h % 12 + (pm ? 12 : 0);
        }
        r.SkipSpaces();
        if (!r.Done()) return std::nullopt;
    }
    return Make(c, a, b, h, mi, s);
}

} // namespace ZorvikSDKSlim
