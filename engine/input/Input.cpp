// Per-frame pointer and key state with a queue of raw events.
#include "engine/input/Input.h"

#include <array>
#include <deque>

namespace engine {
namespace {

// Collects raw pointer, key and text events in a queue and turns them once per frame into state
// that game code can poll. The Queue calls pass through QueueOutside, which shows each event to
// the observer and then queues or drops it; QueueEvent goes straight to the queue. NewFrame drains
// the queue into held flags and one-frame edges, and the getters only read the result. Queued
// events therefore stay invisible until NewFrame runs.
constexpr int kButtons = 3;
constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

using Event = InputEvent;

struct State {
    glm::vec2 position{0.0f};
    glm::vec2 previous{0.0f};
    std::array<bool, kButtons> held{}, down{}, up{};
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    std::string text;
    std::deque<Event> queue;
};


State& S() {
    static State s;
    return s;
}

bool ValidButton(int b) { return b >= 0 && b < kButtons; }

// Outlives Reset: a recording spans scene changes.
struct Tap {
    std::function<void(const InputEvent&)> observer;
    bool heldBack = false;
};

Tap& T() {
    static Tap t;
    return t;
}

void QueueOutside(Event e) {
    // The observer runs first because the push below moves the event away; it also sees events
    // that are then dropped.
    if (T().observer) T().observer(e);
    if (!T().heldBack) S().queue.push_back(std::move(e));
}

}  // namespace

glm::vec2 Input::mousePosition() { return S().position; }
glm::vec2 Input::mouseDelta() { return S().position - S().previous; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().down[b]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().held[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().up[b]; }

// The frame of release still counts as a touch, so GetTouch can report Ended before the count
// falls to 0.
int Input::touchCount() { return (S().held[0] || S().up[0]) ? 1 : 0; }

Touch Input::GetTouch(int index) {
    Touch t;
    // This default touch has phase Began, so callers must check touchCount first.
    if (index != 0 || touchCount() == 0) return t;
    const State& s = S();
    t.position = s.position;
    t.deltaPosition = s.position - s.previous;
    if (s.down[0]) t.phase = TouchPhase::Began;
    else if (s.up[0]) t.phase = TouchPhase::Ended;
    else t.phase = t.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
    return t;
}

bool Input::GetKeyDown(KeyCode k) { return k < KeyCode::Count && S().keyDown[static_cast<std::size_t>(k)]; }
bool Input::GetKey(KeyCode k) { return k < KeyCode::Count && S().keyHeld[static_cast<std::size_t>(k)]; }
bool Input::GetKeyUp(KeyCode k) { return k < KeyCode::Count && S().keyUp[static_cast<std::size_t>(k)]; }
const std::string& Input::inputString() { return S().text; }

void Input::QueuePointer(PointerAction action, glm::vec2 position, int button) {
    Event e;
    e.kind = Event::Kind::Pointer;
    e.action = action;
    e.position = position;
    e.button = button;
    QueueOutside(std::move(e));
}

void Input::QueueKey(KeyCode key, bool down) {
    Event e;
    e.kind = Event::Kind::Key;
    e.key = key;
    e.down = down;
    QueueOutside(std::move(e));
}

void Input::QueueText(std::string utf8) {
    Event e;
    e.kind = Event::Kind::Text;
    e.text = std::move(utf8);
    QueueOutside(std::move(e));
}

void Input::SetQueueObserver(std::function<void(const InputEvent&)> observer) { T().observer = std::move(observer); }
void Input::SetOutsideEventsHeldBack(bool heldBack) { T().heldBack = heldBack; }
void Input::QueueEvent(InputEvent event) { S().queue.push_back(std::move(event)); }

void Input::NewFrame() {
    State& s = S();
    // Taken once before the loop, so the delta spans all moves applied this frame: x going 10, 14,
    // 20 gives 10.
    s.previous = s.position;
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.text.clear();
    std::array<bool, kButtons> changed{};
    std::array<bool, kKeys> keyChanged{};
    while (!s.queue.empty()) {
        Event& e = s.queue.front();
        if (e.kind == Event::Kind::Pointer) {
            const bool transition = e.action != PointerAction::Move && ValidButton(e.button);
            // Stops before the position is applied, leaving this event and everything behind it
            // for the next frame. Down, Up, Down queued together take three frames.
            if (transition && changed[e.button]) break;
            s.position = e.position;
            if (transition) {
                const bool press = e.action == PointerAction::Down;
                // A press of a button already held, or a release of one already up, still moves
                // the pointer but makes no edge.
                if (s.held[e.button] != press) {
                    s.held[e.button] = press;
                    (press ? s.down : s.up)[e.button] = true;
                    changed[e.button] = true;
                }
            }
        } else if (e.kind == Event::Kind::Key) {
            const auto k = static_cast<std::size_t>(e.key);
            // An unusable key must be popped here, since continue skips the pop at the end of the
            // loop and the same event would come round forever.
            if (k == 0 || k >= kKeys) {
                s.queue.pop_front();
                continue;
            }
            if (keyChanged[k]) break;
            if (s.keyHeld[k] != e.down) {
                s.keyHeld[k] = e.down;
                (e.down ? s.keyDown : s.keyUp)[k] = true;
                keyChanged[k] = true;
            }
        } else {
            s.text += e.text;
        }
        s.queue.pop_front();
    }
}

// Held buttons and keys are dropped without an up edge.
void Input::Reset() { S() = State{}; }

}  // namespace engine
