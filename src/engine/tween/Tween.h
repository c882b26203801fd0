#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/tween/Ease.h"

namespace engine {

class Component;
class SceneObject;

// How a tween with more than one loop repeats: from the start each time, back and forth, or each
// loop continuing from where the last one ended.
enum class LoopKind { Restart, Yoyo, Incremental };

// When a tween moves: with the frame's other tweens (Normal), in the same phase but after every
// Normal tween, so it sees what they set this frame (Late), or once per physics step by the step's
// length, through TweenManager::AdvanceFixed (Fixed).
enum class TweenUpdate { Normal, Late, Fixed };

// One animation over time: a value tween or a sequence of them. Tweens are made by the
// TweenManager, which returns a reference to chain settings on:
//   tweens.Move(obj, {0, 5, 0}, 1.0f).SetEase(Ease::OutBack).SetLoops(2, LoopKind::Yoyo).OnComplete(f);
// Settings take effect when the tween starts, that is on the first advance after its delay; the
// start value is read from the target at that moment. A tween that is bound to a target (a scene
// object or a component) is dropped silently, without callbacks, once the target is destroyed.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Unset means the library's default ease (k_DefaultEase). A sequence plays its timeline
    // linearly; its own ease is not used.
    Tween& SetEase(Ease i_Ease);
    // i_Count plays in all; -1 repeats without end (inside a sequence an endless tween plays once).
    // Sequences loop with Restart or Yoyo only; Incremental throws std::invalid_argument for them.
    Tween& SetLoops(int i_Count, LoopKind i_Kind = LoopKind::Restart);
    Tween& SetId(int i_Id);
    // Seconds before the first loop starts; not repeated by loops.
    Tween& SetDelay(float i_Seconds);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool i_Relative = true);
    // Advance with unscaled real time instead of game time.
    Tween& SetRealTime(bool i_RealTime = true);
    // When the tween moves, and whether it ignores the time scale (as SetRealTime).
    Tween& SetUpdate(TweenUpdate i_Update, bool i_IgnoreTimeScale = false);
    TweenUpdate Update() const { return m_Update; }
    // Binds the tween to a target for kill-by-target, is-tweening and liveness; the built-in
    // tweens bind to what they animate, a generic tween binds to nothing until told.
    Tween& SetTarget(const SceneObject& i_Target);
    Tween& SetTarget(const Component& i_Target);

    // Runs once, when the last loop ends (or the tween is killed with completion).
    Tween& OnComplete(std::function<void()> i_Action);
    // Runs when the tween is killed without completing (not when its target is destroyed).
    Tween& OnKill(std::function<void()> i_Action);
    // Runs after every advance that moved the tween.
    Tween& OnUpdate(std::function<void()> i_Action);
    // Runs at the end of every loop, the last one included.
    Tween& OnLoopComplete(std::function<void()> i_Action);

    // A paused tween holds still. A tween inside a sequence is played by the sequence: its own
    // pause and clock are not used, and its delay only starts it later on the timeline.
    void Pause() { m_Paused = true; }
    void Play() { m_Paused = false; }
    bool IsPaused() const { return m_Paused; }

    // Stops the tween. With i_Complete a finite tween first runs to its end at once (end value,
    // callbacks on the way, completion callback); an endless one stays where it is and completes.
    // Safe from inside any callback; killing an ended tween does nothing.
    void Kill(bool i_Complete = false);
    // Jumps to i_Seconds into the tween (after its delay, which counts as spent) and plays on from
    // there; jumping to or past the end completes it.
    void Goto(float i_Seconds);

    // Neither completed nor killed (a tween inside a sequence: nor its sequence).
    bool IsActive() const;
    // Seconds of one loop.
    float Duration() const { return m_Duration; }
    // Seconds played since the start, after the delay.
    float Elapsed() const { return static_cast<float>(m_Position); }
    bool IsRelative() const { return m_Relative; }

protected:
    explicit Tween(float i_Duration);

    // Reads the start values from the target; called once, when the tween first moves.
    virtual void Begin() = 0;
    // Puts the target at timeline position i_To (seconds, 0 to the full length), coming from
    // i_From. Callbacks of nested parts run only when i_Callbacks is set.
    virtual void Render(double i_From, double i_To, bool i_Callbacks) = 0;
    // Moves start and end values on by i_Loops whole loops, for Incremental loops.
    virtual void Shift(int64_t i_Loops);
    // Puts the target back at the start of the timeline without callbacks.
    virtual void Rewind();
    virtual bool CanLoopIncrementally() const { return true; }

    // Eased progress (0 to 1) within the loop at position i_Position, with Yoyo loops reversed
    // and Incremental loops shifted on; for tweens that animate one value.
    float Progress(double i_Position);
    // Which loop a position falls in and how far into it.
    std::pair<int64_t, double> Locate(double i_Position) const;
    double TotalTime() const;

    float m_Duration;

private:
    friend class Sequence;
    friend class TweenManager;

    enum class State : uint8_t { Active, Completed, Killed };

    // Called by the manager once per frame with the tween's own kind of time.
    void Step(float i_Delta);
    void MoveTo(double i_Position, bool i_Callbacks);
    int64_t CompletedLoops(double i_Position) const;
    bool TargetGone() const { return m_TargetKey && m_TargetAlive.expired(); }
    bool IsBoundTo(const void* i_Key) const {
        return m_State == State::Active && m_TargetKey == i_Key && !m_TargetAlive.expired();
    }

    Ease m_Ease = Ease::Unset;
    LoopKind m_LoopKind = LoopKind::Restart;
    TweenUpdate m_Update = TweenUpdate::Normal;
    State m_State = State::Active;
    bool m_Relative = false;
    bool m_RealTime = false;
    bool m_Paused = false;
    bool m_Begun = false;
    bool m_Ended = false; // at the end of the timeline, completion reported
    int m_Loops = 1;
    std::optional<int> m_Id;
    float m_Delay = 0;
    float m_DelayLeft = 0;
    double m_Position = 0;
    int64_t m_ShiftedLoops = 0;
    Tween* m_Parent = nullptr; // the sequence that owns this tween, if any
    const void* m_TargetKey = nullptr;
    std::weak_ptr<const void> m_TargetAlive;
    std::function<void()> m_OnComplete;
    std::function<void()> m_OnKill;
    std::function<void()> m_OnUpdate;
    std::function<void()> m_OnLoopComplete;
};

} // namespace engine
