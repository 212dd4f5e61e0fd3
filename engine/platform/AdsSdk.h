#pragma once
// The ads service as the game sees it: initialise with a game id, ask whether
// a placement is ready, show it, show or hide a banner, and hear back through
// listeners (ready, error, start, finish with Failed, Skipped or Finished).
// Reports arrive on the main thread at the start of a later frame, never
// inside the call that caused them.
//
// The built-in provider stands in for an ad network: placements become ready
// a little after initialising (and again a little after each show), a shown
// ad covers the screen with a dark placeholder and a countdown for a few
// seconds of real time, then finishes. Tests script what it answers per
// placement: finish, skip, fail, or never become ready.

#include <string>
#include <vector>

namespace engine {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class AdsListener {
public:
    virtual ~AdsListener() = default;
    virtual void OnAdsReady(const std::string& placementId) = 0;
    virtual void OnAdsDidError(const std::string& message) = 0;
    virtual void OnAdsDidStart(const std::string& placementId) = 0;
    virtual void OnAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

enum class AdsAnswer { Finished, Skipped, Failed, NeverReady };

struct AdsSettings {
    double initializeSeconds = 0.5;  // real time until isInitialized
    double readySeconds = 1.5;       // until a placement is ready, after initialising and after each show
    double showSeconds = 5.0;        // length of a watched placeholder
    double skipSeconds = 2.0;        // when a skipped one ends
    bool initializeFails = false;    // initialising reports an error and never completes
};

class AdsSdk {
public:
    static void Initialize(const std::string& gameId, bool testMode);
    static bool isInitialized();
    // Calls of Initialize since the last Reset.
    static int initializeCalls();
    static const std::string& gameId();
    static bool testMode();

    // The provider reports readiness of placements it knows: those declared
    // here and any asked about through IsReady, Show or ShowBanner.
    static void DeclarePlacement(const std::string& placementId);
    static bool IsReady(const std::string& placementId);
    static void Show(const std::string& placementId);
    static bool isShowing();
    // Whole seconds left on the placeholder's countdown; 0 when nothing shows.
    static int countdown();

    static void ShowBanner(const std::string& placementId);
    static void HideBanner();
    static bool isBannerVisible();

    // Listeners are not owned; remove one before it is destroyed.
    static void AddListener(AdsListener* listener);
    static void RemoveListener(AdsListener* listener);

    // Scripting the built-in provider.
    static void SetSettings(const AdsSettings& settings);
    static const AdsSettings& settings();
    static void SetDefaultAnswer(AdsAnswer answer);
    static void SetAnswer(const std::string& placementId, AdsAnswer answer);    // every later show
    static void QueueAnswer(const std::string& placementId, AdsAnswer answer);  // the next show only
    // Back to not initialised, default settings, no listeners, nothing showing.
    static void Reset();

    // Engine use: advance the provider to the current real time.
    static void Update();
};

} // namespace engine
