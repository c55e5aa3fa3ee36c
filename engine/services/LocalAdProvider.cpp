// The local advertising provider: placements, their timers, the placeholder and the
// banner built from interface elements, and the event queue.
#include "engine/services/LocalAdProvider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Above every canvas the game makes.
constexpr int kPlaceholderOrder = 32000;
// Lower than kPlaceholderOrder, so a full-screen advert also covers a banner that is on screen.
constexpr int kBannerOrder = 31000;

// Unscaled time keeps loads and countdowns running while the game's time is slowed or stopped.
// Every deadline in this provider is compared against this clock.
double Now() { return static_cast<double>(Time::unscaledTime()); }

RectTransform* Rect(const std::string& name, Transform* parent, glm::vec2 anchorMin,
                    glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    // The cast relies on Create<RectTransform> above having given the object a RectTransform as
    // its transform.
    auto* rt = static_cast<RectTransform*>(&go->transform());
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

Text* Label(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 position,
            glm::vec2 size, const std::string& text, int fontSize) {
    // One anchor point serves as both minimum and maximum, so `size` is the label's own size and
    // does not stretch with the parent.
    RectTransform* rt = Rect(name, parent, anchor, anchor, {0.5f, 0.5f}, position, size);
    Text* t = rt->gameObject().AddComponent<Text>();
    t->SetFont(Font::Default());
    t->SetFontSize(fontSize);
    t->alignment = TextAnchor::MiddleCenter;
    // Labels let touches through, so a tap on the text reaches the button underneath it.
    t->SetRaycastTarget(false);
    t->SetText(text);
    return t;
}

// "WIDTHxHEIGHT" of the banner's extras, or the banner's usual 1080 x 200.
glm::vec2 BannerSize(const AdExtras& extras) {
    glm::vec2 size{1080.0f, 200.0f};
    if (auto it = extras.find(AdProvider::kBannerSize); it != extras.end()) {
        int w = 0, h = 0;
        // Both numbers must parse and lie in 1..4096, otherwise the default stays: "320x50" gives
        // 320 x 50, while "320", "0x50" and "5000x50" all give 1080 x 200.
        if (std::sscanf(it->second.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 4096 &&
            h <= 4096)
            size = {float(w), float(h)};
    }
    return size;
}

}  // namespace

// The views are objects of the scene and go with it; their buttons do nothing from now on.
LocalAdProvider::~LocalAdProvider() { *alive_ = false; }

void LocalAdProvider::AttachTo(Application& app) {
    // The hook stays with the application and may outlive the provider. The weak pointer lets it
    // find that out before it touches `this`.
    app.AddFrameHook(FramePhase::AfterInput, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (auto a = alive.lock(); a && *a) Tick();
    });
}

void LocalAdProvider::SetChannel(const std::string& channel, const std::string& subChannel) {
    // The channel is only logged here; nothing is stored and no later call depends on it.
    if (debugLog_) Log::Debug("adverts: channel " + channel + " / " + subChannel);
}

void LocalAdProvider::Init(const std::string& appId, const std::string& appKey) {
    // The key is a credential: it is checked, never written anywhere.
    if (appId.empty() || appKey.empty()) {
        Log::Warning("adverts: initialised without an app id or key; loads will fail");
        return;
    }
    // Nothing sets this back to false: a later call with an empty id or key warns, but an earlier
    // successful initialisation stays in force.
    initialised_ = true;
    if (debugLog_) Log::Debug("adverts: initialised for app " + appId);
}

// Each kind has its own map, so one placement id used for two kinds has two independent slots,
// each with its own state and load count.
std::map<std::string, LocalAdProvider::Slot>& LocalAdProvider::SlotsOf(Kind kind) {
    return kind == Kind::Rewarded       ? rewarded_
           : kind == Kind::Interstitial ? interstitial_
                                        : banner_;
}
const std::map<std::string, LocalAdProvider::Slot>& LocalAdProvider::SlotsOf(Kind kind) const {
    return kind == Kind::Rewarded       ? rewarded_
           : kind == Kind::Interstitial ? interstitial_
                                        : banner_;
}

