#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/animation/AnimationListPlayer.h"
#include "game/animation/AnimationPlayer.h"

using namespace engine;

namespace {

class AnimationListPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.Step(0.25);
        root = GameObject::Create("List");
        root->SetActive(false);
        for (int i = 0; i < 2; ++i) {
            GameObject* child = GameObject::Create("Member", root->transform());
            AnimationPlayer* p = child->AddComponent<AnimationPlayer>();
            p->ThisGo = child;
            p->ToValue = {1, 0, 0};
            p->InTime = 0.5f;
            p->ease = Ease::Out;
            moved.push_back(child);
            members.push_back(p);
        }
        list = root->AddComponent<AnimationListPlayer>();
        list->AnimationsList = {members[0], members[1]};
        list->WaitInBetween = 5;  // editor notes: members still follow at once
        list->playbackType = ListPlaybackType::RunAtOnce;
    }
    // Frame in which each member first left its start.
    std::vector<int64_t> StartFrames(int frames)
    {
        std::vector<int64_t> started(2, -1);
        for (int f = 0; f < frames; ++f) {
            for (size_t i = 0; i < 2; ++i)
                if (started[i] < 0 && moved[i]->transform()->localPosition().x > 0) started[i] = Time::frameCount();
            engine.Step(0.25);
        }
        return started;
    }
    Engine engine;
    GameObject* root = nullptr;
    std::vector<GameObject*> moved;
    std::vector<AnimationPlayer*> members;
    AnimationListPlayer* list = nullptr;
};

} // namespace

TEST_F(AnimationListPlayerTest, AutoPlayRunsMembersOneAfterAnotherWithoutWaiting)
{
    list->AutoPlayOnEnable = true;
    root->SetActive(true);
    const std::vector<int64_t> started = StartFrames(20);
    // A member writes at t = 0, 0.25, 0.5, its final value, ends a frame later,
    // and the list starts the next on the frame after that.
    EXPECT_EQ(started[1] - started[0], 5);
    EXPECT_EQ(moved[1]->transform()->localPosition().x, 1.0f);
}

TEST_F(AnimationListPlayerTest, TestSwitchPlaysOnceAndClearsItself)
{
    root->SetActive(true);
    engine.Step(0.25);
    EXPECT_EQ(moved[0]->transform()->localPosition().x, 0.0f);
    list->test = true;
    engine.Step(0.25);  // starts the list: the first member writes its start
    EXPECT_FALSE(list->test);
    engine.Step(0.25);
    EXPECT_GT(moved[0]->transform()->localPosition().x, 0.0f);
}

TEST_F(AnimationListPlayerTest, ResetOnEnableResetsEveryMember)
{
    list->AutoPlayOnEnable = true;
    root->SetActive(true);
    StartFrames(20);
    root->SetActive(false);
    list->ResetOnEnable = true;
    list->AutoPlayOnEnable = false;
    root->SetActive(true);
    // The members' animations run from where they were built: 0.
    EXPECT_EQ(moved[0]->transform()->localPosition().x, 0.0f);
    EXPECT_EQ(moved[1]->transform()->localPosition().x, 0.0f);
}
