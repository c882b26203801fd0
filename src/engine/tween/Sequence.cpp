/*
 * Keeps a time-ordered list of tweens and callbacks and plays it as one tween. The editing calls
 * put items in through Place, which also grows the length, until the first move locks the list.
 * Render splits a move into loops and hands each stretch to PlayForward or PlayBackward, which
 * position the children through their own MoveTo. A callback may end the sequence in the middle of
 * a move, so activity is checked again after calls that can run one.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/tween/TweenManager.h"

namespace engine {

Sequence::Sequence(TweenManager& i_Manager) : Tween(0), m_Manager(i_Manager) {}

void Sequence::CheckEditable() const {
    if (m_Begun) throw std::logic_error("Sequence: the timeline cannot change once the sequence has started");
}

void Sequence::Place(double i_Time, std::shared_ptr<Tween> i_Tween, std::function<void()> i_Action) {
    double span = 0;
    if (i_Tween) {
        // An endless child would give the timeline an infinite length, so it is played once.
        if (i_Tween->m_Loops < 0) i_Tween->m_Loops = 1;
        i_Tween->m_Parent = this;
        span = i_Tween->m_Delay + i_Tween->TotalTime();
    }
    // upper_bound lands after items of equal time, so those keep the order they were added in.
    const auto at = std::upper_bound(m_Items.begin(), m_Items.end(), i_Time,
                                     [](double time, const Item& item) { return time < item.m_Time; });
    m_Items.insert(at, Item{i_Time, std::move(i_Tween), std::move(i_Action)});
    m_LastTime = i_Time;
    m_Duration = std::max(m_Duration, static_cast<float>(i_Time + span));
}

Sequence& Sequence::Append(Tween& i_Tween) { return Insert(m_Duration, i_Tween); }

// An interval leaves m_LastTime alone: after a 1 s tween at 0 and a 0.5 s interval, Join gives 0
// while Append gives 1.5.
Sequence& Sequence::Join(Tween& i_Tween) { return Insert(static_cast<float>(m_LastTime), i_Tween); }

Sequence& Sequence::Insert(float i_Seconds, Tween& i_Tween) {
    CheckEditable();
    if (&i_Tween == this) throw std::invalid_argument("Sequence: a sequence cannot contain itself");
    Place(std::max(i_Seconds, 0.0f), m_Manager.TakeFresh(i_Tween), {});
    return *this;
}

Sequence& Sequence::AppendInterval(float i_Seconds) {
    CheckEditable();
    m_Duration += std::max(i_Seconds, 0.0f);
    return *this;
}

Sequence& Sequence::PrependInterval(float i_Seconds) {
    CheckEditable();
    const float gap = std::max(i_Seconds, 0.0f);
    for (Item& item : m_Items) item.m_Time += gap;
    m_LastTime += gap;
    m_Duration += gap;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> i_Action) {
    return InsertCallback(m_Duration, std::move(i_Action));
}

Sequence& Sequence::InsertCallback(float i_Seconds, std::function<void()> i_Action) {
    CheckEditable();
    Place(std::max(i_Seconds, 0.0f), nullptr, std::move(i_Action));
    return *this;
}

// The tweens read their own start values when the playhead reaches them.
void Sequence::Begin() {}

void Sequence::Render(double i_From, double i_To, bool i_Callbacks) {
    if (i_To < i_From) {
        // Backwards: start over from the beginning and replay silently up to the new position.
        Rewind();
        i_From = 0;
        i_Callbacks = false;
    }
    if (m_Duration <= 0) {
        PlayForward(0, i_Callbacks);
        return;
    }
    const int64_t fromLoop = Locate(i_From).first;
    const auto [toLoop, toWithin] = Locate(i_To);
    // With 2 s loops, a move from 1.5 to 2.5 plays loop 0 to its end, then loop 1 to 0.5; under
    // Yoyo, loop 1 runs backwards to 2 - 0.5 = 1.5.
    for (int64_t loop = fromLoop; loop <= toLoop; ++loop) {
        if (loop > fromLoop) StartLoop();
        const double end = loop == toLoop ? toWithin : m_Duration;
        if (m_LoopKind == LoopKind::Yoyo && loop % 2 == 1)
            PlayBackward(m_Duration - end, i_Callbacks);
        else
            PlayForward(end, i_Callbacks);
        if (!IsActive()) return;
    }
}

void Sequence::PlayForward(double i_To, bool i_Callbacks) {
    for (Item& item : m_Items) {
        if (item.m_Time > i_To) break;
        if (!item.m_Tween) {
            if (item.m_Fired) continue;
            // Marked before the action runs, so a forward move made from inside it within the same
            // loop does not run it again.
            item.m_Fired = true;
            if (i_Callbacks && item.m_Action) {
                item.m_Action();
                if (!IsActive()) return;
            }
            continue;
        }
        Tween& tween = *item.m_Tween;
        const double start = item.m_Time + tween.m_Delay;
        // A child that has ended is left alone, so it does not write its end value over a later
        // tween on the same target.
        if (tween.m_State != State::Active || tween.m_Ended || i_To < start) continue;
        tween.MoveTo(i_To - start, i_Callbacks);
        if (!IsActive()) return;
    }
}

void Sequence::PlayBackward(double i_To, bool i_Callbacks) {
    for (auto it = m_Items.rbegin(); it != m_Items.rend(); ++it) {
        Item& item = *it;
        if (!item.m_Tween) {
            if (item.m_Fired || i_To > item.m_Time) continue;
            item.m_Fired = true;
            if (i_Callbacks && item.m_Action) {
                item.m_Action();
                if (!IsActive()) return;
            }
            continue;
        }
        Tween& tween = *item.m_Tween;
        if (tween.m_State != State::Active || !tween.m_Begun) continue;
        // For a child from 1 to 2 s, an i_To of 2.5 clamps to its end, which changes nothing if it
        // is already there; 1.4 gives 0.4 and 0.5 gives its start.
        const double position = std::clamp(i_To - item.m_Time - tween.m_Delay, 0.0, tween.TotalTime());
        if (position != tween.m_Position) tween.MoveTo(position, false);
    }
}

void Sequence::StartLoop() {
    for (Item& item : m_Items) item.m_Fired = false;
    // A Yoyo loop plays back from where the last one ended; a Restart loop starts over.
    if (m_LoopKind != LoopKind::Yoyo) RewindItems();
}

void Sequence::RewindItems() {
    // Latest first, so where tweens share a target the earliest one's start value is what remains.
    for (auto it = m_Items.rbegin(); it != m_Items.rend(); ++it) {
        it->m_Fired = false;
        // A rewound child stays begun, so the next loop uses the start value from its first run.
        if (it->m_Tween && it->m_Tween->m_State == State::Active) it->m_Tween->Rewind();
    }
}

void Sequence::Rewind() {
    RewindItems();
    m_Position = 0;
    m_Ended = false;
}

} // namespace engine
