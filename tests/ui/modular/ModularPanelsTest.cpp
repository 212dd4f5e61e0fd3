/*
 * Builds modular panels from settings and checks the base, its blocks and the faults that are
 * reported. Most tests write their settings in code, hand them to a creator, run frames and then
 * search the scene for the result. One test builds the panel from the design data and looks at its
 * rendered picture. The loader counts live instances for all tests together, so the fixture resets
 * it on both sides of each test. The last two tests need no canvas: one covers the switches for
 * fitters and layout groups, the other the reader of the panel data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/ui/ReadableLayout.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/data/DataRegistry.h"
#include "engine/platform/AssetLoader.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "game/ui/modular/ModularPanelData.h"
#include "game/ui/modular/ModularPanelTemplates.h"
#include "game/ui/modular/UI_GenericPanel.h"
#include "game/ui/modular/UI_GenericPanelCreator.h"
#include "game/ui/modular/UI_PanelBlock.h"
#include "game/ui/modular/UI_Panel_Base.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

std::shared_ptr<ModularPanelBlockSO_Text> TextBlock(std::string text)
{
    auto b = std::make_shared<ModularPanelBlockSO_Text>();
    b->TextPrefab_AS = AssetReference(kModularTextBlockAsset);
    b->Text = std::move(text);
    return b;
}

// The asset can be replaced so that a test can name one that does not exist or one that holds
// another kind of block.
std::shared_ptr<ModularPanelBlockSO_Button> ButtonBlock(std::string name, std::string asset = kModularButtonBlockAsset)
{
    auto b = std::make_shared<ModularPanelBlockSO_Button>();
    b->ButtonPrefab_AS = AssetReference(std::move(asset));
    b->ButtonName = std::move(name);
    return b;
}

// Gives settings with four blocks in a fixed order: image, text, "Yes", "No". The tests find the
// blocks by these positions, so a change of order here breaks their indexes.
std::shared_ptr<ModularPanelSettingsSO> Settings(GenericPanelType type, bool showClose = true)
{
    auto s = std::make_shared<ModularPanelSettingsSO>();
    s->CurrentPanelType = type;
    s->basePanel_AS = AssetReference(kModularBasePanelAsset);
    s->HeaderName = "Header of " + GenericPanelTypeName(type);
    s->ShowCloseButton = showClose;
    // The value only has to be recognisable, as the built canvas is expected to carry it as its
    // sorting order.
    s->SortingId = 7;
    auto image = std::make_shared<ModularPanelBlockSO_Image>();
    image->ImagePrefab_AS = AssetReference(kModularImageBlockAsset);
    image->ImageSprite = Sprite::FromImage(std::make_shared<const Image>(4, 4, Color32(200, 40, 40, 255)), "red");
    // "One\\nTwo" holds a backslash and the letter n, not a line break; the text block is expected
    // to turn the pair into one.
    s->panelBlocks = {image, TextBlock("One\\nTwo"), ButtonBlock("Yes"), ButtonBlock("No")};
    return s;
}

class ModularPanelTest : public uitest::UiFixture {
protected:
    ModularPanelTest() : uitest::UiFixture(1080, 1920) {}
    void SetUp() override
    {
        // Starts the count of live instances at zero, which the tests that compare exact counts
        // depend on.
        AssetLoader::Reset();
        creator = GameObject::Create("Creator")->AddComponent<UI_GenericPanelCreator>();
        creator->AllPanelSettings.clear();  // only what each test gives
        creator->PanelParent = root;
    }
    void TearDown() override
    {
        ClearPanels();  // while the loader still knows the instances
        AssetLoader::Reset();
    }
    void ClearPanels()
    {
        for (auto* b : engine.FindObjectsOfType<UI_Panel_Base>(true)) GameObject::Destroy(b->gameObject());
        // Destroying takes effect at the end of a frame, so a caller may count instances or build
        // again only after these steps.
        Run(0.1);
    }
    // Rounds to whole steps of 0.05 seconds, so 2.0 gives 40 steps and 0.1 gives 2.
    void Run(double seconds) { engine.StepFrames(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }
    UI_Panel_Base* Base() const { return engine.FindObjectOfType<UI_Panel_Base>(true); }
    // The blocks under the content, in child order.
    std::vector<UI_PanelBlock*> Blocks() const
    {
        std::vector<UI_PanelBlock*> out;
        // Needs a panel in the scene, so the tests check Base() before they call this.
        RectTransform* content = Base()->Content.get();
        for (size_t i = 0; i < content->childCount(); ++i)
            out.push_back(content->GetChild(i)->gameObject()->GetComponent<UI_PanelBlock>());
        return out;
    }

    UI_GenericPanelCreator* creator = nullptr;
};

TEST_F(ModularPanelTest, OnlyTheXrayConfirmationIsBuiltAndAMissingTypeIsReported)
{
    struct Case {
        GenericPanelType test;
        bool builds;
        bool reported;
    };
    // StorePanel has settings but is passed over without a message, while LevelUp has none and is
    // reported. The creator thus tells a type it does not build from one it cannot find.
    for (const Case& c : {Case{GenericPanelType::StorePanel, false, false},
                          Case{GenericPanelType::PowerupsShouldEnableXray, true, false},
                          Case{GenericPanelType::LevelUp, false, true}}) {
        SCOPED_TRACE(GenericPanelTypeName(c.test));
        // Removes the panel of the case before, which would otherwise satisfy the search and add
        // to the instance count.
        ClearPanels();
        creator->AllPanelSettings = {Settings(GenericPanelType::StorePanel),
                                     Settings(GenericPanelType::PowerupsShouldEnableXray)};
        creator->TestPanel = c.test;
        LogCapture log;
        creator->BuildTestPanel();
        Run(2.0);
        EXPECT_EQ(Base() != nullptr, c.builds);
        EXPECT_EQ(log.Count("Panel does not exists"), c.reported ? 1u : 0u);
        // The five are the base and its four blocks: the image, the text and two buttons.
        EXPECT_EQ(AssetLoader::LiveInstanceCount(), c.builds ? 5 : 0);
    }
}

TEST_F(ModularPanelTest, BuiltPanelHasItsHeaderCloseButtonBlocksInOrderAndOpens)
{
    for (bool showClose : {true, false}) {
        SCOPED_TRACE(showClose ? "close shown" : "close hidden");
        ClearPanels();
        auto settings = Settings(GenericPanelType::PowerupsShouldEnableXray, showClose);
        RoutineHandle building = creator->StartRoutine(creator->CreatePanel(settings));
        Run(2.0);
        EXPECT_FALSE(building.IsRunning());
        UI_Panel_Base* base = Base();
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->transform()->parent(), root);
        // Compares the pointers, so the panel must hold the very settings it was built from and
        // not an equal copy.
        EXPECT_EQ(base->PanelSettings, settings);
        EXPECT_EQ(base->HeaderText->text(), "Header of PowerupsShouldEnableXray");
        EXPECT_EQ(base->CloseButton->gameObject()->activeSelf(), showClose);
        EXPECT_EQ(base->MainCanvas->sortingOrder, 7);
        // Full alpha and full scale together show that the opening animation has run to its end.
        EXPECT_FLOAT_EQ(base->panelAnim->myCanvasGroup->alpha, 1.0f);
        EXPECT_FLOAT_EQ(base->panelAnim->PanelRect->localScale().x, 1.0f);

        std::vector<UI_PanelBlock*> blocks = Blocks();
        ASSERT_EQ(blocks.size(), 4u);
        auto* image = dynamic_cast<UI_PanelBlock_Image*>(blocks[0]);
        auto* text = dynamic_cast<UI_PanelBlock_Text*>(blocks[1]);
        auto* yes = dynamic_cast<UI_PanelBlock_Button*>(blocks[2]);
        auto* no = dynamic_cast<UI_PanelBlock_Button*>(blocks[3]);
        // A cast gives null when the block is of another kind, so this one check guards all the
        // reads below.
        ASSERT_TRUE(image && text && yes && no);
        EXPECT_EQ(image->myImage->sprite->name, "red");
        EXPECT_EQ(text->myText->text(), "One\nTwo");
        EXPECT_TRUE(text->myText->enabled());
        EXPECT_EQ(yes->ButtonTextTMPro->text(), "Yes");
        EXPECT_EQ(no->ButtonTextTMPro->text(), "No");
        // Again the same object and not a copy: the first button belongs to the third entry of the
        // settings.
        EXPECT_EQ(yes->mySettings, settings->panelBlocks[2]);

        // Nothing closes it: not its close button, not time.
        base->CloseButton->Press();
        Run(2.0);
        EXPECT_NE(Base(), nullptr);
        EXPECT_TRUE(Base()->gameObject()->activeSelf());
    }
}

TEST_F(ModularPanelTest, TextBlockTurnsBackslashNIntoALineBreakAndKeepsRealOnes)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // In "\\\\n" the text is two backslashes and an n: the first backslash stays and the second
    // forms the break with the n. A lone backslash at the end has no n after it and is kept.
    for (const Case& c : {Case{"a\\nb", "a\nb"}, Case{"a\nb", "a\nb"}, Case{"\\n\\n", "\n\n"}, Case{"end\\", "end\\"},
                          Case{"\\\\n", "\\\n"}, Case{"no break", "no break"}})
        EXPECT_EQ(UI_PanelBlock_Text::WithLineBreaks(c.in), c.out) << c.in;
}

TEST_F(ModularPanelTest, ABlockThatDoesNotLoadIsLeftOutAndTheRestBuilds)
{
    auto settings = Settings(GenericPanelType::PowerupsShouldEnableXray);
    // The first block names an asset that does not exist, and the third loads well but holds a
    // text block where a button is wanted. Only the middle one may remain.
    settings->panelBlocks = {ButtonBlock("Lost", "panels/modular/Nowhere"), TextBlock("Kept"),
                             ButtonBlock("Wrong kind", kModularTextBlockAsset)};
    LogCapture log;
    creator->StartRoutine(creator->CreatePanel(settings));
    Run(2.0);
    ASSERT_NE(Base(), nullptr);
    std::vector<UI_PanelBlock*> blocks = Blocks();  // the wrong kind's instance went at the end of its frame
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(dynamic_cast<UI_PanelBlock_Text*>(blocks[0])->myText->text(), "Kept");
    EXPECT_TRUE(log.Contains("panels/modular/Nowhere"));
    EXPECT_TRUE(log.Contains("is not a button block"));
    EXPECT_FLOAT_EQ(Base()->panelAnim->PanelRect->localScale().x, 1.0f) << "the panel still opens";

    // A base that does not load builds nothing at all.
    ClearPanels();
    settings->basePanel_AS = AssetReference("panels/modular/NoBase");
    creator->StartRoutine(creator->CreatePanel(settings));
    Run(2.0);
    EXPECT_EQ(Base(), nullptr);
    // The count shows that no block was instantiated either and left behind without a base.
    EXPECT_EQ(AssetLoader::LiveInstanceCount(), 0);
}

TEST_F(ModularPanelTest, SettingsInstantiateOnlyTheBaseAndHandItOver)
{
    auto settings = Settings(GenericPanelType::PowerupsShouldEnableXray, false);
    UI_Panel_Base* handed = nullptr;
    // The callback writes to a local variable by reference, which works because it runs during the
    // frames below, while the variable is still alive.
    creator->StartRoutine(settings->Instantiate_AS(Ref<Transform>(root), [&handed](UI_Panel_Base* b) { handed = b; }));
    Run(0.5);
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed, Base());
    EXPECT_EQ(handed->HeaderText->text(), settings->HeaderName);
    EXPECT_FALSE(handed->CloseButton->gameObject()->activeSelf());
    // The blocks are the creator's work, so a base made from the settings alone has empty content.
    EXPECT_EQ(handed->Content->childCount(), 0u);
}

TEST_F(ModularPanelTest, ScreenshotOfTheDesignDataPanel)
{
    const auto& all = LoadModularPanelSettings();
    // The exact counts belong to the design data; adding a panel or a block there means changing
    // them here.
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(all[0]->panelBlocks.size(), 4u);
    auto* image = dynamic_cast<const ModularPanelBlockSO_Image*>(all[0]->panelBlocks[0].get());
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image->ImageSprite, nullptr) << "the design data's picture loads";

    // A second creator is needed because the fixture emptied the list of its own.
    GameObject* placed = GameObject::Create("PlacedCreator");
    auto* fromData = placed->AddComponent<UI_GenericPanelCreator>();  // settings from the data
    fromData->PanelParent = root;
    fromData->BuildTestPanel();
    Run(2.0);
    ASSERT_NE(Base(), nullptr);
    EXPECT_EQ(Blocks().size(), 4u);

    const Image frame = Render();
    // The picture is written below the working directory of the test run.
    HeadlessBackend shots((std::filesystem::current_path() / "modular_screenshots").string());
    EXPECT_TRUE(shots.WriteScreenshot(frame, "xray_modular_panel"));
    uitest::ExpectReadableLayout("xray_modular_panel");
    // Legible: dark ink of the header and text on the light body, white on the buttons.
    auto inkIn = [&frame](int x0, int y0, int x1, int y1, auto pred) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pred(frame.Get(x, y))) ++n;
        return n;
    };
    // Each channel must be below 80, so a strongly coloured pixel does not pass for dark ink.
    auto dark = [](Color32 c) { return c.r < 80 && c.g < 80 && c.b < 80; };
    RectTransform* header = Base()->HeaderText->rectTransform();
    const engine::Rect r = header->worldRect();
    // World y grows upwards while image rows count from the top. In a frame 1920 high, a header
    // whose upper edge is at 1700 starts in row 220.
    const int top = frame.height() - static_cast<int>(r.yMax());
    EXPECT_GT(inkIn(static_cast<int>(r.x), top, static_cast<int>(r.xMax()), top + static_cast<int>(r.height), dark), 50);
}

TEST(GenericPanelLayouts, EachOperationSetsFittersAndLayoutGroupsBelowTheObject)
{
    // Game objects need a running engine, which the fixture would otherwise provide.
    Engine engine;
    struct Case {
        void (UI_GenericPanel::*op)();
        bool fitters, groups;
    };
    // Each row gives the state that must hold afterwards. TurnOnAllFitters is expected to leave
    // the fitters off and the layout groups on.
    for (const Case& c : {Case{&UI_GenericPanel::TurnOfAllFittersAndLayouts, false, false},
                          Case{&UI_GenericPanel::TurnOnAllFitters, false, true},
                          Case{&UI_GenericPanel::TurnOnAllFittersAndLayouts, true, true}}) {
        GameObject* top = GameObject::CreateWith<RectTransform>("Panel");
        auto* panel = top->AddComponent<UI_GenericPanel>();
        auto* ownGroup = top->AddComponent<VerticalLayoutGroup>();
        GameObject* child = GameObject::CreateWith<RectTransform>("Child", top->transform());
        auto* childFitter = child->AddComponent<ContentSizeFitter>();
        GameObject* hidden = GameObject::CreateWith<RectTransform>("Hidden", child->transform());
        // The inactive object sits in the middle of the chain, so the components on it and below
        // it are reached only if the search passes through inactive objects.
        hidden->SetActive(false);
        auto* hiddenGroup = hidden->AddComponent<GridLayoutGroup>();
        GameObject* deep = GameObject::CreateWith<RectTransform>("Deep", hidden->transform());
        auto* deepFitter = deep->AddComponent<ContentSizeFitter>();
        auto* deepGroup = deep->AddComponent<HorizontalLayoutGroup>();
        // Start from the opposite of what the operation sets.
        for (Component* comp : std::vector<Component*>{childFitter, deepFitter}) comp->SetEnabled(!c.fitters);
        for (Component* comp : std::vector<Component*>{hiddenGroup, deepGroup}) comp->SetEnabled(!c.groups);
        ownGroup->SetEnabled(!c.groups);

        (panel->*c.op)();
        EXPECT_EQ(childFitter->enabled(), c.fitters);
        EXPECT_EQ(deepFitter->enabled(), c.fitters);
        EXPECT_EQ(hiddenGroup->enabled(), c.groups) << "inactive children are visited too";
        EXPECT_EQ(deepGroup->enabled(), c.groups);
        // The group on the panel itself still has the opposite value it was given above, so only
        // the objects below it were changed.
        EXPECT_EQ(ownGroup->enabled(), !c.groups) << "the object itself is left alone";
        GameObject::Destroy(top);
        engine.Step(0.05);
    }
}

TEST(ModularPanelData, FaultsAreReportedWithTheirFieldAndUnknownBlocksLeftOut)
{
    // The faults are intended, so their messages are kept out of the test output. The setting is
    // global and is put back at the end.
    Log::SetQuiet(true);
    DataRegistry reg;
    using Record = std::shared_ptr<const ModularPanelSettingsSO>;
    // The record has two faults, an unknown panel type and a block of an unknown kind, next to one
    // valid text block.
    reg.LoadText<Record>("panels/Bad.json", R"([
      {"id": "A", "CurrentPanelType": "NoSuchPanel", "basePanel_AS": "b", "HeaderName": "H", "ShowCloseButton": true,
       "panelBlocks": [{"Kind": "Video", "VideoPrefab_AS": "v"}, {"Kind": "Text", "TextPrefab_AS": "t", "Text": "x"}]}
    ])",
                     ReadModularPanelSettings);
    EXPECT_FALSE(reg.Finish());
    const std::string report = reg.ErrorReport();
    EXPECT_NE(report.find("CurrentPanelType"), std::string::npos) << report;
    // The path gives the position in the source list, where the faulty block comes first.
    EXPECT_NE(report.find("panelBlocks[0].Kind"), std::string::npos) << report;
    const Record* a = reg.Find<Record>("A");
    // A record with faults is still stored, so it can be found even though Finish returned false.
    ASSERT_NE(a, nullptr);
    // The unknown block is dropped and not kept as an empty entry, so the text block moves from
    // index 1 to index 0.
    ASSERT_EQ((*a)->panelBlocks.size(), 1u);
    EXPECT_NE(dynamic_cast<const ModularPanelBlockSO_Text*>((*a)->panelBlocks[0].get()), nullptr);
    Log::SetQuiet(false);
}

} // namespace
