// The game's executable run as a player runs it from the command line: its output, its exit
// status and what it leaves in the data folder.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

fs::path GameBinary() {
    auto exe = fs::read_symlink("/proc/self/exe");
    return exe.parent_path().parent_path() / "vellmor";
}

fs::path SourceContent() { return fs::path(VELLMOR_CONTENT_DIR); }

// A game process with its standard output on a pipe (its log on stderr is dropped).
class Game {
public:
    explicit Game(std::vector<std::string> args) {
        args.insert(args.begin(), GameBinary().string());
        test::Spawn(args, _pid, _out, true);
    }
    ~Game() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            Wait();
        }
        if (_out) std::fclose(_out);
    }
    // The next line of output; false once the game has closed it.
    bool Line(std::string& line) {
        char buf[1024];
        if (!std::fgets(buf, sizeof buf, _out)) return false;
        line = buf;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        _lines.push_back(line);
        return true;
    }
    // Reads to the end and gives the exit status.
    int Finish() {
        std::string line;
        while (Line(line)) {
        }
        return Wait();
    }
    void KillHard() {
        ::kill(_pid, SIGKILL);
        Wait();
    }
    bool Said(const std::string& text) const {
        for (const auto& l : _lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::string Output() const {
        std::string all;
        for (const auto& l : _lines) all += l + "\n";
        return all;
    }

private:
    int Wait() {
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_t _pid = -1;
    FILE* _out = nullptr;
    std::vector<std::string> _lines;
};

class GameRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vellmor-app-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Script(const std::string& text) {
        const fs::path p = dir / "script.txt";
        std::ofstream(p) << text;
        return p.string();
    }
    fs::path dir;
};

// A crash after a drive loses neither the setting changed in it nor the coins earned.
TEST_F(GameRun, SettingsAndCoinsSurviveAKill) {
    Game game({"--headless", "--data-dir", (dir / "data").string(), "--scenario", Script(R"(
press Settings
press AudioButton
press CloseButton
press Train 0
press Start
wait 2
hold Throttle
until speed >= 80 within 120s
release Throttle
until station within 900s
until brake-point within 900s
hold Brake
until stopped within 300s
release Brake
press Doors
wait 1s
expect coins >= 1
wait 1s
log READY
wait 86000s
)")});
    std::string line;
    bool ready = false;
    while (!ready && game.Line(line)) ready = line == "[scenario] READY";
    ASSERT_TRUE(ready) << game.Output();
    game.KillHard();

    engine::RuntimeOptions options;
    options.dataDir = dir / "data";
    engine::Runtime restarted(options);
    EXPECT_EQ(restarted.store().GetInt("audioEnabled", 0), 1);
    EXPECT_GE(restarted.store().GetInt("coins", 0), 1);
}

// The commands the README gives, as written.
TEST_F(GameRun, TheReadmeCommandsPlayTheirScenes) {
    const std::string subwayScript = (SourceContent() / "scenarios" / "subway.txt").string();
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> said;
    } runs[] = {
        {"the subway by name, with its own script", {"--scene", "Subway"}, {"subway speed"}},
        {"the subway's script, which names its scene", {"--scenario", subwayScript}, {"subway speed"}},
        // Its opening set stands for a player who has driven far enough before the scene starts.
        {"the train editor's script", {"--scenario", (SourceContent() / "scenarios" / "train_editor.txt").string()},
         {"The door panel is open."}},
        {"a scene without a script plays the free drive's", {"--scene", "Shop"},
         {"has no packaged script", "The drive has started from the depot."}},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.what);
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / r.what).string()};
        args.insert(args.end(), r.args.begin(), r.args.end());
        Game game(args);
        EXPECT_EQ(game.Finish(), 0) << game.Output();
        for (const auto& s : r.said) EXPECT_TRUE(game.Said(s)) << s << "\n" << game.Output();
        EXPECT_TRUE(game.Said("[scenario] finished")) << game.Output();
    }
}

// The packaged drive ends with the route's reward on a line of its own.
TEST_F(GameRun, TheHeadlessDrivePrintsTheRouteReward) {
    Game game({"--headless", "--data-dir", (dir / "data").string()});
    EXPECT_EQ(game.Finish(), 0) << game.Output();
    EXPECT_TRUE(game.Said("[scenario] route reward 150 coins")) << game.Output();
}

}  // namespace
