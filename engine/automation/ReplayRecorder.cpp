// Recording a run into the replay format as it happens.
#include "engine/automation/ReplayRecorder.h"

#include "engine/automation/AutomationServer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Turns a running application's frames, input and commands into lines of replay text. Start
// installs a frame hook, an input observer and a command listener, which find the current recorder
// through g_active and do nothing while it is null. Frames of equal length are only counted; the
// count becomes one line when the length changes, when another event comes, or at the end. Write
// puts pending frames out before its event, so the file keeps the order in which things happened.
ReplayRecorder* g_active = nullptr;
// Each recording's end-of-frame hook reports to its own recorder only: a hook cannot be
// taken out of the application again, so an old one stays, silent.
long long g_recordings = 0;

}  // namespace

Expected<std::unique_ptr<ReplayRecorder>> ReplayRecorder::Start(Application& app, const std::string& path,
                                                                const Header& header) {
    if (g_active) return Fail("a replay is being recorded already (" + g_active->path() + ")");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return Fail("cannot write the replay " + path);
    std::unique_ptr<ReplayRecorder> r(new ReplayRecorder(path, std::move(out)));
    r->Line(std::string(Replay::kMagic) + " " + std::to_string(Replay::kFormat));
    for (const auto& [key, value] : header)
        if (key != "screen") r->Line(Replay::FormatHeader(key, value));
    r->Line(Replay::FormatHeader("screen", std::to_string(Screen::width()) + " " + std::to_string(Screen::height())));
    // Line writes nothing more once a write has failed, so this one test covers every header line
    // above. g_active is still null here, so the discarded recorder's destructor leaves the
    // observers alone.
    if (r->failed_) return Fail("cannot write the replay " + path);
    g_active = r.get();
    // The hook captures this number, not the pointer, because a later recorder may be allocated at
    // the same address.
    r->recording_ = ++g_recordings;
    app.AddFrameHook(FramePhase::EndOfFrame, [recording = r->recording_] {
        if (g_active && g_active->recording_ == recording) g_active->OnFrame(Time::unscaledDeltaTime());
    });
    Input::SetQueueObserver([](const InputEvent& input) {
        if (!g_active || g_active->commandDepth_ > 0) return;
        Replay::Event e;
        e.kind = Replay::Event::Kind::Input;
        e.input = input;
        // The format's pixels have the origin at the top left, as the automation's.
        e.input.position.y = float(Screen::height()) - input.position.y;
        g_active->Write(e);
    });
    AutomationServer::CommandListener listener;
    listener.started = [](std::string_view) {
        if (g_active) ++g_active->commandDepth_;
    };
    listener.ended = [](std::string_view line, bool ok) {
        if (!g_active) return;
        // Of nested commands only the outermost is written: the depth goes 1, 2, 1, 0, and only
        // the 0 lets a line through.
        --g_active->commandDepth_;
        // A refused command changed nothing: the replay has no need of it.
        if (ok && g_active->commandDepth_ == 0) g_active->AddCommand(std::string(line));
    };
    AutomationServer::SetCommandListener(std::move(listener));
    return r;
}

ReplayRecorder::ReplayRecorder(std::string path, std::ofstream out) : path_(std::move(path)), out_(std::move(out)) {}

ReplayRecorder::~ReplayRecorder() {
    // After Finish another recorder may be active, and its observers must stay.
    if (g_active == this) {
        g_active = nullptr;
        Input::SetQueueObserver(nullptr);
        AutomationServer::SetCommandListener({});
    }
    WritePendingFrames();
}

void ReplayRecorder::Line(const std::string& text) {
    if (failed_ || finished_) return;
    out_ << text << '\n';
    out_.flush();
    if (!out_) {
        failed_ = true;
        Log::Error("cannot write the replay " + path_ + "; recording stops");
    }
}

void ReplayRecorder::OnFrame(float delta) {
    if (finished_) return;
    if (commandDepth_ > 0)
        Log::Warning("replay " + path_ + ": a command ran a frame of its own; the replay runs it as a frame too");
    // Three frames of 0.016 and one of 0.033 give a line with count 3 at frame 0 and leave one
    // frame pending; frame() then reads 3 + 1 = 4.
    if (pendingCount_ > 0 && pendingDelta_ != delta) WritePendingFrames();
    pendingDelta_ = delta;
    ++pendingCount_;
}

void ReplayRecorder::WritePendingFrames() {
    if (pendingCount_ == 0) return;
    Replay::Event e;
    e.kind = Replay::Event::Kind::Frames;
    e.frame = frame_;
    e.count = pendingCount_;
    e.delta = pendingDelta_;
    frame_ += pendingCount_;
    pendingCount_ = 0;
    Line(Replay::FormatEvent(e));
}

void ReplayRecorder::Write(const Replay::Event& event) {
    if (finished_) return;
    // The pending frames go first, since writing them moves frame_ on to the number this event
    // must carry.
    WritePendingFrames();
    Replay::Event e = event;
    e.frame = frame_;
    Line(Replay::FormatEvent(e));
}

void ReplayRecorder::AddCommand(const std::string& line) {
    Replay::Event e;
    e.kind = Replay::Event::Kind::Command;
    // One line each: a line break would split the command.
    e.command = line.substr(0, line.find_first_of("\r\n"));
    Write(e);
}

Expected<void> ReplayRecorder::Finish(std::uint64_t hash) {
    if (finished_) return {};
    WritePendingFrames();
    // Line refuses text once finished_ is set, so the end line must come before it.
    Line(Replay::FormatEnd(frame_, hash));
    finished_ = true;
    if (g_active == this) {
        g_active = nullptr;
        Input::SetQueueObserver(nullptr);
        AutomationServer::SetCommandListener({});
    }
    if (failed_) return Fail("cannot write the replay " + path_);
    return {};
}

}  // namespace engine
