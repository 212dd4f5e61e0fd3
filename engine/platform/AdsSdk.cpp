/*
 * Simulates an ad service inside the process, with timers for loading and showing and with answers
 * chosen in advance. Entry points change one shared State, and Update, run at each frame start
 * once the system is attached, delivers queued reports, finishes initialisation, ends the running
 * ad and announces placements that became ready. Results of Show reach listeners in a later frame,
 * never from inside the call. The ad and banner are overlay passes drawn over the screen.
 */
#include "engine/platform/AdsSdk.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr const char* kPlaceholderPass = "AdsSdk.Placeholder";
constexpr const char* kBannerPass = "AdsSdk.Banner";
constexpr int kPlaceholderOrder = 1 << 20;  // over every UI pass
// One below the placeholder, so a full-screen ad covers the banner.
constexpr int kBannerOrder = kPlaceholderOrder - 1;

// What is known of one placement: its scripted answers, the time it becomes ready, and whether
// that readiness has been announced. The last is cleared after a show or a failure, so each new
// load is announced again.
struct Placement {
    std::string id;
    bool hasAnswer = false;
    AdsAnswer answer = AdsAnswer::Finished;
    std::deque<AdsAnswer> queued;
    double readyAt = kNever;
    bool reported = false;
};

struct Event {
    // The frame number at posting; Update delivers the event once the current number is larger.
    int64_t frame;  // delivered in a frame after this one
    std::function<void(AdsListener&)> call;
};

struct State {
    AdsSettings settings;
    AdsAnswer defaultAnswer = AdsAnswer::Finished;
    std::string gameId;
    bool testMode = false;
    bool initRequested = false, initialized = false, initErrorReported = false;
    int initializeCalls = 0;
    double initAt = 0;
    std::vector<Placement> placements;
    std::vector<AdsListener*> listeners;
    std::vector<Event> events;
    bool showing = false;
    std::string showingId;
    double showEnd = 0;
    ShowResult showResult = ShowResult::Finished;
    bool banner = false;
    std::string bannerId;
};

State& S()
{
    static State s;
    return s;
}

double Now() { return Time::unscaledTimeAsDouble(); }

class AdsSystem : public EngineSystem {
public:
    void OnFrameStart() override { AdsSdk::Update(); }
};

// Hooks Update into the running engine. Without a current engine it does nothing, which is why the
// entry points call it again instead of relying on the first try.
void Attach()
{
    static AdsSystem system;
    if (Engine* e = Engine::Current()) e->AddSystem(&system);
}

// Finds a placement or creates it on first mention. The reference points into a vector, so it
// holds only until another new id is added.
Placement& Known(const std::string& id)
{
    State& s = S();
    for (auto& p : s.placements)
        if (p.id == id) return p;
    Placement p;
    p.id = id;
    // Timed from initialisation, not from first mention: with a start at 10 s, 1 s to initialise
    // and 2 s to load, it is ready at 13 s, and one first named at 20 s is ready at once. Before
    // Initialize the time stays infinite.
    if (s.initRequested) p.readyAt = s.initAt + s.settings.initializeSeconds + s.settings.readySeconds;
    s.placements.push_back(std::move(p));
    return s.placements.back();
}

// Looks without taking: queued answers come first, then the placement's own, then the default.
// Show removes the queued one when it uses it, so readiness checks can't use up the script.
AdsAnswer NextAnswer(const Placement& p)
{
    if (!p.queued.empty()) return p.queued.front();
    return p.hasAnswer ? p.answer : S().defaultAnswer;
}

bool ReadyNow(const Placement& p)
{
    const State& s = S();
    if (!s.initialized || NextAnswer(p) == AdsAnswer::NeverReady) return false;
    if (s.showing && s.showingId == p.id) return false;
    // The small slack lets a frame that lands a rounding error before the deadline count as on
    // time.
    return Now() + 1e-7 >= p.readyAt;
}

void Post(std::function<void(AdsListener&)> call) { S().events.push_back({Time::frameCount(), std::move(call)}); }

void Notify(const std::function<void(AdsListener&)>& call)
{
    // Callbacks may add or remove listeners. The copy keeps the loop valid, and the check against
    // the live list skips a listener removed earlier in the same round; one added now waits for
    // the next notice.
    std::vector<AdsListener*> copy = S().listeners;
    for (AdsListener* l : copy) {
        auto& live = S().listeners;
        if (std::find(live.begin(), live.end(), l) != live.end()) call(*l);
    }
}

// ---- placeholder drawing ------------------------------------------------------

