/*
 * Checks the text form of an input recording in both directions. One test fills an InputRecording,
 * writes it to a string and parses that string back, expecting equal fields and events. The other
 * hands Parse damaged texts, mostly a good header followed by one bad line, and expects an
 * InputRecording::Error whose message names the problem. ParseText serves both, so no test needs a
 * file on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/InputRecording.h"

namespace {

const std::string k_Header = "revolver-duel recording 1\nseed 42\nclock 2026-01-01 12:00:00\nads -\nscreen 540 960\n";

InputRecording ParseText(const std::string& i_Text) {
    std::istringstream in(i_Text);
    return InputRecording::Parse(in);
}

TEST(InputRecordingTest, WhatIsWrittenReadsBackTheSame) {
    InputRecording recording;
    // The largest 64-bit unsigned value, which a parser going through a signed type or a double
    // would not bring back.
    recording.Seed = 18446744073709551615ull;
    recording.ClockStart = "2030-06-15 08:30:00";
    // The space and the dash inside the value must survive, although a dash alone is what k_Header
    // has as its whole ads value.
    recording.AdsSettings = "fill=0.5,latency=2 -";
    recording.Width = 600;
    recording.Height = 1000;
    const auto event = [](long i_Frame, RecordedEvent::Kind i_Kind) {
        RecordedEvent e;
        e.Frame = i_Frame;
        e.What = i_Kind;
        return e;
    };
    RecordedEvent down = event(0, RecordedEvent::Kind::Down);
    // Positions may lie off the screen, as the negative one does. A float can need nine
    // significant decimal digits to read back as the same value, so writing fewer could break the
    // comparison of events below.
    down.At = {540.3333435f, -0.1f};
    RecordedEvent move = event(0, RecordedEvent::Kind::Move);
    move.At = {1.0e-7f, 1919.99f};
    RecordedEvent up = event(3, RecordedEvent::Kind::Up);
    up.At = {12.5f, 7.0f};
    RecordedEvent key = event(3, RecordedEvent::Kind::Key);
    key.Pressed = RecordedEvent::Key::R;
    key.Shift = true;
    RecordedEvent backspace = event(4, RecordedEvent::Kind::Key);
    backspace.Pressed = RecordedEvent::Key::Backspace;
    RecordedEvent text = event(9, RecordedEvent::Kind::Text);
    // The percent sign starts an escape in the file, as in %FF, so a typed one must be escaped
    // itself. The line break must be escaped too, or it would cut the event in two and spoil the
    // line count at the end.
    text.Text = "J\xC3\xBCrgen 100% -\n";
    RecordedEvent resize = event(12, RecordedEvent::Kind::Resize);
    resize.Width = 720;
    resize.Height = 1280;
    // Frames may repeat but not go back: 0, 0, 3, 3, 4, 9, 12. Events of the same frame must keep
    // their order.
    recording.Events = {down, move, up, key, backspace, text, resize};
    // Equal to the frame of the last event, the smallest count that is accepted; an end before the
    // last event is refused in the next test.
    recording.Frames = 12;

    std::ostringstream out;
    recording.Write(out);
    const InputRecording back = ParseText(out.str());
    EXPECT_EQ(back.Seed, recording.Seed);
    EXPECT_EQ(back.ClockStart, recording.ClockStart);
    EXPECT_EQ(back.AdsSettings, recording.AdsSettings);
    EXPECT_EQ(back.Width, 600);
    EXPECT_EQ(back.Height, 1000);
    EXPECT_EQ(back.Frames, 12);
    EXPECT_EQ(back.Events, recording.Events); // positions to the last bit, text byte for byte
    // One line an item, whatever was typed: five header lines, seven events, the end.
    const std::string file = out.str();
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 13);
}

TEST(InputRecordingTest, BadFilesAreRefusedNamingTheLine) {
    struct Case {
        const char* Name;
        std::string Text;
        const char* Says;
    };
    const Case cases[] = {
        {"empty", "", "empty"},
        {"not a recording", "hello\n", "line 1: not a recording"},
        {"other version", "revolver-duel recording 2\n", "version \"2\" is not supported"},
        {"no end", k_Header + "3 down 1 2\n", "without its 'end' line"},
        {"cut mid line", k_Header + "end 5", "line 6: does not end with a line break"},
        {"missing header line", "revolver-duel recording 1\nseed 42\nads -\n", "line 3: expected the 'clock' line"},
        {"negative seed", "revolver-duel recording 1\nseed -1\n", "line 2: the seed"},
        {"bad clock", "revolver-duel recording 1\nseed 1\nclock tomorrow\n", "line 3: the clock start"},
        {"zero screen", "revolver-duel recording 1\nseed 1\nclock 2026-01-01 12:00:00\nads -\nscreen 0 960\n",
         "line 5: the screen width"},
        {"frames go back", k_Header + "5 down 1 2\n4 up 1 2\nend 9\n", "line 7: the frame"},
        {"event after the end frame", k_Header + "9 down 1 2\nend 5\n", "line 7: the frame count"},
        {"too many frames", k_Header + "end 999999999999\n", "the frame count"},
        {"unknown event", k_Header + "1 wiggle 1 2\nend 5\n", "line 6: unknown event"},
        {"missing coordinate", k_Header + "1 down 1\nend 5\n", "line 6: 'down' needs"},
        {"not a number", k_Header + "1 down 1 x\nend 5\n", "line 6: a position"},
        {"not finite", k_Header + "1 move inf 2\nend 5\n", "line 6: a position"},
        {"far away", k_Header + "1 move 1e30 2\nend 5\n", "line 6: a position"},
        {"unknown key", k_Header + "1 key q\nend 5\n", "line 6: unknown key"},
        {"bad modifier", k_Header + "1 key r ctrl\nend 5\n", "only 'shift'"},
        {"bad escape", k_Header + "1 text %G1\nend 5\n", "two hex digits"},
        {"escape cut short", k_Header + "1 text ab%4\nend 5\n", "two hex digits"},
        {"not UTF-8", k_Header + "1 text %FF%FE\nend 5\n", "not UTF-8"},
        {"text too long", k_Header + "1 text " + std::string(257, 'a') + "\nend 5\n", "longer than 256"},
        {"doubled space", k_Header + "1  down 1 2\nend 5\n", "line 6: has an empty field"},
        {"control byte", k_Header + "1 text a\tb\nend 5\n", "line 6: holds a byte"},
        {"line too long", k_Header + std::string(5000, '1') + "\nend 5\n", "line 6: longer than 4096"},
        {"huge resize", k_Header + "1 resize 100000 5\nend 5\n", "line 6: the width"},
        {"after the end", k_Header + "end 5\n1 down 1 2\n", "line 7: nothing may follow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            // Reaching the next statement means the text was accepted. An exception of another
            // type is not caught here and fails the test as well.
            ParseText(c.Text);
            ADD_FAILURE() << "accepted";
        } catch (const InputRecording::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
        }
    }
}

} // namespace
