#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace content {

// Plays a scripted player through the interface: every press goes in as a touch at the widget's
// screen point and travels through the input layer and the event system, frame by frame.
//
// One command a line ('#' starts a comment):
//   scene NAME            (first command only) the scene the game starts the script in
//   press NAME            tap the active widget named NAME (two frames); a widget that
//                         something else covers at its centre fails the run
//   hold NAME             put a finger down on it and keep it there
//   release NAME          lift that finger
//   type NAME TEXT        tap the text field NAME, type TEXT and press Return
//   set KEY VALUE         store VALUE under the stored-settings KEY (a test set-up; the game
//                         stores those that open a script before building its scene): a whole
//                         number (an integer; editor-distance, the distance that opens the
//                         editors), a number with a point (a float) or a "quoted text"
//   steer NAME DX DY      put a finger down on it, move it by (DX, DY) pixels and keep it there
//   wait N | wait Ns      N frames, or N seconds of game time (at most a day)
//   until COND [within Ns]  step until COND holds (default limit 600 s); failing the limit ends the run.
//                         The limit is game time; once an HTTP request or a room connection
//                         has been outstanding during the wait, N real seconds must pass too,
//                         so an answer from another process is waited for on a busy machine
//   if COND ... end       the lines between only when COND holds now (a player's second try)
//   expect COND           fail the run unless COND holds now
//   print                 one line with distance, coins, city and speed; in a room a second
//                         line with the room, its train, chunk and generation (RoomStatus)
//   log TEXT              print TEXT
//   screenshot FILE       write the current frame as a PNG (offscreen when headless)
//   repeat N ... end      the lines between, N times (1 to 1000; at most 100000 commands in all)
// Conditions: speed >= K, speed <= K (displayed km/h), stopped, moving (in a room: the shared
// train as this client shows it), station, plain,
// brake-point (braking now stops the train at the station's platforms), route-finished,
// km >= N, coins >= N, active NAME (an active object named NAME exists), interactable NAME (its
// button takes presses), not COND (COND does not hold), A or B, the subway's conditions
// (SubwayConditions.h), and what a player of the free drive sees or hears:
//   doors open | doors closed     every carriage shows an open leaf | no leaf is open
//   cabin-lights on | off         every carriage shows its cabin light | none does
//   sound NAME playing | silent   rolling, knock, brake, clicking, engine, horn, whistle, crash,
//                                 warning, speech, radio
//   light MODE                    the train's lamps: off, white, white-headlight, red-white
//   traffic | traffic train       a traffic train or a crossing car | a traffic train within
//                                 sight of the player's train
//   crash                         a crossing car has been struck off its place
//   signal ASPECT                 the chunk's traffic lights show red, yellow or green
//   lamps on | lamps off          the world lamps of the scene
//   season NAME                   the scenery wears summer, autumn or winter
//   key KEY == VALUE              the stored setting holds VALUE
// and the lobby's and the room's (RoomConditions.h):
//   in-room, players >= N, admin, not-admin, scene NAME, shows TEXT, rides NICK, avatar NICK, room-loaded,
//   chat-contains TEXT
// A widget is named by its own name, as PARENT/CHILD, or as ROW[TEXT]/CHILD: the child of the
// active row named ROW and its number (ROW0, ROW1, ...) that holds a label or text field showing
// exactly TEXT (a list row picked by what it shows).
class ScenarioPlayer {
public:
    using Output = std::function<void(const std::string&)>;

    ScenarioPlayer(engine::Runtime& rt, float frameDt, Output out);

    bool Parse(const std::string& text, std::string* error);
    // The scene a script names in its first command ("scene NAME"), or empty.
    static std::string StartScene(const std::string& text);
    // Stores the values of the set commands that open the script, before its scene is built, as
    // an earlier run would have left them; they are not played again.
    void ApplyLeadingSets();
    // Plays the whole scenario; false (with a line on the output) when a step fails.
    bool Run();
    int framesPlayed() const { return _frames; }
    // The game's own runs: once the room service is in use, frames follow the wall clock.
    void SetRealTimeRooms(bool on) { _realTime = on; }

private:
    void ReportRouteReward();
    struct Command {
        std::string verb;
        std::string arg;
        float seconds = 0;  // wait / until limit
        int skip = 0;       // if: how many commands its block holds
        int line = 0;
    };
    bool Execute(const Command& c);
    bool Until(const Command& c);
    bool NetworkOutstanding();
    bool Type(const Command& c);
    bool SetValue(const std::string& text, int* value);
    bool Steer(const Command& c);
    // What the finger's press landed on instead of widget ("nothing" when it hit no object);
    // empty when it reached the widget.
    std::string CoveredBy(engine::GameObject* widget, int finger);
    bool Condition(const std::string& cond, bool& value, std::string* error);
    void Frame();
    void PaceToRealTime();
    engine::GameObject* Widget(const std::string& name, const Command& c);
    std::string PointOf(engine::GameObject* widget, engine::Vector2& out);
    bool BrakePoint();
    using StoredValue = std::variant<int, float, std::string>;
    bool ParseSet(const std::string& arg, std::string& key, StoredValue& value);
    void Set(const std::string& arg);
    bool StoredEquals(const std::string& key, const std::string& text);
    void Print();
    bool Fail(const Command& c, const std::string& why);

    engine::Runtime& _rt;
    float _dt;
    Output _out;
    std::vector<Command> _commands;
    std::map<std::string, std::pair<int, engine::Vector2>> _held;  // widget name -> finger, point
    int _nextFinger = 1;
    int _frames = 0;
    bool _realTime = false;
    static constexpr int kRewardLookupFrames = 25;
    engine::Ref<engine::GameObject> _endScreen;
    bool _rewardReported = false;
    bool _paced = false;
    std::chrono::steady_clock::time_point _paceStart;
    long _pacedFrames = 0;
};

}  // namespace content
