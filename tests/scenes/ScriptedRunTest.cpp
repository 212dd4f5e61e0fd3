// The program as a player gets it: the game's own set-up and script hooks under the
// app runner, headless, a new player typing a name, his first garage visit where he
// skips each unit's look, reads the offer, finds for a moment he cannot pay, bids
// whenever he is outbid, and the way back to the city frame by frame.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/AppRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/auction/BiddingManager.h"
#include "game/bidding/UI_BidOfferShower.h"
#include "game/garage/UI_BiddingPanel.h"
#include "game/core/records/PlayerSavedData.h"
#include "game/core/SaveLoadManager.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Image.h"
#include "game/core/SaveLoadController.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/records/PlayerSavedData.h"
#include "game/scenes/GameSetup.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLeavingShots = 240;  // every second frame after the result's OK: 8 s

std::string Script()
{
    std::string s =
        "wait-frames 20\n"
        "tap-object StartButton\n"
        "wait-seconds 2\n"
        "tap-object NameInput\n"
        "type Zoë Nová\n"
        "tap-object PortraitButton\n"
        "wait-frames 10\n"
        "tap-object Confirm\n"
        "wait-seconds 4\n"
        "tap-object Facility_1\n"
        "wait-seconds 8\n"
        "tap-object Start\n"
        "wait-object 30 Skip\n"  // the first unit's Skip must be there to tap, not under the unit badge
        "tap-object Skip\n"
        "wait-object 30 OfferProbe\n"  // the test's own looks at the bidding screen, below
        "wait-object 5 BrokeProbe\n"
        "repeat 900 until CollectingItemsPanel\n"
        "  tap-object-if Skip\n"
        "  tap-object-if Bid\n"
        "  wait-seconds 1\n"
        "end\n"
        "repeat 900 until OkButton\n"  // every item of the units won is collected
        "  tap-object-if StorageObjectParent\n"
        "  tap-object-if UnboxingIcon\n"
        "  tap-object-if ValueOkButton\n"
        "  tap-object-if ExitButtonParent\n"  // the lucky spin, left at its offer
        "  wait-seconds 0.5\n"
        "end\n"
        "repeat 15\n"  // a winner's free spin, then its offer left; a level gained opens its panel
        "  tap-object-if SpinButton\n"
        "  tap-object-if ExitButtonParent\n"
        "  tap-object-if CloseButton\n"
        "  wait-seconds 1\n"
        "end\n"
        "wait-object 60 OkButton\n"
        "wait-seconds 2\n"
        "tap-object OkButton\n"
        "wait-object 30 ProgressButton\n"  // the findings, sold for their worth
        "wait-seconds 1\n"
        "tap-object ProgressButton\n";
    for (int i = 0; i < kLeavingShots; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "leaving_%03d", i);
        s += "screenshot " + std::string(name) + "\nwait-frames 1\n";
    }
    return s + "quit\n";
}

// What the bidding screen showed while the test looked at it.
struct BiddingLook {
    bool open = false;
    std::string offer, bidPrice, expectedOffer, expectedBidPrice;
    bool canPayWithMoney = false, canPayBroke = true;
    bool greyWhenBroke = false;
    int brokeStep = 0;
    int money = 0;
};

std::string Dollars(int amount)
{
    std::string text(1, '$');
    text += std::to_string(amount);
    return text;
}

// "OfferProbe" is there once the bidding is open and the Bid button can be tapped: it notes
// the offer shown and the price on the Bid button. "BrokeProbe" takes the player's money
// for a frame and notes the Bid button's look in the drawn frame; then gives it back.
bool Probe(const std::string& name, BiddingLook& look)
{
    auto* shower = engine::FindObjectOfType<UI_BidOfferShower>();
    BiddingManager* auction = shower ? shower->biddingManager.get() : nullptr;
    PlayerSavedData* player = SaveLoadManager::LivePlayerData();
    if (!auction || !auction->BiddingOpen() || !player) return false;
    if (name == "OfferProbe") {
        auto* bid = engine::FindObjectOfType<UI_BiddingPanel>();
        if (!bid || !bid->Bid || !engine::EventSystem::Get().CanTap(bid->Bid->gameObject())) return false;
        look.open = true;
        look.offer = shower->OfferText ? shower->OfferText->text() : "";
        look.bidPrice = shower->BidPriceText ? shower->BidPriceText->text() : "";
        look.expectedOffer = Dollars(auction->currentOffer);
        look.expectedBidPrice = Dollars(BiddingManager::CalculateNewOffer(auction->currentOffer));
        look.canPayWithMoney = shower->PlayerCanPay();
        return true;
    }
    if (look.brokeStep++ == 0) {
        look.money = player->MoneyCount;
        player->MoneyCount = 0;
        return false;
    }
    look.canPayBroke = shower->PlayerCanPay();
    engine::Vector2 centre;
    auto* bid = engine::FindObjectOfType<UI_BiddingPanel>();
    if (bid && bid->Bid && engine::EventSystem::CentreOnScreen(bid->Bid->gameObject(), &centre)) {
        const engine::Image& frame = engine::Screen::frame();
        // A little off the centre, beside the caption: the button's face.
        const engine::Color32 c = frame.Get(static_cast<int>(centre.x) - 40, frame.height() - 1 - static_cast<int>(centre.y));
        look.greyWhenBroke = std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12;
    }
    player->MoneyCount = look.money;
    return true;
}

