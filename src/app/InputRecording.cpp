/*
 * Writes a game's input as plain text and reads it back under strict checks. Output is the header,
 * the events and the end line in that order, either through Write or piece by piece. Parse pulls
 * lines from a Reader, which splits each into fields, counts lines for the error messages and
 * offers checked conversions. Both directions share the two name tables, so a name written is a
 * name that can be read.
 */
#include "app/InputRecording.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string_view>

#include "engine/core/Utf8Text.h"
#include "frame/DateTimeText.h"

namespace {

using Kind = RecordedEvent::Kind;
using Key = RecordedEvent::Key;

// A new Kind needs a row here and a case in WriteEvent and Parse; without the row NameOf writes
// "?", which Parse refuses.
const std::pair<Kind, std::string_view> k_KindNames[] = {
    {Kind::Down, "down"}, {Kind::Move, "move"}, {Kind::Up, "up"},
    {Kind::Key, "key"},   {Kind::Text, "text"}, {Kind::Resize, "resize"},
};
const std::pair<Key, std::string_view> k_KeyNames[] = {{Key::Backspace, "backspace"}, {Key::R, "r"}, {Key::F, "f"}};

std::string_view NameOf(Kind i_Kind) {
    for (const auto& [kind, name] : k_KindNames)
        if (kind == i_Kind) return name;
    return "?";
}

std::string_view NameOf(Key i_Key) {
    for (const auto& [key, name] : k_KeyNames)
        if (key == i_Key) return name;
    return "?";
}

// Without a precision to_chars gives the shortest text that reads back as the same float, so a
// replay gets the exact positions: 480.5 becomes "480.5".
std::string FloatText(float i_Value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, i_Value);
    return std::string(text, result.ptr);
}

// '%', the space and '-' are left out: they start an escape, separate fields and, alone, stand for
// no ads text.
bool IsPlain(unsigned char i_Byte) {
    return (i_Byte >= 'A' && i_Byte <= 'Z') || (i_Byte >= 'a' && i_Byte <= 'z') || (i_Byte >= '0' && i_Byte <= '9') ||
           std::string_view("._~!*+/:=,@").find(static_cast<char>(i_Byte)) != std::string_view::npos;
}

int HexValue(char i_Digit) {
    if (i_Digit >= '0' && i_Digit <= '9') return i_Digit - '0';
    if (i_Digit >= 'A' && i_Digit <= 'F') return i_Digit - 'A' + 10;
    if (i_Digit >= 'a' && i_Digit <= 'f') return i_Digit - 'a' + 10;
    return -1;
}

// Reads one recording line by line, each checked as it comes, so a bad file is refused at the
// first fault with its line number.
class Reader {
public:
    explicit Reader(std::istream& i_In) : m_In(i_In) {}

    [[noreturn]] void Fail(const std::string& i_What) const {
        throw InputRecording::Error("line " + std::to_string(m_Line) + ": " + i_What);
    }

    // The next line split at single spaces; false at the end of the file.
    bool Next() {
        std::string line;
        int c = 0;
        bool any = false;
        while ((c = m_In.get()) != std::char_traits<char>::eof()) {
            any = true;
            if (c == '\n') break;
            // Tested before the byte is added, so a file without line breaks can't grow the line
            // past k_MaxLine. m_Line is raised here because the usual count comes after the loop.
            if (line.size() >= InputRecording::k_MaxLine) {
                ++m_Line;
                Fail("longer than " + std::to_string(InputRecording::k_MaxLine) + " bytes");
            }
            line += static_cast<char>(c);
        }
        // A read error also ends the loop with eof, and without this test would pass for the end
        // of the file.
        if (m_In.bad()) Fail("cannot be read");
        if (!any) return false;
        ++m_Line;
        // A cut can leave a line that still looks right, such as "end 12" from "end 1200"; the
        // missing line break gives it away.
        if (c != '\n') Fail("does not end with a line break (the file is cut short)");
        // The fields are views into m_Text, so they are dropped before it is replaced and cut anew
        // afterwards; views from an earlier line must not be used after Next.
        m_Fields.clear();
        m_Text = std::move(line);
        for (unsigned char ch : m_Text)
            if (ch < 0x20 || ch >= 0x7F) Fail("holds a byte that is not printable ASCII");
        std::size_t start = 0;
        while (true) {
            const std::size_t space = m_Text.find(' ', start);
            const std::string_view field = std::string_view(m_Text).substr(start, space - start);
            // A blank line fails here too, so after Next returns true Fields() has at least one
            // entry, which Parse relies on for Fields()[0].
            if (field.empty()) Fail("has an empty field (a doubled, leading or trailing space)");
            m_Fields.push_back(field);
            if (space == std::string::npos) break;
            start = space + 1;
        }
        return true;
    }