void LocalAdProvider::Load(Kind kind, const std::string& placementId, const AdExtras& extras) {
    Slot& slot = SlotsOf(kind)[placementId];
    // The count and the extras are updated before any check, so they also cover loads that fail or
    // are ignored below. A repeated load of a ready banner therefore still changes the size it
    // will be shown with.
    ++slot.loads;
    slot.extras = extras;
    if (!initialised_) {
        // The slot stays Idle, so the same placement can be loaded again after Init. The failure
        // is queued like any other event and is not delivered inside this call.
        LoadFinished(kind, placementId, true);
        return;
    }
    // A load while one is running or an advert is ready changes nothing.
    if (slot.state != Slot::State::Idle) return;
    slot.state = Slot::State::Loading;
    // With loadSeconds 1.5, a load at 10.0 becomes ready in the first Tick at or after 11.5. A
    // negative setting counts as 0, and even then the change waits for a Tick.
    slot.readyAt = Now() + std::max(0.0f, settings.loadSeconds);
}

namespace {

// A load's outcome as the listener of its kind hears it, from the frame loop.
template <class Listener>
std::function<void()> LoadEvent(std::shared_ptr<Listener> l, std::string placementId, bool failed, int code,
                                std::string message) {
    // The event owns its listener pointer and strings. A listener replaced after queueing still
    // receives this event and is kept alive until it has run.
    return [l = std::move(l), placementId = std::move(placementId), failed, code, message = std::move(message)] {
        if (!l) return;
        if (failed)
            l->OnLoadFailed(placementId, code, message);
        else
            l->OnLoaded(placementId);
    };
}

}  // namespace

void LocalAdProvider::LoadFinished(Kind kind, const std::string& placementId, bool failed) {
    // Load comes here before initialisation and Tick after it, so the flag alone tells the two
    // failures apart. For a successful load the code and message are built but not used.
    const int code = initialised_ ? kNoFill : kNotInitialised;
    const std::string message =
        initialised_ ? "no advert to fill the placement" : "the provider is not initialised";
    switch (kind) {
        case Kind::Rewarded: Queue(LoadEvent(rewardedListener_, placementId, failed, code, message)); break;
        case Kind::Interstitial: Queue(LoadEvent(interstitialListener_, placementId, failed, code, message)); break;
        case Kind::Banner: Queue(LoadEvent(bannerListener_, placementId, failed, code, message)); break;
    }
}

bool LocalAdProvider::IsReady(Kind kind, const std::string& placementId) const {
    const auto& slots = SlotsOf(kind);
    auto it = slots.find(placementId);
    // A placement that was never loaded is simply not ready; looking it up with find adds no slot
    // for it.
    return it != slots.end() && it->second.state == Slot::State::Ready;
}

int LocalAdProvider::loadRequests(const std::string& placementId) const {
    int n = 0;
    // The total runs over all three kinds: an id loaded twice as rewarded and once as a banner
    // gives 3.
    for (const auto* slots : {&rewarded_, &interstitial_, &banner_})
        if (auto it = slots->find(placementId); it != slots->end()) n += it->second.loads;
    return n;
}

AdExtras LocalAdProvider::lastExtras(const std::string& placementId) const {
    // The kinds are searched in this order and the first match wins, so an id loaded both as
    // rewarded and as a banner gives the rewarded extras.
    for (const auto* slots : {&rewarded_, &interstitial_, &banner_})
        if (auto it = slots->find(placementId); it != slots->end()) return it->second.extras;
    return {};
}

