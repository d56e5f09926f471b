/*
 * Starts the game from the command line, either for a player at a window or driven by a script,
 * with or without a window. main reads the flags, boots the content into a Runtime and then prints
 * the catalogue, hands control to a DesktopSession, or lets a ScenarioPlayer play a script. A
 * window that cannot be opened turns the run into a headless scripted one. The boot comes before
 * any scene is looked up, and an open session is ended before the Runtime quits. Status 2 reports
 * unusable arguments or scripts, status 1 a failed boot or a scenario that stopped early.
 */
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "content/ContentBoot.h"
#include "content/scenario/ScenarioPlayer.h"
#include "content/scenes/free_drive/FreeDriveScene.h"
#include "content/scenes/menu/MenuScene.h"
#include "content/scenes/subway/SubwayScene.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DesktopSession.h"
#include "engine/storage/Files.h"
#include "game/data/Catalogue.h"

namespace {

void Usage() {
    std::puts(
        "usage: vellmor [--headless] [--size WxH] [--fullscreen] [--scene NAME] [--scenario FILE] [--catalogue]\n"
        "               [--data-dir DIR] [--content-dir DIR]\n"
        "  (no option)     open the window at the menu and play with the mouse\n"
        "  --headless      run without a window: play the free drive with a scenario\n"
        "  --size WxH      the window's size (default 1280x720)\n"
        "  --fullscreen    fill the screen\n"
        "  --scene         the scene to start in: Menu, FreeDrive, Shop, Account, Subway, or MPscene (the\n"
        "                  room scene, which needs a room: play it from the lobby or with a room script)\n"
        "                  (default: Menu in the window; with a script the scene its first line names, else\n"
        "                  FreeDrive)\n"
        "  --scenario      the scripted player; in the window it plays there. Without one a run with no\n"
        "                  window plays the scene's packaged script (FreeDrive: content/scenarios/\n"
        "                  first_route.txt, Subway: subway.txt), the free drive's for any other scene\n"
        "  --catalogue     print the catalogue of trains, routes and lighting presets and stop\n"
        "  --data-dir      persistent data folder (default: $XDG_DATA_HOME/vellmor)\n"
        "  --content-dir   packaged content folder (default: the source tree's content/)");
}

// Writes to o only when the whole text is accepted, so a refused size leaves the window options as
// they were.
bool ParseSize(const std::string& text, engine::WindowOptions& o) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    // Exactly three conversions must succeed. The fourth is there to catch trailing text:
    // "1280x720" yields 3, "1280x720p" yields 4 and "1280x" yields 2.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    if (w < 160 || h < 120 || w > 16384 || h > 16384) return false;
    o.width = w;
    o.height = h;
    return true;
}

// Named once because both OwnScript and the fallback in main use it.
constexpr const char* kDriveScript = "first_route.txt";

// The packaged script each scene is played with when no other is given.
const char* OwnScript(const std::string& scene) {
    if (scene == content::kFreeDriveScene) return kDriveScript;
    if (scene == content::kSubwayScene) return "subway.txt";
    // Null tells main that the scene has no script of its own, and main then falls back to the
    // free drive.
    return nullptr;
}

const char* TypeName(SO::TrainType t) { return t == SO::TrainType::Freight ? "freight" : "passenger"; }