    const std::vector<std::string_view>& Fields() const { return m_Fields; }
    const std::string& Text() const { return m_Text; }

    // i_Count fields in all, of which the first i_Leading name the line.
    void ExpectFields(std::size_t i_Count, std::size_t i_Leading = 1) const {
        // i_Leading shapes only the message: "7 down 10" checked with 4 and 2 says 'down' needs 2
        // values. The line must hold at least i_Leading fields.
        if (m_Fields.size() != i_Count)
            Fail("'" + std::string(m_Fields[i_Leading - 1]) + "' needs " + std::to_string(i_Count - i_Leading) +
                 " value(s)");
    }

    template <typename T>
    T Whole(std::string_view i_Field, T i_Min, T i_Max, const char* i_What) const {
        T value{};
        const auto [end, error] = std::from_chars(i_Field.data(), i_Field.data() + i_Field.size(), value);
        if (error != std::errc() || end != i_Field.data() + i_Field.size() || value < i_Min || value > i_Max)
            Fail(std::string(i_What) + " must be a whole number from " + std::to_string(i_Min) + " to " +
                 std::to_string(i_Max) + ", not " + engine::Utf8Text::Quote(i_Field));
        return value;
    }

    float Coordinate(std::string_view i_Field) const {
        float value = 0;
        const auto [end, error] = std::from_chars(i_Field.data(), i_Field.data() + i_Field.size(), value);
        // from_chars reads "nan" and "inf" as numbers, and a NaN would pass the range test because
        // comparisons with it are false, hence isfinite.
        if (error != std::errc() || end != i_Field.data() + i_Field.size() || !std::isfinite(value) ||
            std::abs(value) > InputRecording::k_MaxCoordinate)
            Fail("a position must be a number within " + FloatText(InputRecording::k_MaxCoordinate) + ", not " +
                 engine::Utf8Text::Quote(i_Field));
        return value;
    }

    std::string Decoded(std::string_view i_Field) const {
        std::string text;
        for (std::size_t i = 0; i < i_Field.size(); ++i) {
            if (i_Field[i] != '%') {
                text += i_Field[i];
                continue;
            }
            // A digit past the end counts as -1, so a '%' too near the end is refused without
            // reading outside the field. "%41" gives 4 and 1, so 4 * 16 + 1 = 65, an 'A'.
            const int high = i + 1 < i_Field.size() ? HexValue(i_Field[i + 1]) : -1;
            const int low = i + 2 < i_Field.size() ? HexValue(i_Field[i + 2]) : -1;
            if (high < 0 || low < 0) Fail("a '%' must be followed by two hex digits");
            text += static_cast<char>(high * 16 + low);
            i += 2;
        }
        // Checked on the finished text, since one character may be spread over several escapes, as
        // in "%C3%A9".
        if (!engine::Utf8Text::IsValid(text)) Fail("the text is not UTF-8");
        return text;
    }

private:
    std::istream& m_In;
    long m_Line = 0;
    std::string m_Text;
    std::vector<std::string_view> m_Fields;
};

} // namespace

std::string InputRecording::Encode(std::string_view i_Text) {
    static constexpr char k_Hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : i_Text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsPlain(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += k_Hex[byte >> 4];
            encoded += k_Hex[byte & 0x0F];
        }
    }
    return encoded;
}

// Parse expects these lines in this order. An ads text of "-" is encoded as "%2D" and so stays
// apart from the "-" for none.
void InputRecording::WriteHeader(std::ostream& o_Out) const {
    o_Out << k_Magic << ' ' << k_Version << '\n'
          << "seed " << Seed << '\n'
          << "clock " << ClockStart << '\n'
          << "ads " << (AdsSettings.empty() ? std::string("-") : Encode(AdsSettings)) << '\n'
          << "screen " << Width << ' ' << Height << '\n';
}

// Keeps no state, so the caller must pass events in frame order; Parse refuses a frame lower than
// the one before.
void InputRecording::WriteEvent(std::ostream& o_Out, const RecordedEvent& i_Event) {
    o_Out << i_Event.Frame << ' ' << NameOf(i_Event.What);
    switch (i_Event.What) {
    case Kind::Down:
    case Kind::Move:
    case Kind::Up: o_Out << ' ' << FloatText(i_Event.At.x) << ' ' << FloatText(i_Event.At.y); break;
    // The space belongs to "shift", because a trailing space would make Reader refuse the line.
    case Kind::Key: o_Out << ' ' << NameOf(i_Event.Pressed) << (i_Event.Shift ? " shift" : ""); break;
    case Kind::Text: o_Out << ' ' << Encode(i_Event.Text); break;
    case Kind::Resize: o_Out << ' ' << i_Event.Width << ' ' << i_Event.Height; break;
    }
    o_Out << '\n';
}

void InputRecording::WriteEnd(std::ostream& o_Out, long i_Frames) { o_Out << "end " << i_Frames << '\n'; }

