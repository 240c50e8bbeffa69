/*
 * Tests sequences, the coroutines a component starts by name and the scene tree resumes as frames
 * run. Runner's coroutines write to its log at each stage, so a test starts one, runs a number of
 * frames and compares the log. Time moves only through RunFrame, in steps of 1/60 s, which makes
 * the frame on which a wait ends exact. The tests also cover the ways a sequence can end early:
 * stopped by name, by itself, or by its element being switched off or destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Time.h"

using namespace zb;

namespace {

constexpr double frame = 1.0 / 60.0;

struct Runner : Component {
    std::vector<std::string> log;
    int64_t lastFrame = -1;

    Sequence Timed(double seconds) {
        log.push_back("begin");
        co_await Wait(seconds);
        log.push_back("end");
        // Noted after the wait, so a test can tell on which frame the sequence was resumed.
        lastFrame = Time::frameCount;
    }
    Sequence Frames() {
        co_await NextFrame();
        log.push_back("next@" + std::to_string(Time::frameCount));
        co_await EndOfFrame();
        log.push_back("eof@" + std::to_string(Time::frameCount));
    }
    Sequence Inner() {
        log.push_back("inner");
        co_await Wait(0.1);
        log.push_back("inner done");
    }
    Sequence Outer() {
        co_await Inner();
        log.push_back("outer done");
    }
    Sequence StopsItself() {
        log.push_back("a");
        // The name must match the one given to StartSequence. The sequence is then not resumed
        // from the wait below, so "never" is not logged.
        StopSequence("self");
        co_await NextFrame();
        log.push_back("never");
    }
};

class Sequences : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock and frame count are static and carry over between tests; the expected frame
        // numbers rely on starting anew.
        Time::Reset();
        runner = tree.Root().CreateChild("E")->AddComponent<Runner>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) tree.RunFrame(frame);
    }
    SceneTree tree;
    Runner* runner = nullptr;
};

} // namespace

TEST_F(Sequences, RunsToFirstWaitAtOnceAndEndsAfterTheTime) {
    runner->StartSequence("t", runner->Timed(1.5));
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"}));
    // 89 frames make about 1.483 s, just short of 1.5 s, so the wait ends on the 90th.
    Frames(89);
    EXPECT_TRUE(runner->IsSequenceRunning("t"));
    Frames(1);
    EXPECT_EQ(runner->log.back(), "end") << "90 frames of 1/60 s end a 1.5 s wait";
    EXPECT_FALSE(runner->IsSequenceRunning("t"));
}

TEST_F(Sequences, AWaitShorterThanAFrameLastsOneFrame) {
    // A frame lasts about 0.0167 s, so all three waits are shorter, and even a wait of zero does
    // not resume within StartSequence.
    for (double s : {0.0, 0.001, 0.01}) {
        runner->log.clear();
        int64_t startFrame = Time::frameCount;
        runner->StartSequence("t", runner->Timed(s));
        Frames(1);
        EXPECT_EQ(runner->log.back(), "end") << s;
        EXPECT_EQ(runner->lastFrame, startFrame + 1) << s;
    }
}

TEST_F(Sequences, NextFrameAndEndOfFrame) {
    Frames(1);  // frame 1
    runner->StartSequence("f", runner->Frames());
    Frames(1);  // frame 2: resumes after Update, then at the end of the same frame
    EXPECT_EQ(runner->log, (std::vector<std::string>{"next@2", "eof@2"}));
}

TEST_F(Sequences, StopByNameAndRestart) {
    runner->StartSequence("t", runner->Timed(0.5));
    runner->StopSequence("t");
    // A full second is twice the stopped wait, so an "end" would have shown up by now.
    Frames(60);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"}));
    runner->StartSequence("t", runner->Timed(0.5));
    Frames(30);
    EXPECT_EQ(runner->log.back(), "end");
}

TEST_F(Sequences, AllEndWhenTheElementBecomesInactive) {
    runner->StartSequence("a", runner->Timed(0.5));
    runner->StartSequence("b", runner->Timed(0.5));
    // Switching the element off ends both sequences at once, before any frame runs.
    tree.Root().Find("E")->SetActive(false);
    EXPECT_EQ(tree.Sequences().RunningCount(), 0u);
    tree.Root().Find("E")->SetActive(true);
    Frames(60);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin", "begin"})) << "ended sequences do not come back";
}

TEST_F(Sequences, StartingOnAnInactiveElementDoesNothingAndLogs) {
    tree.Root().Find("E")->SetActive(false);
    Log::TakeLines();
    // The coroutine object is created here, but its body does not run before it is started, so not
    // even "begin" is logged.
    runner->StartSequence("t", runner->Timed(0.1));
    EXPECT_TRUE(runner->log.empty());
    auto lines = Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'t'"), std::string::npos);
}

TEST_F(Sequences, AwaitingAnotherSequenceRunsItToItsEnd) {
    runner->StartSequence("o", runner->Outer());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"inner"}));
    // Six frames make 0.1 s: the inner wait ends, and the outer sequence goes on in the same
    // frame.
    Frames(6);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"inner", "inner done", "outer done"}));
    runner->log.clear();
    runner->StartSequence("o", runner->Outer());
    runner->StopSequence("o");  // stopping the outer one ends the inner one too
    Frames(10);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"inner"}));
}

TEST_F(Sequences, ASequenceMayStopItself) {
    runner->StartSequence("self", runner->StopsItself());
    Frames(3);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(tree.Sequences().RunningCount(), 0u);
}

TEST_F(Sequences, DestroyedOwnerEndsItsSequences) {
    runner->StartSequence("t", runner->Timed(0.2));
    tree.Root().Find("E")->Destroy();
    // 20 frames are about 0.33 s, well past the 0.2 s wait of the destroyed owner.
    Frames(20);
    EXPECT_EQ(tree.Sequences().RunningCount(), 0u);
}