// Dereferences the trains, the routes, the airport route and the light presets without testing
// them, so it may run only on a catalogue that has been loaded.
void PrintCatalogue(const SO::Catalogue& c) {
    std::printf("Trains (display scale %.1f, roll-out %.2f):\n", c.trains.DisplaySpeedScale,
                c.trains.RollOutCoefficient);
    for (size_t i = 0; i < c.trains.AllTrains.size(); ++i) {
        const SO::TrainData& t = *c.trains.AllTrains[i];
        // The number in the first column is the position that AeroTrainIndex refers to. The
        // airport mark is tested first, so a train that also has a negative MinKm is shown as the
        // airport express and not as an advert train.
        std::printf("  %2zu %-20s %-9s %3d km/h %6.0f kW %5.0f kN  from %4d km%s\n", i, t.name.c_str(),
                    TypeName(t.Type), t.MaxSpeed, t.EnginePowerKw, t.MaxBrakingForceKn, t.MinKm,
                    static_cast<int>(i) == c.trains.AeroTrainIndex ? "  (airport express)"
                    : t.MinKm < 0                                  ? "  (advert)"
                                                                   : "");
    }
    std::printf("Editor locomotives: %zu, cars: %zu, extra cars: %zu\n", c.trains.RedactorLocomotives.size(),
                c.trains.RedactorCars.size(), c.trains.AdditionalCars.size());
    auto printRoute = [](const SO::RouteData& r, const char* tag) {
        std::printf("  %s%s, reward %d:", r.RouteName.c_str(), tag, r.Reward);
        // The arrow goes before every point but the first: A, B and C print as " A -> B -> C".
        for (size_t i = 0; i < r.RoutePoints.size(); ++i) std::printf("%s %s", i ? " ->" : "", r.RoutePoints[i].c_str());
        std::printf("\n");
    };
    std::printf("Routes:\n");
    for (const auto* r : c.routes.Routes) printRoute(*r, "");
    printRoute(*c.routes.AirportRoute, " (airport)");
    std::printf("Lighting presets:");
    for (const auto* l : c.lighting.SceneLightData) std::printf(" %s", l->ModeName.c_str());
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    // The scenario's lines must reach a log file as they happen, also when the run is killed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    engine::RuntimeOptions options;
    std::string scenario;
    std::string scene;
    bool catalogueOnly = false;
    bool headless = false;
    engine::WindowOptions window;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") {
            headless = true;
        } else if (a == "--fullscreen") {
            window.fullscreen = true;
        } else if (a == "--size" && i + 1 < argc) {
            if (!ParseSize(argv[++i], window)) {
                std::fprintf(stderr, "vellmor: --size needs WIDTHxHEIGHT, such as 1280x720\n");
                return 2;
            }
        } else if (a == "--catalogue") {
            catalogueOnly = true;
        } else if (a == "--scene" && i + 1 < argc) {
            scene = argv[++i];
        } else if (a == "--scenario" && i + 1 < argc) {
            scenario = argv[++i];
        } else if (a == "--data-dir" && i + 1 < argc) {
            options.dataDir = argv[++i];
        } else if (a == "--content-dir" && i + 1 < argc) {
            options.contentDir = argv[++i];
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            // An option that needs a value but stands last on the line also ends here, as its
            // branch asks for a following argument.
            std::fprintf(stderr, "vellmor: unknown argument '%s'\n", a.c_str());
            Usage();
            return 2;
        }
    }
    // Built only now because it takes the data and content folders from the flags.
    engine::Runtime rt(options);
    if (!content::Boot(rt)) {
        std::fprintf(stderr, "vellmor: the catalogue could not be loaded; see the errors above\n");
        return 1;
    }
    // Remembered separately because scene is reassigned further down. The name is checked before a
    // window is opened, so a mistyped one ends the run without showing any.
    const bool sceneGiven = !scene.empty();
    if (sceneGiven && !rt.sceneManager().HasScene(scene)) {
        std::fprintf(stderr, "vellmor: no scene named '%s'\n", scene.c_str());
        return 2;
    }
    if (catalogueOnly) {
        PrintCatalogue(rt.Get<SO::Catalogue>());
        rt.Quit();
        return 0;
    }
    // From here on an empty session means a run without a window, whether that was asked for or
    // opening one failed.
    std::unique_ptr<engine::DesktopSession> session;
    if (!headless) {
        std::string why;
        session = engine::DesktopSession::Open(rt, window, &why);
        if (!session) std::fprintf(stderr, "vellmor: no window (%s); playing the scripted drive headless\n", why.c_str());
    }
    // A player at the window starts at the menu.
    if (session && scenario.empty()) {
        {
            engine::Runtime::Scope scope(rt);
            rt.sceneManager().LoadScene(sceneGiven ? scene : content::kMenuScene);
        }
        session->Run();
        // The session was opened on rt, so it is destroyed before rt quits.
        session.reset();
        rt.Quit();
        return 0;
    }
    // Without a script of its own the run plays the named scene's packaged one, or the drive of the
    // free drive where the scene has none.
    if (scenario.empty()) {
        // With --scene Subway this finds subway.txt and the scene stays. With --scene Shop it
        // finds nothing, so the scene itself is replaced by the free drive and first_route.txt is
        // played there. Without --scene the result is the same free drive, but no notice is
        // printed.
        const char* own = sceneGiven ? OwnScript(scene) : nullptr;
        if (sceneGiven && !own)
            std::printf("[scenario] the scene '%s' has no packaged script; playing the free drive's\n", scene.c_str());
        if (!own) scene = content::kFreeDriveScene;
        scenario = (rt.contentDir() / "scenarios" / (own ? own : kDriveScript)).string();
    }
    std::string error;
    auto text = engine::Files::ReadFile(scenario, &error);
    if (!text) {
        std::fprintf(stderr, "vellmor: %s\n", error.c_str());
        return 2;
    }
    // A script may name the scene it is played in; --scene wins over it, and the free drive,
    // where the packaged drive begins, is the default.
    if (scene.empty()) scene = content::ScenarioPlayer::StartScene(*text);
    if (scene.empty()) scene = content::kFreeDriveScene;
    // Checked again because the name may now come from the script instead of the flag, which is
    // why the message names the script file.
    if (!rt.sceneManager().HasScene(scene)) {
        std::fprintf(stderr, "vellmor: %s: no scene named '%s'\n", scenario.c_str(), scene.c_str());
        return 2;
    }
    // The player and the single Step below share this value, so the frame before the script is as
    // long as those the player is given.
    constexpr float kFrame = 0.02f;
    // Lines are passed as an argument to %s, so a percent sign in one is printed as it stands.
    content::ScenarioPlayer player(rt, kFrame, [](const std::string& line) { std::printf("%s\n", line.c_str()); });
    player.SetRealTimeRooms(true);
    // The whole script is parsed before the scene is loaded, so a malformed one ends the run with
    // nothing played.
    if (!player.Parse(*text, &error)) {
        std::fprintf(stderr, "vellmor: %s: %s\n", scenario.c_str(), error.c_str());
        return 2;
    }
    {
        engine::Runtime::Scope scope(rt);
        // Comes before LoadScene so that what it applies is already in force when the scene
        // starts.
        player.ApplyLeadingSets();
        rt.sceneManager().LoadScene(scene);
    }
    // Lets the loaded scene run one frame before the script takes over.
    rt.Step(kFrame);
    // In the window the scripted frames are drawn as they are played.
    bool ok = player.Run();
    // Does nothing in a run without a window, where the pointer is already empty.
    session.reset();
    std::printf("[scenario] %s after %d frames\n", ok ? "finished" : "stopped", player.framesPlayed());
    rt.Quit();
    // A script that stopped early gives status 1, so a calling script can tell it from a finished
    // one without reading the output.
    return ok ? 0 : 1;
}
