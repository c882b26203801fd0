#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"

// The lines of a transcript that tell what the game did, whoever plays it: every duel journal
// entry (spins, hits, shields, round results) and advert outcome as it happens, and after each
// frame every change of the shown screens, the balance and the bet. A scripted player adds its own
// decisions to the same stream; a window run writes these lines alone.
class TranscriptWriter {
public:
    explicit TranscriptWriter(std::ostream& o_Out);
    ~TranscriptWriter();
    TranscriptWriter(const TranscriptWriter&) = delete;
    TranscriptWriter& operator=(const TranscriptWriter&) = delete;

    // The screens, balance and bet lines of the frame just stepped.
    void AfterFrame();

    // Each returns true when it wrote a line.
    bool ReportScreens();
    bool ReportBalance();
    bool ReportBet();
    // The next look at the bet screen writes the bet even when it has not changed.
    void ForgetBet() { m_LastBet.clear(); }

private:
    std::ostream& m_Out;
    std::string m_LastScreens;
    std::string m_LastBalance;
    std::string m_LastBet;
    engine::Event<std::string_view>::Token m_JournalToken = 0;
    std::vector<std::function<void()>> m_Unsubscribe;
};
