// A run tells its RunProgress how far each pass has read, and a RunProgress can stop the run:
// a stopped run keeps the previous working copy and leaves nothing beside it.
#include "runner/files/run_progress.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runner/run/runner.h"
#include "tests/support/recording_surface.h"
#include "tests/support/scratch_dir.h"

namespace zelva {
namespace {

using test::RecordingSurface;
using test::ScratchDir;

struct Report {
    RunPass pass;
    std::uint64_t done;
    std::uint64_t size;
};

class RecordingProgress : public RunProgress {
public:
    // Stops the run at the report numbered `stopAt` (never when it is negative).
    explicit RecordingProgress(int stopAt = -1) : stopAt_(stopAt) {}

    void advanced(RunPass pass, std::uint64_t done, std::uint64_t size) override {
        reports.push_back({pass, done, size});
        if (static_cast<int>(reports.size()) - 1 == stopAt_) throw RunCancelled();
    }

    std::vector<Report> reports;

private:
    int stopAt_;
};

// A script of a megabyte that draws one line at its start and then only passes bytes over.
std::string longScript() { return "x n(1) d(10) n(0)" + std::string(1 << 20, 'x'); }

TEST(RunProgressTest, FollowsBothPassesToTheEndOfTheirFiles) {
    ScratchDir dir;
    const std::string script = dir.write("script.txt", longScript());
    Runner runner;
    RecordingSurface surface;
    RecordingProgress progress;
    runner.run(script, surface, &progress);

    ASSERT_GE(progress.reports.size(), 2u);
    EXPECT_EQ(progress.reports.front().pass, RunPass::Cleaning);
    EXPECT_EQ(progress.reports.back().pass, RunPass::Interpreting);
    std::uint64_t lastDone = 0;
    RunPass lastPass = RunPass::Cleaning;
    for (const Report& report : progress.reports) {
        if (report.pass != lastPass) lastDone = 0;
        EXPECT_GT(report.done, lastDone) << "each report is further on";
        EXPECT_LE(report.done, report.size);
        lastDone = report.done;
        lastPass = report.pass;
    }
    EXPECT_EQ(progress.reports.front().size, longScript().size());
    EXPECT_EQ(progress.reports.back().done, progress.reports.back().size) << "to the end";
}

TEST(RunProgressTest, AStoppedRunKeepsThePreviousWorkingCopyAndLeavesNothingBeside) {
    ScratchDir dir;
    dir.write(kWorkingCopyName, "previous");
    const std::string script = dir.write("script.txt", longScript());
    Runner runner;
    RecordingSurface surface;
    RecordingProgress progress(1);  // while the script is being cleaned
    EXPECT_THROW(runner.run(script, surface, &progress), RunCancelled);

    EXPECT_EQ(dir.read(kWorkingCopyName), "previous");
    EXPECT_EQ(dir.listing(), std::string("script.txt ") + kWorkingCopyName);
    EXPECT_TRUE(surface.calls().empty());

    // Nothing is left locked: the next run goes through.
    runner.run(script, surface);
    EXPECT_EQ(surface.joined(), "setPenWidth 1; moveTo 400 400; lineTo 400 390");
}

}  // namespace
}  // namespace zelva