void InputRecording::Write(std::ostream& o_Out) const {
    WriteHeader(o_Out);
    for (const RecordedEvent& event : Events) WriteEvent(o_Out, event);
    WriteEnd(o_Out, Frames);
}

InputRecording InputRecording::Parse(std::istream& i_In) {
    Reader in(i_In);
    InputRecording recording;
    const auto header = [&in](std::string_view i_Name) {
        if (!in.Next()) in.Fail("the file ends before its '" + std::string(i_Name) + "' line");
        if (in.Fields()[0] != i_Name) in.Fail("expected the '" + std::string(i_Name) + "' line");
    };

    if (!in.Next()) throw Error("the file is empty");
    // The magic holds a space itself, so the whole text is compared, and the added space marks
    // where the version starts.
    const std::string magic = std::string(k_Magic) + ' ';
    if (in.Text().rfind(magic, 0) != 0) in.Fail("not a recording (it must start with \"" + std::string(k_Magic) + "\")");
    const std::string version = in.Text().substr(magic.size());
    if (version != std::to_string(k_Version))
        in.Fail("recording version " + engine::Utf8Text::Quote(version) + " is not supported (this build reads " +
                std::to_string(k_Version) + ")");

    header("seed");
    in.ExpectFields(2);
    recording.Seed = in.Whole<uint64_t>(in.Fields()[1], 0, UINT64_MAX, "the seed");

    header("clock");
    // The date and time are split by a space, so the value is the rest of the line, not one field.
    recording.ClockStart = in.Text().substr(std::string_view("clock ").size());
    if (!ZorvikSDKSlim::DateTimeText::Parse(recording.ClockStart))
        in.Fail("the clock start must be \"yyyy-MM-dd HH:mm:ss\"");

    header("ads");
    in.ExpectFields(2);
    if (in.Fields()[1] != "-") recording.AdsSettings = in.Decoded(in.Fields()[1]);

    header("screen");
    in.ExpectFields(3);
    recording.Width = in.Whole<int>(in.Fields()[1], 1, k_MaxScreen, "the screen width");
    recording.Height = in.Whole<int>(in.Fields()[2], 1, k_MaxScreen, "the screen height");

    // The lowest frame the next line may have: after an event at 300, another at 300 is accepted,
    // 299 is refused, and the end line is held to the same bound.
    long last = 0;
    while (true) {
        if (!in.Next()) in.Fail("the file ends without its 'end' line (the recorded game did not finish)");
        const auto& f = in.Fields();
        if (f[0] == "end") {
            in.ExpectFields(2);
            recording.Frames = in.Whole<long>(f[1], last, k_MaxFrames, "the frame count");
            break;
        }
        // Tested after the end line, so exactly k_MaxEvents events are still accepted.
        if (recording.Events.size() >= k_MaxEvents) in.Fail("more than " + std::to_string(k_MaxEvents) + " events");
        if (f.size() < 2) in.Fail("an event needs a frame and a kind");
        RecordedEvent event;
        event.Frame = in.Whole<long>(f[0], last, k_MaxFrames, "the frame (never earlier than the last event's)");
        last = event.Frame;
        // event.What starts as Move, so only this flag can show that no name matched.
        bool known = false;
        for (const auto& [kind, name] : k_KindNames)
            if (f[1] == name) {
                event.What = kind;
                known = true;
            }
        if (!known) in.Fail("unknown event " + engine::Utf8Text::Quote(f[1]));
        switch (event.What) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            in.ExpectFields(4, 2);
            event.At = {in.Coordinate(f[2]), in.Coordinate(f[3])};
            break;
        case Kind::Key: {
            if (f.size() != 3 && f.size() != 4) in.Fail("'key' needs a key and an optional 'shift'");
            known = false;
            for (const auto& [key, name] : k_KeyNames)
                if (f[2] == name) {
                    event.Pressed = key;
                    known = true;
                }
            if (!known) in.Fail("unknown key " + engine::Utf8Text::Quote(f[2]));
            if (f.size() == 4 && f[3] != "shift") in.Fail("after the key only 'shift' may follow");
            event.Shift = f.size() == 4;
            break;
        }
        case Kind::Text:
            in.ExpectFields(3, 2);
            event.Text = in.Decoded(f[2]);
            if (event.Text.size() > k_MaxText) in.Fail("typed text longer than " + std::to_string(k_MaxText) + " bytes");
            break;
        case Kind::Resize:
            in.ExpectFields(4, 2);
            event.Width = in.Whole<int>(f[2], 1, k_MaxScreen, "the width");
            event.Height = in.Whole<int>(f[3], 1, k_MaxScreen, "the height");
            break;
        }
        recording.Events.push_back(std::move(event));
    }
    if (in.Next()) in.Fail("nothing may follow the 'end' line");
    return recording;
}
