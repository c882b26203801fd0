#pragma once

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// One input event that reached the game, at the world step it came before.
struct RecordedEvent {
    enum class Kind { Down, Move, Up, Key, Text, Resize };
    // The keys the game takes.
    enum class Key { Backspace, R, F };

    long Frame = 0;
    Kind What = Kind::Move;
    engine::Vec2 At;        // Down, Move, Up: where, in reference pixels (y up)
    Key Pressed = Key::R;   // Key
    bool Shift = false;     // Key: with Shift held
    std::string Text;       // Text: what was typed, UTF-8
    int Width = 0;          // Resize: the new screen size in pixels
    int Height = 0;

    bool operator==(const RecordedEvent&) const = default;
};

// A game played in a window, as a file a headless run plays back: what it started from (seed,
// wall-clock start, ad network behaviour, screen size) and every input event with the world step
// it came before. A plain text file, one item a line:
//
//   revolver-duel recording 1
//   seed 42
//   clock 2026-01-01 12:00:00
//   ads <the --ads text, percent-encoded; "-" for none>
//   screen 540 960
//   <frame> down|move|up <x> <y>
//   <frame> key backspace|r|f [shift]
//   <frame> text <percent-encoded UTF-8>
//   <frame> resize <width> <height>
//   end <frames stepped>
//
// Frames never go back and none passes the end. A recording is outside input: Parse refuses
// anything else, naming the line and what is wrong, and bounds every number and length.
class InputRecording {
public:
    static constexpr int k_Version = 1;
    static constexpr const char* k_Magic = "revolver-duel recording";
    // Bounds on what a file may ask of a replay.
    static constexpr long k_MaxFrames = 60L * 60 * 60 * 24; // a day of play
    static constexpr std::size_t k_MaxEvents = 2'000'000;
    static constexpr std::size_t k_MaxLine = 4096;
    static constexpr std::size_t k_MaxText = 256;   // bytes of one typed text, decoded
    static constexpr int k_MaxScreen = 16384;
    static constexpr float k_MaxCoordinate = 1.0e6f;

    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    uint64_t Seed = 0;
    std::string ClockStart; // "yyyy-MM-dd HH:mm:ss"
    std::string AdsSettings;
    int Width = 0;
    int Height = 0;
    std::vector<RecordedEvent> Events;
    long Frames = 0;

    // Throws Error ("line N: what is wrong") for anything but a well-formed recording.
    static InputRecording Parse(std::istream& i_In);

    // The file's lines, in three parts so a window can write as it plays: the header, one event,
    // and the end line.
    void WriteHeader(std::ostream& o_Out) const;
    static void WriteEvent(std::ostream& o_Out, const RecordedEvent& i_Event);
    static void WriteEnd(std::ostream& o_Out, long i_Frames);
    void Write(std::ostream& o_Out) const;

    // Everything but letters, digits and "._~!*+/:=,@" as %XX, so any text fits one field (and "-"
    // alone is free to mean none).
    static std::string Encode(std::string_view i_Text);
};
