/*
 * Finds where a control is drawn, checks that a person could tap it there, and sends presses to
 * the pointer input. Tap and PressDown both go through TapPoint, so neither acts on a control that
 * is moving or covered. The Then calls queue steps that RunSteps carries out in order across
 * frames; a step returns false to be tried again. Pause and HoldOff set the time that Due tests.
 */
#include "app/AutoplayFinger.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiTouchArea.h"

namespace {

// How far a drawn centre or scale may stray between two frames and still count as standing still.
constexpr float k_StillPixels = 0.5f;
constexpr float k_StillScale = 0.01f;

} // namespace

AutoplayFinger::AutoplayFinger(engine::World& i_World, std::ostream& o_Transcript)
    : m_World(i_World), m_Out(o_Transcript), m_Pointer(i_World, m_Layout) {}

// Needs a look at the same control in the frame before, so a control must be asked for on
// consecutive frames before it can be tapped; a second call within one frame also fails, as
// look.Frame then equals m_Frame.
std::optional<engine::Vec2> AutoplayFinger::TapPoint(const engine::SceneObject* i_Control) {
    if (!i_Control || !i_Control->ActiveInHierarchy()) return std::nullopt;
    const engine::UiTouchArea* area = i_Control->GetComponent<engine::UiTouchArea>();
    if (!area) return std::nullopt;
    const auto [box, turn] = m_Layout.Placed(*i_Control);
    const engine::Vec2 centre = turn.Apply({box.X + 0.5f * box.Width, box.Y + 0.5f * box.Height});
    Look& look = m_Looks[i_Control];
    const bool still = look.Frame == m_Frame - 1 && std::abs(look.Centre.x - centre.x) <= k_StillPixels &&
                       std::abs(look.Centre.y - centre.y) <= k_StillPixels &&
                       std::abs(look.Scale - turn.Scale) <= k_StillScale;
    look = {centre, turn.Scale, m_Frame};
    // Still popping in or sliding: a person waits for it to settle.
    if (!still || std::abs(turn.Scale - 1.0f) > k_StillScale) return std::nullopt;
    const bool onScreen = centre.x >= 0.0f && centre.y >= 0.0f && centre.x < float(m_Layout.ScreenWidth()) &&
                          centre.y < float(m_Layout.ScreenHeight());
    // Covered, faded or off the screen: nothing to tap there.
    if (!onScreen || m_Layout.HitTest(m_World, centre) != area) return std::nullopt;
    return centre;
}

bool AutoplayFinger::Tap(const engine::SceneObject* i_Control) {
    const std::optional<engine::Vec2> at = TapPoint(i_Control);
    if (!at) return false;
    m_Pointer.Down(*at);
    m_Pointer.Up(*at);
    return true;
}

bool AutoplayFinger::PressDown(const engine::SceneObject* i_Control) {
    const std::optional<engine::Vec2> at = TapPoint(i_Control);
    if (!at || !m_Pointer.Down(*at)) return false;
    m_HeldAt = *at;
    return true;
}

void AutoplayFinger::Lift() { m_Pointer.Up(m_HeldAt); }

// True only when a drag was made. False covers both a control already in sight and one that cannot
// be scrolled to, so the caller goes on to try its tap. Sideways only.
bool AutoplayFinger::ScrollTowards(const engine::SceneObject& i_Control) {
    engine::UiScrollView* view = i_Control.Parent() ? i_Control.Parent()->GetComponentInParent<engine::UiScrollView>() : nullptr;
    if (!view || !view->CanInteract()) return false;
    const auto [box, turn] = m_Layout.Placed(i_Control);
    const auto [viewBox, viewTurn] = m_Layout.Placed(view->Object());
    const float x = box.X + 0.5f * box.Width;
    const float left = viewBox.X + 0.5f * box.Width;
    const float right = viewBox.Right() - 0.5f * box.Width;
    if (x >= left && x <= right) return false;
    // A press on the view where nothing of its own takes it, then a drag that brings the control in.
    std::optional<engine::Vec2> grip;
    for (float fy = 0.1f; fy < 1.0f && !grip; fy += 0.1f)
        for (float fx = 0.1f; fx < 1.0f && !grip; fx += 0.1f) {
            const engine::Vec2 p{viewBox.X + fx * viewBox.Width, viewBox.Y + fy * viewBox.Height};
            if (m_Layout.HitTest(m_World, p) == view) grip = p;
        }
    if (!grip) return false;
    // With a view 1000 wide at 0 and a control 200 wide, the centre has to lie between 100 and
    // 900. A centre at 1500 gives a drag of -600; one at 2100 would need -1200, is cut to -800,
    // and the rest is left to a later frame.
    const float by = std::clamp((x < left ? left : right) - x, -0.8f * viewBox.Width, 0.8f * viewBox.Width);
    if (!m_Pointer.Down(*grip)) return false;
    for (int k = 1; k <= 4; ++k) m_Pointer.Move({grip->x + by * static_cast<float>(k) / 4.0f, grip->y});
    m_Pointer.Up({grip->x + by, grip->y});
    return true;
}

