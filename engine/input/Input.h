// Input: pointer and key state of the current frame. The mouse is the primary finger;
// the platform (or the automation interface) queues raw events and NewFrame applies them
// at the start of the frame. Positions are screen pixels with the origin at the bottom
// left, y up, like the camera's screen space.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction { Down, Move, Up };

// One raw event as queued: a pointer's action at a screen point, a key going down or up,
// or typed text.
struct InputEvent {
    enum class Kind { Pointer, Key, Text } kind = Kind::Pointer;
    PointerAction action = PointerAction::Move;
    glm::vec2 position{0.0f};
    int button = 0;
    KeyCode key = KeyCode::None;
    bool down = false;
    std::string text;
};

class Input {
public:
    // Primary pointer (mouse button 0 or the first finger).
    static glm::vec2 mousePosition();
    static glm::vec2 mouseDelta();
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonUp(int button);    // released this frame
    static bool PrimaryReleasedThisFrame() { return GetMouseButtonUp(0); }

    // Fingers held or lifted this frame; the primary pointer is finger 0.
    static int touchCount();
    static Touch GetTouch(int index);

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The back key (Escape) went down this frame.
    static bool BackKeyDown() { return GetKeyDown(KeyCode::Escape); }
    // Text typed this frame (UTF-8), for input fields.
    static const std::string& inputString();

    // Feeding: events wait in a queue until the next NewFrame.
    static void QueuePointer(PointerAction action, glm::vec2 position, int button = 0);
    static void QueueKey(KeyCode key, bool down);
    static void QueueText(std::string utf8);
    // Clears this frame's edges and applies queued events. A press and a release of the
    // same button never land in one frame: the rest of the queue waits a frame, so every
    // press is seen by the frame that follows it.
    static void NewFrame();
    // Forgets all state and queued events (tests, scene changes).
    static void Reset();

    // Replays: every event the three Queue calls above take is shown to the observer
    // (empty: none), and while outside events are held back those calls drop their
    // events (a window's mouse cannot disturb a game being replayed); QueueEvent queues
    // regardless.
    static void SetQueueObserver(std::function<void(const InputEvent&)> observer);
    static void SetOutsideEventsHeldBack(bool heldBack);
    static void QueueEvent(InputEvent event);
};

}  // namespace engine
