#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class TweenManager;

// A timeline of tweens and callbacks, itself a tween (delay, loops, callbacks, kill, nesting).
// Made by TweenManager::CreateSequence(); the tweens placed in it must be fresh ones from the same
// manager, set up before they are added, and the sequence then owns and plays them:
//   auto& seq = tweens.CreateSequence();
//   seq.Append(tweens.Scale(note, 1.4f, 0.5f)).Append(tweens.Move(note, way, 1.0f))
//      .Join(tweens.Fade(label, 0, 1.0f)).AppendCallback(done);
// Each tween starts (reads its start value) when the playhead reaches it, so a tween can continue
// from the value an earlier one left. The timeline is fixed once the sequence has started.
class Sequence final : public Tween {
public:
    explicit Sequence(TweenManager& i_Manager);

    // After everything so far.
    Sequence& Append(Tween& i_Tween);
    // At the start of the last tween or callback added.
    Sequence& Join(Tween& i_Tween);
    // At i_Seconds from the start.
    Sequence& Insert(float i_Seconds, Tween& i_Tween);
    // Empty time at the end.
    Sequence& AppendInterval(float i_Seconds);
    // Empty time at the start: everything placed so far moves later.
    Sequence& PrependInterval(float i_Seconds);
    Sequence& AppendCallback(std::function<void()> i_Action);
    Sequence& InsertCallback(float i_Seconds, std::function<void()> i_Action);

private:
    struct Item {
        double m_Time;
        std::shared_ptr<Tween> m_Tween; // or, when null, a callback
        std::function<void()> m_Action;
        bool m_Fired = false; // callback already run in this loop
    };

    void Place(double i_Time, std::shared_ptr<Tween> i_Tween, std::function<void()> i_Action);
    void CheckEditable() const;

    void Begin() override;
    void Render(double i_From, double i_To, bool i_Callbacks) override;
    void Rewind() override;
    // Where several tweens share a target, no single shift per tween continues the whole loop.
    bool CanLoopIncrementally() const override { return false; }

    // Plays one loop's stretch of the timeline, forwards from or backwards to its start.
    void PlayForward(double i_To, bool i_Callbacks);
    void PlayBackward(double i_To, bool i_Callbacks);
    void StartLoop();
    void RewindItems();

    TweenManager& m_Manager;
    std::vector<Item> m_Items; // by time; items with the same time in the order they were added
    double m_LastTime = 0;
};

} // namespace engine