void LocalAdProvider::LoadRewardedVideo(const std::string& p, const AdExtras& e) {
    Load(Kind::Rewarded, p, e);
}
void LocalAdProvider::LoadInterstitial(const std::string& p, const AdExtras& e) {
    Load(Kind::Interstitial, p, e);
}
void LocalAdProvider::LoadBanner(const std::string& p, const AdExtras& e) {
    Load(Kind::Banner, p, e);
}
bool LocalAdProvider::IsRewardedVideoReady(const std::string& p) const {
    return IsReady(Kind::Rewarded, p);
}
bool LocalAdProvider::IsInterstitialReady(const std::string& p) const {
    return IsReady(Kind::Interstitial, p);
}
void LocalAdProvider::ShowRewardedVideo(const std::string& p) { ShowFullScreen(Kind::Rewarded, p); }
void LocalAdProvider::ShowInterstitial(const std::string& p) {
    ShowFullScreen(Kind::Interstitial, p);
}

// Stays true after the countdown has ended, until Close or FailPlayback takes the advert down.
bool LocalAdProvider::isShowingFullScreen() const { return showing_ != nullptr; }
bool LocalAdProvider::isBannerShown() const { return static_cast<bool>(bannerView_); }

int LocalAdProvider::countdownShown() const {
    if (!showing_ || showing_->finished) return 0;
    // Rounded up, so the last fraction of a second still shows 1: with endsAt 15.0 and the clock
    // at 12.9, 2.1 seconds are left and the result is 3.
    return static_cast<int>(std::ceil(std::max(0.0, showing_->endsAt - Now())));
}

void LocalAdProvider::ShowFullScreen(Kind kind, const std::string& placementId) {
    const bool rewarded = kind == Kind::Rewarded;
    // The lambda itself borrows the locals and is used only within this call. The events it queues
    // run later from Tick, so they capture copies.
    auto fail = [&](int code, const std::string& message) {
        if (rewarded)
            Queue([l = rewardedListener_, placementId, code, message] {
                if (l) l->OnPlayFailed(placementId, code, message);
            });
        else
            Queue([l = interstitialListener_, placementId, code, message] {
                if (l) l->OnShowFailed(placementId, code, message);
            });
    };
    // Both refusals come before any state changes, so an advert that was ready remains ready and
    // can be shown later.
    if (showing_) return fail(kAlreadyShowing, "an advert is already on screen");
    if (!IsReady(kind, placementId)) return fail(kNotReady, "no advert is ready for the placement");
    // The slot is free from here on, so the next advert for this placement can be loaded while
    // this one is still playing.
    SlotsOf(kind)[placementId].state = Slot::State::Idle;  // a shown advert is used up

    showing_ = std::make_unique<Showing>();
    showing_->kind = kind;
    showing_->placementId = placementId;
    const float seconds =
        std::max(0.0f, rewarded ? settings.rewardedSeconds : settings.interstitialSeconds);
    // The deadline is fixed once at the start. A duration of 0 still shows the placeholder, and
    // the next Tick finishes the countdown.
    showing_->endsAt = Now() + seconds;
    BuildPlaceholder(*showing_, seconds);
    if (rewarded)
        Queue([l = rewardedListener_, placementId] {
            if (l) l->OnPlayStart(placementId);
        });
    else
        Queue([l = interstitialListener_, placementId] {
            if (!l) return;
            l->OnShown(placementId);
            l->OnVideoStart(placementId);
        });
}