engine::SceneObject* AutoplayFinger::Find(engine::SceneObject& i_Root, std::string_view i_Name) {
    if (i_Root.Name() == i_Name) return &i_Root;
    for (std::size_t i = 0; i < i_Root.ChildCount(); ++i)
        if (engine::SceneObject* found = Find(i_Root.Child(i), i_Name)) return found;
    return nullptr;
}

engine::SceneObject* AutoplayFinger::Control(const engine::Ref<engine::SceneObject>& i_Root, std::string_view i_Name) {
    engine::SceneObject* root = i_Root.Get();
    return root ? Find(*root, i_Name) : nullptr;
}

void AutoplayFinger::ThenTap(std::function<engine::SceneObject*()> i_Control, std::function<void()> i_After) {
    Then([this, control = std::move(i_Control), after = std::move(i_After), since = -1.0]() mutable {
        const double now = m_World.Time().GameTime();
        // The clock for giving up starts at the step's first try, so time spent behind other steps
        // does not count.
        if (since < 0) since = now;
        engine::SceneObject* target = control();
        // A frame that scrolled does not tap, because the drag is meant to move the control.
        const bool tapped = !(target && ScrollTowards(*target)) && Tap(target);
        if (!tapped) {
            if (now - since < k_GiveUpSeconds) return false;
            // A person looks for another way once a control never comes; the steps after it
            // belonged to it.
            m_Out << "no " << (target ? target->Name() : std::string("control")) << " to tap\n";
            // The first entry is this running step; erasing it here would destroy the function
            // while it executes, so RunSteps removes it afterwards.
            m_Steps.erase(m_Steps.begin() + 1, m_Steps.end());
            return true;
        }
        if (after) after();
        Pause(0.3f, 0.6f);
        return true;
    });
}

void AutoplayFinger::ThenTap(engine::Ref<engine::SceneObject> i_Control, std::function<void()> i_After) {
    ThenTap([control = std::move(i_Control)] { return control.Get(); }, std::move(i_After));
}

// Only the address of i_Root is kept, so the reference must live until the step has run; the
// control is looked up anew on each try.
void AutoplayFinger::ThenTap(const engine::Ref<engine::SceneObject>& i_Root, const char* i_Name, std::function<void()> i_After) {
    const engine::Ref<engine::SceneObject>* root = &i_Root;
    ThenTap([root, i_Name] { return Control(*root, i_Name); }, std::move(i_After));
}

void AutoplayFinger::ThenSay(std::string i_Line) {
    Then([this, line = std::move(i_Line)] {
        m_Out << line << '\n';
        return true;
    });
}

// True whenever steps were waiting on entry, even if none was due, so that Act leaves the screen
// alone.
bool AutoplayFinger::RunSteps() {
    if (m_Steps.empty()) return false;
    // Steps that only write follow at once; a tap leaves a moment before the next one.
    while (!m_Steps.empty() && Due()) {
        if (!m_Steps.front()()) break;
        m_Steps.pop_front();
    }
    return true;
}

void AutoplayFinger::Pause(float i_Min, float i_Max) {
    m_NextActionAt = m_World.Time().GameTime() + engine::Random::Range(i_Min, i_Max);
}

// Only ever lengthens the wait, while Pause replaces it: at 10.0 with the next action due at 10.9,
// holding off 0.7 changes nothing.
void AutoplayFinger::HoldOff(double i_Seconds) {
    m_NextActionAt = std::max(m_NextActionAt, m_World.Time().GameTime() + i_Seconds);
}

bool AutoplayFinger::Due() const { return m_World.Time().GameTime() >= m_NextActionAt; }