double Mean(const engine::Image& a)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const engine::Color32 c = a.Get(x, y);
            sum += c.r + c.g + c.b;
        }
    return sum / (3.0 * a.width() * a.height());
}

bool Same(const engine::Image& a, const engine::Image& b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.Get(x, y) == b.Get(x, y))) return false;
    return true;
}

// Pixels of `frame` that are not `rest` dimmed evenly, as a fade over it gives.
int NotADimmingOf(const engine::Image& frame, const engine::Image& rest)
{
    const double k = Mean(frame) / std::max(Mean(rest), 1.0);
    int off = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const engine::Color32 f = frame.Get(x, y), r = rest.Get(x, y);
            const double d = std::max({std::fabs(f.r - k * r.r), std::fabs(f.g - k * r.g), std::fabs(f.b - k * r.b)});
            off += d > 16;
        }
    return off;
}

class ScriptedRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = fs::temp_directory_path() / ("scripted-run-" + std::to_string(::getpid()));
        shots = fs::path(STORAGE_BINARY_DIR) / "test-output" / "scripted-run";
        fs::remove_all(data);
        fs::remove_all(shots);
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(data); }
    fs::path data, shots;
};

} // namespace

TEST_F(ScriptedRunTest, NewPlayerTypesHisNameReadsTheOfferAndGoesBackToTheCityUnderAPlainFade)
{
    const fs::path script = data / "run.txt";
    std::ofstream(script) << Script();
    engine::AppOptions options;
    options.headless = true;
    options.seed = 10;
    options.scriptPath = script.string();
    options.screenshotDir = shots.string();
    options.dataDir = (data / "store").string();
    SetGameRunHooks(options);
    BiddingLook look;
    const auto isThere = options.findObject;
    options.findObject = [&look, isThere](const std::string& name) {
        return name == "OfferProbe" || name == "BrokeProbe" ? Probe(name, look) : isThere(name);
    };
    // Every step reached what it named: the Skip button among them.
    ASSERT_EQ(engine::AppRunner::Run(options, SetUpGameForRun), 0);

    // The bidding screen shows the offer standing and what the next bid costs; without the
    // money for it the Bid button looks switched off.
    EXPECT_TRUE(look.open);
    EXPECT_EQ(look.offer, look.expectedOffer);
    EXPECT_EQ(look.bidPrice, look.expectedBidPrice);
    EXPECT_TRUE(look.canPayWithMoney);
    EXPECT_FALSE(look.canPayBroke);
    EXPECT_TRUE(look.greyWhenBroke);

    // The name typed in the player panel is the one saved.
    engine::PreferenceStore store = engine::PreferenceStore::Open(options.dataDir);
    std::string error;
    auto player = SaveLoadController::LoadBinaryFromString<PlayerSavedData>(store.GetString("PlayerData"), &error);
    ASSERT_TRUE(player) << error;
    EXPECT_EQ(player->PlayerName, "Zoë Nová");

    // After the OK the garage comes to rest, then only darkens until the screen is black:
    // nothing of the garage's insides may show up over it on the way out.
    std::vector<engine::Image> frames;
    for (int i = 0; i < kLeavingShots; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "leaving_%03d.png", i);
        auto image = engine::Image::ReadPng((shots / name).string());
        ASSERT_TRUE(image) << name;
        frames.push_back(std::move(*image));
    }
    // The fade is what runs from the last still frame to the first black one.
    size_t black = 0;
    while (black < frames.size() && Mean(frames[black]) >= 2.0) ++black;
    ASSERT_LT(black, frames.size()) << "the fade to the city never covered the screen";
    size_t rest = black;
    while (rest > 0 && !Same(frames[rest - 1], frames[rest])) --rest;
    ASSERT_GT(rest, 0u) << "the garage never came to rest after the result";
    for (size_t i = rest + 1; i < black; ++i)
        EXPECT_LT(NotADimmingOf(frames[i], frames[rest]), frames[i].width() * frames[i].height() / 200)
            << "leaving_" << i << " is not the resting garage faded";
}