void LocalAdProvider::BuildPlaceholder(Showing& s, float seconds) {
    Canvas* canvas = Canvas::CreateRoot(kPlaceholderName, kPlaceholderOrder);
    GameObject& root = canvas->gameObject();
    // The advert must survive a scene change made while it is up. If the object is destroyed all
    // the same, Tick notices the empty `root` and ends the advert.
    root.SetDontDestroyOnLoad(true);
    Transform* parent = &root.transform();

    // The backdrop takes every touch, so nothing below the advert can be pressed.
    RectTransform* backdrop =
        Rect("Backdrop", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image* shade = backdrop->gameObject().AddComponent<Image>();
    shade->color = Color{0.06f, 0.07f, 0.09f, 0.96f};
    Button* body = backdrop->gameObject().AddComponent<Button>();
    // The button belongs to the scene and can outlive the provider, so the handler checks `alive_`
    // before it uses `this`.
    body->onClick.AddListener([this, alive = std::weak_ptr<bool>(alive_)] {
        if (auto a = alive.lock(); a && *a) Click();
    });

    const bool rewarded = s.kind == Kind::Rewarded;
    Label("Title", parent, {0.5f, 0.6f}, {0, 0}, {900, 120}, rewarded ? "Rewarded video" : "Advert",
          64);
    Label("Placement", parent, {0.5f, 0.6f}, {0, -100}, {900, 60}, s.placementId, 32);
    // Rounded up in the same way as in Tick, so the first number does not jump: 5.0 seconds start
    // at "5", 3.2 seconds at "4".
    s.countdown = Label("Countdown", parent, {0.5f, 0.45f}, {0, 0}, {300, 160},
                        std::to_string(static_cast<int>(std::ceil(seconds))), 96);

    // Anchor and pivot are both the top right corner, so the negative offset moves the button 40
    // units inwards from each edge.
    RectTransform* close = Rect("Close", parent, {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {140, 140});
    Image* plate = close->gameObject().AddComponent<Image>();
    plate->color = Color{0.9f, 0.9f, 0.9f, 1.0f};
    Button* button = close->gameObject().AddComponent<Button>();
    button->onClick.AddListener([this, alive = std::weak_ptr<bool>(alive_)] {
        if (auto a = alive.lock(); a && *a) Close();
    });
    Label("Label", &close->gameObject().transform(), {0.5f, 0.5f}, {0, 0}, {140, 140}, "X", 64)
        ->color = colors::black;
    close->gameObject().SetActive(false);  // up once the countdown is over
    // Tick works through these references: it updates the countdown text, swaps it for the close
    // button at the end, and watches `root` for destruction.
    s.closeButton = &close->gameObject();
    s.root = &root;
}

void LocalAdProvider::Close() {
    if (!showing_ || !showing_->finished) return;
    // Moving the advert out empties `showing_` at once, so a second Close does nothing and another
    // advert may be shown. The placement id stays available in `s` for the event.
    const std::unique_ptr<Showing> s = std::move(showing_);
    // `root` is already empty when Tick calls this after the placeholder was destroyed from
    // elsewhere.
    if (s->root) s->root->scene().Destroy(s->root.get());
    // The flag is a constant true because this point is reached only with `finished` set, either
    // by the countdown or by Tick for a destroyed placeholder.
    if (s->kind == Kind::Rewarded)
        Queue([l = rewardedListener_, p = s->placementId] {
            if (l) l->OnClosed(p, true);
        });
    else
        Queue([l = interstitialListener_, p = s->placementId] {
            if (l) l->OnClosed(p);
        });
}

void LocalAdProvider::Click() {
    // A tap counts both during the countdown and after it. It only reports the click; the advert
    // stays on screen.
    if (!showing_) return;
    if (showing_->kind == Kind::Rewarded)
        Queue([l = rewardedListener_, p = showing_->placementId] {
            if (l) l->OnClicked(p);
        });
    else
        Queue([l = interstitialListener_, p = showing_->placementId] {
            if (l) l->OnClicked(p);
        });
}

void LocalAdProvider::RefreshBanner(bool fail) {
    if (!bannerView_) return;
    // The interval restarts from now on success and on failure, and a refresh asked for by hand
    // also postpones the next automatic one. The strip itself is not rebuilt; only the event is
    // sent.
    bannerRefreshAt_ = Now() + settings.bannerRefreshSeconds;
    if (fail)
        Queue([l = bannerListener_, p = bannerPlacement_] {
            if (l) l->OnAutoRefreshFailed(p, kNoFill, "no advert to refresh the banner with");
        });
    else
        Queue([l = bannerListener_, p = bannerPlacement_] {
            if (l) l->OnAutoRefreshed(p);
        });
}

void LocalAdProvider::FailPlayback(int code, const std::string& message) {
    if (!showing_) return;
    // Unlike Close, this does not wait for `finished`. With `showing_` empty, Tick has no
    // countdown left to complete, so a failure before its end brings neither an end event nor a
    // reward.
    const std::unique_ptr<Showing> s = std::move(showing_);
    if (s->root) s->root->scene().Destroy(s->root.get());
    if (s->kind == Kind::Rewarded)
        Queue([l = rewardedListener_, p = s->placementId, code, message] {
            if (l) l->OnPlayFailed(p, code, message);
        });
    else
        Queue([l = interstitialListener_, p = s->placementId, code, message] {
            if (l) l->OnVideoFailed(p, code, message);
        });
}

void LocalAdProvider::ShowBanner(const std::string& placementId, BannerPosition position) {
    if (!IsReady(Kind::Banner, placementId)) {
        // As an SDK does: a banner asked for before it loaded is simply not shown.
        if (debugLog_) Log::Debug("adverts: banner " + placementId + " is not loaded yet");
        return;
    }
    Slot& slot = banner_[placementId];
    // Showing uses up the load: the banner needs a new one before it can be shown again, even at
    // another position.
    slot.state = Slot::State::Idle;
    // A banner already on screen is replaced without any close event, and it is gone before its
    // successor of the same name is built.
    if (bannerView_) bannerView_->scene().DestroyImmediate(bannerView_.get());
    BuildBanner(placementId, slot.extras, position);
    Queue([l = bannerListener_, placementId] {
        if (l) l->OnImpression(placementId);
    });
}

void LocalAdProvider::BuildBanner(const std::string& placementId, const AdExtras& extras,
                                  BannerPosition position) {
    const glm::vec2 size = BannerSize(extras);
    // Its own canvas scaled so the banner's width spans the screen's.
    Canvas* canvas = Canvas::CreateRoot(kBannerName, kBannerOrder);
    // Extras of "320x50" give a reference width of 320 and a strip 50 units high; the default size
    // gives 1080 and 200.
    canvas->gameObject().GetComponent<CanvasScaler>()->referenceResolution = {size.x, 1920.0f};
    GameObject& root = canvas->gameObject();
    root.SetDontDestroyOnLoad(true);
    // The same 0 or 1 is used for both anchors and the pivot, so the strip sits on the chosen edge
    // and its height extends into the screen.
    const bool bottom = position == BannerPosition::Bottom;
    RectTransform* strip =
        Rect("Strip", &root.transform(), {0, bottom ? 0.0f : 1.0f}, {1, bottom ? 0.0f : 1.0f},
             {0.5f, bottom ? 0.0f : 1.0f}, {0, 0}, {0, size.y});
    Image* image = strip->gameObject().AddComponent<Image>();
    image->color = Color{0.95f, 0.78f, 0.2f, 1.0f};
    Button* body = strip->gameObject().AddComponent<Button>();
    body->onClick.AddListener([this, alive = std::weak_ptr<bool>(alive_), placementId] {
        if (auto a = alive.lock(); a && *a)
            Queue([l = bannerListener_, placementId] {
                if (l) l->OnClicked(placementId);
            });
    });
    // The label is 200 units narrower than the banner, leaving 100 free on each side when centred,
    // which keeps it clear of the 60 unit close button.
    Label("Label", &strip->gameObject().transform(), {0.5f, 0.5f}, {0, 0}, {size.x - 200, size.y},
          "Banner advert", 48)
        ->color = colors::black;
    RectTransform* close =
        Rect("Close", &strip->gameObject().transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {60, 60});
    close->gameObject().AddComponent<Image>()->color = Color{0.2f, 0.2f, 0.2f, 1.0f};
    Label("Label", &close->gameObject().transform(), {0.5f, 0.5f}, {0, 0}, {60, 60}, "x", 40);
    close->gameObject().AddComponent<Button>()->onClick.AddListener(
        [this, alive = std::weak_ptr<bool>(alive_)] {
            if (auto a = alive.lock(); a && *a) CloseBanner();
        });
    bannerView_ = &root;
    bannerPlacement_ = placementId;
    // Set even when refreshing is off; Tick looks at it only while bannerRefreshSeconds is above
    // 0.
    bannerRefreshAt_ = Now() + settings.bannerRefreshSeconds;
}

void LocalAdProvider::CloseBanner() {
    if (!bannerView_) return;
    // This can run inside the click handler of the close button, which is itself part of the view
    // being destroyed.
    bannerView_->scene().Destroy(bannerView_.get());
    bannerView_ = nullptr;
    // One event makes both calls, so the listener hears of the tap first and of the closing right
    // after it, in the same Tick.
    Queue([l = bannerListener_, p = bannerPlacement_] {
        if (!l) return;
        l->OnCloseButtonTapped(p);
        l->OnClosed(p);
    });
}

void LocalAdProvider::Tick() {
    // One reading of the clock serves the whole pass. State is advanced first and events are
    // delivered last, so what changes in this Tick is also heard in it.
    const double now = Now();
    for (Kind kind : {Kind::Rewarded, Kind::Interstitial, Kind::Banner})
        for (auto& [placement, slot] : SlotsOf(kind))
            if (slot.state == Slot::State::Loading && now >= slot.readyAt) {
                // failLoads is read when the load ends, not when it starts, so changing it affects
                // loads already running. A failed slot returns to Idle and may be loaded again.
                slot.state = settings.failLoads ? Slot::State::Idle : Slot::State::Ready;
                LoadFinished(kind, placement, settings.failLoads);
            }

    if (showing_ && !showing_->root) {
        // Something destroyed the placeholder (a scene cleared whole): the advert ends as
        // if closed, so whoever waits for it hears back.
        showing_->finished = true;
        // Close does nothing unless `finished` is set, which is why the flag is raised first.
        Close();
    }
    if (showing_ && !showing_->finished) {
        const double left = showing_->endsAt - now;
        if (showing_->countdown)
            showing_->countdown->SetText(
                std::to_string(static_cast<int>(std::ceil(std::max(0.0, left)))));
        // Setting `finished` keeps this block from running again, so the end events are queued
        // once per advert. A rewarded video earns its reward here, before the player closes it.
        if (left <= 0.0) {
            showing_->finished = true;
            if (showing_->countdown) showing_->countdown->gameObject().SetActive(false);
            if (showing_->closeButton) showing_->closeButton->SetActive(true);
            if (showing_->kind == Kind::Rewarded)
                Queue([l = rewardedListener_, p = showing_->placementId] {
                    if (!l) return;
                    l->OnPlayEnd(p);
                    l->OnReward(p);
                });
            else
                Queue([l = interstitialListener_, p = showing_->placementId] {
                    if (l) l->OnVideoEnd(p);
                });
        }
    }

    // The next refresh is counted from this Tick, so a long frame does not cause a burst: with an
    // interval of 30, one due at 130.0 but run at 130.4 is followed by one at 160.4.
    if (bannerView_ && settings.bannerRefreshSeconds > 0.0f && now >= bannerRefreshAt_)
        RefreshBanner(settings.failLoads);

    // Events queued by the listeners themselves wait for the next tick.
    std::vector<std::function<void()>> due;
    // Swapping empties `queue_` before the first event runs. Listeners may then load or show
    // adverts, which adds to `queue_`, without disturbing the loop over `due`.
    due.swap(queue_);
    for (auto& event : due) event();
}

}  // namespace engine