// 3x5 glyphs, one row per entry, bit 2 the left column.
const uint8_t* Glyph(char c)
{
    static const uint8_t digits[10][5] = {
        {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
        {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
    };
    static const uint8_t letterA[5] = {2, 5, 7, 5, 5};
    static const uint8_t letterD[5] = {6, 5, 5, 5, 6};
    if (c >= '0' && c <= '9') return digits[c - '0'];
    if (c == 'A') return letterA;
    if (c == 'D') return letterD;
    // Other characters have no glyph; DrawText leaves a gap of one character for them.
    return nullptr;
}

void DrawText(Image& img, const std::string& text, int centerX, int top, int scale, Color32 colour)
{
    const int advance = 4 * scale;
    // The last character has no trailing gap, hence the minus scale: "AD" at scale 2 is 2 * 8 - 2
    // = 14 pixels wide and starts 7 left of the centre.
    int x0 = centerX - (static_cast<int>(text.size()) * advance - scale) / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t* g = Glyph(text[i]);
        if (!g) continue;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col) {
                // Tests the bits from left to right: 4, 2, 1. A row of 5 lights the outer two
                // columns.
                if (!(g[row] & (4 >> col))) continue;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        img.Set(x0 + static_cast<int>(i) * advance + col * scale + dx, top + row * scale + dy, colour);
            }
    }
}

// Multiplies the colours of rows y0 up to but not including y1 by keep and makes them opaque. Rows
// outside the image are clipped.
void Darken(Image& img, int y0, int y1, float keep)
{
    for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y) {
        Color32* row = img.Row(y);
        for (int x = 0; x < img.width(); ++x) {
            row[x].r = static_cast<uint8_t>(row[x].r * keep);
            row[x].g = static_cast<uint8_t>(row[x].g * keep);
            row[x].b = static_cast<uint8_t>(row[x].b * keep);
            row[x].a = 255;
        }
    }
}

void DrawPlaceholder(Image& img)
{
    if (img.empty()) return;
    Darken(img, 0, img.height(), 0.15f);
    // Follows the shorter side: 1080 by 1920 gives 27, so "AD" at double scale covers rows 771 to
    // 1041 and the countdown starts at row 1095.
    int scale = std::max(2, std::min(img.width(), img.height()) / 40);
    int mid = img.height() / 2;
    DrawText(img, "AD", img.width() / 2, mid - 7 * scale, scale * 2, Color32(235, 235, 235, 255));
    DrawText(img, std::to_string(AdsSdk::countdown()), img.width() / 2, mid + 5 * scale, scale,
             Color32(255, 210, 60, 255));
}

void DrawBanner(Image& img)
{
    if (img.empty()) return;
    // A twelfth of the height: 1920 rows give a strip of 160 and scale 20, so the 100-pixel
    // letters have 30 above and below.
    int h = std::max(8, img.height() / 12);
    Darken(img, img.height() - h, img.height(), 0.35f);
    int scale = std::max(1, h / 8);
    DrawText(img, "AD", img.width() / 2, img.height() - h + (h - 5 * scale) / 2, scale, Color32(220, 220, 220, 255));
}

// Closes the running ad and starts the placement's next load. State is settled and the id and
// result are copied before listeners hear of it, since a callback may start another show and
// overwrite both.
void EndShow()
{
    State& s = S();
    s.showing = false;
    Screen::RemoveOverlayPass(kPlaceholderPass);
    Placement& p = Known(s.showingId);
    p.readyAt = Now() + s.settings.readySeconds;
    p.reported = false;
    std::string id = s.showingId;
    ShowResult result = s.showResult;
    Notify([id, result](AdsListener& l) { l.OnAdsDidFinish(id, result); });
}
} // namespace

void AdsSdk::Initialize(const std::string& gameId, bool testMode)
{
    Attach();
    State& s = S();
    ++s.initializeCalls;
    s.gameId = gameId;
    s.testMode = testMode;
    // Once initialised, a repeated call updates the id, mode and call count only. Before that it
    // restarts the timer and allows a fresh error report.
    if (s.initialized) return;
    s.initRequested = true;
    s.initErrorReported = false;
    s.initAt = Now();
    for (auto& p : s.placements) p.readyAt = s.initAt + s.settings.initializeSeconds + s.settings.readySeconds;
}

bool AdsSdk::isInitialized() { return S().initialized; }
int AdsSdk::initializeCalls() { return S().initializeCalls; }
const std::string& AdsSdk::gameId() { return S().gameId; }
bool AdsSdk::testMode() { return S().testMode; }

void AdsSdk::DeclarePlacement(const std::string& placementId)
{
    Attach();
    Known(placementId);
}

bool AdsSdk::IsReady(const std::string& placementId)
{
    Attach();
    return ReadyNow(Known(placementId));
}

void AdsSdk::Show(const std::string& placementId)
{
    Attach();
    State& s = S();
    Placement& p = Known(placementId);
    // A refusal leaves the queued answers untouched. It posts the error first and then a Failed
    // finish, so a listener waiting for the end of the show still gets one.
    if (s.showing || !ReadyNow(p)) {
        std::string why = s.showing ? "another ad is showing" : "it is not ready";
        std::string message = "Placement '" + placementId + "' can not be shown: " + why;
        Post([message](AdsListener& l) { l.OnAdsDidError(message); });
        Post([placementId](AdsListener& l) { l.OnAdsDidFinish(placementId, ShowResult::Failed); });
        return;
    }
    AdsAnswer answer = NextAnswer(p);
    if (!p.queued.empty()) p.queued.pop_front();
    // A scripted failure uses up its answer and sends the placement back to loading, without a
    // placeholder or a start report.
    if (answer == AdsAnswer::Failed) {
        p.readyAt = Now() + s.settings.readySeconds;
        p.reported = false;
        std::string message = "Placement '" + placementId + "' failed to show";
        Post([message](AdsListener& l) { l.OnAdsDidError(message); });
        Post([placementId](AdsListener& l) { l.OnAdsDidFinish(placementId, ShowResult::Failed); });
        return;
    }
    s.showing = true;
    s.showingId = placementId;
    s.showResult = answer == AdsAnswer::Skipped ? ShowResult::Skipped : ShowResult::Finished;
    // The end is fixed here; settings changed later don't alter a show already running.
    s.showEnd = Now() + (answer == AdsAnswer::Skipped ? s.settings.skipSeconds : s.settings.showSeconds);
    Screen::AddOverlayPass(kPlaceholderPass, kPlaceholderOrder, DrawPlaceholder);
    Post([placementId](AdsListener& l) { l.OnAdsDidStart(placementId); });
}

bool AdsSdk::isShowing() { return S().showing; }

int AdsSdk::countdown()
{
    const State& s = S();
    if (!s.showing) return 0;
    // Rounds up, so 4.2 s left reads 5 and the count reaches 0 only at the end. The slack keeps a
    // remainder of 3.00000001 at 3 instead of 4.
    return std::max(0, static_cast<int>(std::ceil(s.showEnd - Now() - 1e-7)));
}

void AdsSdk::ShowBanner(const std::string& placementId)
{
    Attach();
    Known(placementId);
    State& s = S();
    s.banner = true;
    s.bannerId = placementId;
    Screen::AddOverlayPass(kBannerPass, kBannerOrder, DrawBanner);
}

void AdsSdk::HideBanner()
{
    S().banner = false;
    Screen::RemoveOverlayPass(kBannerPass);
}

bool AdsSdk::isBannerVisible() { return S().banner; }

void AdsSdk::AddListener(AdsListener* listener)
{
    auto& list = S().listeners;
    if (listener && std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void AdsSdk::RemoveListener(AdsListener* listener)
{
    auto& list = S().listeners;
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

void AdsSdk::SetSettings(const AdsSettings& settings) { S().settings = settings; }
const AdsSettings& AdsSdk::settings() { return S().settings; }
void AdsSdk::SetDefaultAnswer(AdsAnswer answer) { S().defaultAnswer = answer; }

void AdsSdk::SetAnswer(const std::string& placementId, AdsAnswer answer)
{
    Placement& p = Known(placementId);
    p.hasAnswer = true;
    p.answer = answer;
}

void AdsSdk::QueueAnswer(const std::string& placementId, AdsAnswer answer) { Known(placementId).queued.push_back(answer); }

void AdsSdk::Reset()
{
    Screen::RemoveOverlayPass(kPlaceholderPass);
    Screen::RemoveOverlayPass(kBannerPass);
    // Drops listeners, undelivered reports, placements and settings too. The overlay passes live
    // in Screen, so they are removed separately.
    S() = State{};
}

void AdsSdk::Update()
{
    State& s = S();
    const double now = Now();
    const int64_t frame = Time::frameCount();

    // Reports from earlier frames, in the order they were made.
    std::vector<Event> due;
    // Due events are moved out before any callback runs, because callbacks may post more. Those
    // carry the current frame number and wait for a later frame; the stable partition keeps the
    // posting order.
    auto split = std::stable_partition(s.events.begin(), s.events.end(), [frame](const Event& e) { return e.frame < frame; });
    due.assign(std::make_move_iterator(s.events.begin()), std::make_move_iterator(split));
    s.events.erase(s.events.begin(), split);
    for (auto& e : due) Notify(e.call);

    if (s.initRequested && !s.initialized && now + 1e-7 >= s.initAt + s.settings.initializeSeconds) {
        if (s.settings.initializeFails) {
            // After a failure the time condition stays true in every frame, so this flag limits
            // the report to one per Initialize call.
            if (!s.initErrorReported) {
                s.initErrorReported = true;
                std::string message = "Ads initialisation failed for game id '" + s.gameId + "'";
                Log::Warning(message);
                Notify([message](AdsListener& l) { l.OnAdsDidError(message); });
            }
        } else {
            s.initialized = true;
        }
    }

    // Runs before the readiness loop, so with a load time of zero the placement can be announced
    // again in the same frame.
    if (s.showing && now + 1e-7 >= s.showEnd) EndShow();

    // A callback may name a new placement and move the vector, so the size and element are fetched
    // afresh each round. The flag is set and the id copied before the call for the same reason.
    for (size_t i = 0; i < S().placements.size(); ++i) {
        Placement& p = S().placements[i];
        if (p.reported || !ReadyNow(p)) continue;
        p.reported = true;
        std::string id = p.id;
        Notify([id](AdsListener& l) { l.OnAdsReady(id); });
    }
}

} // namespace engine
