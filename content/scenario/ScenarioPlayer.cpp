/*
 * Runs a text script against a live game as a player would, through touches, keys and frames.
 * Parse checks the whole text first and unrolls its repeats into one flat command list;
 * ApplyLeadingSets may then store the opening values, and Run executes the rest until one command
 * fails. Game time advances only through Frame, which also reports route rewards and, once the
 * room service is in use, keeps pace with the clock. Condition serves both halves: Parse calls it
 * to check the wording, Run to get the answer.
 */
#include "content/scenario/ScenarioPlayer.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <chrono>
#include <limits>
#include <sstream>
#include <thread>
#include <variant>

#include "content/scenario/RoomConditions.h"
#include "content/scenario/ScenarioNumbers.h"
#include "content/scenario/ScenarioProbes.h"
#include "content/scenario/SubwayConditions.h"
#include "content/templates/chunks/ChunkTemplates.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screenshot.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TextLabel.h"
#include "game/world/ReceiveMoneyManager.h"
#include "game/data/Catalogue.h"
#include "game/data/CatalogueRules.h"
#include "game/train/CarMoveManager.h"
#include "game/train/DefaultTrainController.h"
#include "game/world/LocationsLoadManager.h"

namespace content {

namespace {
// Carriage returns count as blanks, so scripts with Windows line ends read the same. A line of
// blanks alone gives an empty string.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Longer waits are typing mistakes: a day of game time is more than any drive needs.
constexpr float kMaxSeconds = 86400.0f;
// What the repeats of one script may expand to.
constexpr size_t kMaxCommands = 100000;

// "3s" -> 3 seconds; "12" -> 12 frames at dt.
bool Duration(const std::string& text, float dt, float& seconds) {
    if (text.empty()) return false;
    bool inSeconds = text.back() == 's';
    double v = 0;
    // Written as not at least zero, so a value that compares with nothing is refused along with
    // negative ones.
    if (!Number(inSeconds ? text.substr(0, text.size() - 1) : text, v) || !(v >= 0)) return false;
    // A frame count is turned into seconds here and back into frames when the command runs: at
    // 0.02 s a frame, "12" becomes 0.24 s and then 12 frames again.
    double s = inSeconds ? v : v * dt;
    // Checked while still a double, before the value is narrowed to float.
    if (s > kMaxSeconds) return false;
    seconds = static_cast<float>(s);
    return true;
}
}  // namespace

namespace {
// The first line that holds a command, and its number (0: none).
std::pair<std::string, int> FirstCommand(const std::string& text) {
    // Must cut comments and blanks exactly as Parse does, since Parse compares its own line
    // numbers with the one found here.
    std::istringstream in(text);
    std::string raw;
    for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
        std::string line = Trim(raw.substr(0, raw.find('#')));
        if (!line.empty()) return {line, lineNo};
    }
    return {"", 0};
}
}  // namespace

// Works from the text alone and reports no error. A script without a scene line gives an empty
// string, and so does one whose scene line lacks a name, which Parse then refuses.
std::string ScenarioPlayer::StartScene(const std::string& text) {
    const std::string first = FirstCommand(text).first;
    if (first.rfind("scene ", 0) != 0) return "";
    return Trim(first.substr(6));
}

ScenarioPlayer::ScenarioPlayer(engine::Runtime& rt, float frameDt, Output out)
    : _rt(rt), _dt(frameDt), _out(std::move(out)) {}

// Builds the list in a local vector and hands it over only at the end, so a refused script leaves
// the earlier commands as they were. The error names the line at fault. Conditions are evaluated
// here just to check their wording, against whatever the runtime holds at that moment, and the
// answers are dropped.
bool ScenarioPlayer::Parse(const std::string& text, std::string* error) {
    struct Block {
        int times;  // 0: an if block
        size_t start;
        int line;
    };
    // The repeat and if blocks still open, innermost last; each end closes the last one.
    std::vector<Block> blocks;
    std::vector<Command> out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    const int firstCommandLine = FirstCommand(text).second;
    // Reads lineNo when called, so setting lineNo beforehand moves the report to another line.
    auto err = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // A '#' ends the line wherever it stands, inside quoted text too.
        std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        size_t sp = line.find(' ');
        Command c;
        c.verb = line.substr(0, sp);
        c.arg = sp == std::string::npos ? "" : Trim(line.substr(sp + 1));
        c.line = lineNo;
        if (c.verb == "scene") {
            // Comparing line numbers also refuses a second scene line, even one that repeats the
            // same name.
            if (lineNo != firstCommandLine) return err("scene names the scene to start in and must come first");
            if (c.arg.empty()) return err("scene needs a scene name");
            // Not stored as a command: the name is read through StartScene, and Run never sees it.
            continue;
        }
        if (c.verb == "repeat") {
            double count = 0;
            // The comparison with floor refuses fractions such as 2.5, which the cast below would
            // cut to 2.
            if (!Number(c.arg, count) || count < 1 || count > 1000 || count != std::floor(count))
                return err("repeat needs a count from 1 to 1000");
            int n = static_cast<int>(count);
            blocks.push_back({n, out.size(), lineNo});
            continue;
        }
        if (c.verb == "if") {
            bool dummy;
            std::string why;
            if (c.arg.empty()) return err("if needs a condition");
            if (!Condition(c.arg, dummy, &why)) return err(why);
            blocks.push_back({0, out.size(), lineNo});
            // The if stays in the list as a command, since its condition can only be decided when
            // Run reaches it. Its skip is filled in at the matching end.
            out.push_back(c);
            continue;
        }
        if (c.verb == "end") {
            if (blocks.empty()) return err("end without repeat or if");
            Block b = blocks.back();
            blocks.pop_back();
            if (b.times == 0) {
                // Relative, so that a repeat around the block can copy it as it stands.
                out[b.start].skip = static_cast<int>(out.size() - b.start - 1);
                continue;
            }
            // The body is copied out first because inserting into a vector may move its storage,
            // which would leave iterators into it dangling. Inner repeats have been unrolled by
            // now, so the body is already flat.
            std::vector<Command> body(out.begin() + static_cast<long>(b.start), out.end());
            // The body stands in the list once already, so only times - 1 copies are added: a
            // repeat of 3 around 2 commands adds 4, making 6. The size is worked out before
            // anything is copied, so nested repeats cannot grow the list past the limit first.
            if (out.size() + body.size() * static_cast<size_t>(b.times - 1) > kMaxCommands) {
                // The report should point at the repeat, not at its end.
                lineNo = b.line;
                return err("the repeat expands to more than " + std::to_string(kMaxCommands) + " commands");
            }
            for (int i = 1; i < b.times; ++i) out.insert(out.end(), body.begin(), body.end());
            continue;
        }
        if (c.verb == "wait") {
            if (!Duration(c.arg, _dt, c.seconds))
                return err("wait needs frames (12) or seconds (3s), at most " + std::to_string(int(kMaxSeconds)) + " s");
        } else if (c.verb == "until") {
            // The limit when no within is given: 600 seconds of game time.
            c.seconds = 600;
            size_t w = c.arg.find(" within ");
            if (w != std::string::npos) {
                // The 8 is the length of " within " with both its spaces. "speed >= 40 within 30s"
                // leaves 30 seconds here and "speed >= 40" as the condition.
                if (!Duration(Trim(c.arg.substr(w + 8)), _dt, c.seconds))
                    return err("within needs a duration of at most " + std::to_string(int(kMaxSeconds)) + " s");
                c.arg = Trim(c.arg.substr(0, w));
            }
            bool dummy;
            std::string why;
            if (!Condition(c.arg, dummy, &why)) return err(why);
        } else if (c.verb == "expect") {
            bool dummy;
            std::string why;
            if (!Condition(c.arg, dummy, &why)) return err(why);
        } else if (c.verb == "steer") {
            std::vector<std::string> parts = Words(c.arg);
            double dx = 0, dy = 0;
            // Words splits at white space, so a widget steered this way must have a name without
            // spaces; press and hold take the whole rest of the line as the name.
            if (parts.size() != 3 || !Number(parts[1], dx) || !Number(parts[2], dy))
                return err("steer needs a widget name and a move in pixels (x y)");
        } else if (c.verb == "press" || c.verb == "hold" || c.verb == "release") {
            if (c.arg.empty()) return err(c.verb + " needs a widget name");
        } else if (c.verb == "screenshot") {
            if (c.arg.empty()) return err("screenshot needs a file name");
        } else if (c.verb == "type") {
            if (c.arg.find(' ') == std::string::npos) return err("type needs a field name and a text");
        } else if (c.verb == "set") {
            std::string key;
            StoredValue value;
            // Only the form is checked here; the value is read again when the set is carried out.
            if (!ParseSet(c.arg, key, value))
                return err("set needs a key and a whole number (or editor-distance), a number with a point or a "
                           "quoted text");
        } else if (c.verb != "print" && c.verb != "log") {
            return err("unknown command '" + c.verb + "'");
        }
        out.push_back(c);
    }
    if (!blocks.empty()) {
        // The innermost open block is the one reported.
        lineNo = blocks.back().line;
        return err(blocks.back().times == 0 ? "if without end" : "repeat without end");
    }
    if (out.empty()) return err("the scenario has no commands");
    _commands = std::move(out);
    return true;
}

// Stores the values of the set commands that open the script without running a frame, so the game
// can find them in place before its first step. Stops at the first other verb, an if included.
// Call it after Parse, as it works on the parsed list.
void ScenarioPlayer::ApplyLeadingSets() {
    size_t n = 0;
    while (n < _commands.size() && _commands[n].verb == "set") Set(_commands[n++].arg);
    // Removed so that Run does not store them a second time over what the game has since written.
    // The skips of if commands count from their own place, so they stay right when the list
    // shifts.
    _commands.erase(_commands.begin(), _commands.begin() + static_cast<long>(n));
}

// Stops at the first failing command, which has already reported itself through Fail. A condition
// that does not hold is no failure for an if.
bool ScenarioPlayer::Run() {
    for (size_t i = 0; i < _commands.size(); ++i) {
        const Command& c = _commands[i];
        if (c.verb == "if") {
            bool holds = false;
            Condition(c.arg, holds, nullptr);
            // Lands on the last command of the block, and the loop's own increment steps past it.
            // An if at 4 with commands at 5 and 6 has a skip of 2: i becomes 6, then 7.
            if (!holds) i += static_cast<size_t>(c.skip);
            continue;
        }
        if (!Execute(c)) return false;
    }
    return true;
}

// The commands advance the game through here rather than by calling Step themselves; a bare Step
// would miss the reward line and the pacing. The reward is looked at after the step, so a screen
// that opens during a frame is seen in that same frame.
void ScenarioPlayer::Frame() {
    _rt.Step(_dt);
    ++_frames;
    ReportRouteReward();
    PaceToRealTime();
}

// The end-of-route screen pays the reward when it starts; the reader of the run's output gets it
// as a line of its own, once per showing. The screen is looked up now and then until there is
// one, then only watched.
void ScenarioPlayer::ReportRouteReward() {
    engine::Runtime::Scope scope(_rt);
    if (!_endScreen) {
        // Searching the scene every frame would slow long drives, so it is done only on every
        // kRewardLookupFrames-th frame.
        if (_frames % kRewardLookupFrames != 0) return;
        if (auto* controller = engine::FindObjectOfType<DefaultTrainController>()) _endScreen = controller->onEndRewardCanvas;
        if (!_endScreen) return;
    }
    auto* money = _endScreen->activeInHierarchy() ? _endScreen->GetComponent<ReceiveMoneyManager>() : nullptr;
    const std::string paid = money && money->outp ? money->outp->text() : std::string();
    if (paid.empty()) {
        // A hidden screen or a still empty text arms the report again, so the next showing gets a
        // line of its own.
        _rewardReported = false;
        return;
    }
    if (_rewardReported) return;
    _rewardReported = true;
    _out("[scenario] route reward " + paid + " coins");
}

// Once the room service is in play, frames follow the wall clock: the other players' processes
// count the same game time, and the waits give the network its turn.
void ScenarioPlayer::PaceToRealTime() {
    using Clock = std::chrono::steady_clock;
    if (!_realTime) return;
    engine::RoomClient& client = engine::RoomClient::Of(_rt);
    if (!_paced) {
        // Pacing begins with the first frame after which the client is no longer disconnected, and
        // it stays on even if the connection is lost later.
        if (client.state() == engine::RoomClientState::Disconnected) return;
        _paced = true;
        _paceStart = Clock::now();
        _pacedFrames = 0;
    }
    ++_pacedFrames;
    // Counted from one fixed start rather than from the previous frame, so small delays do not add
    // up: at 0.02 s a frame, the 50th is due one second after the start.
    const auto due = _paceStart + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(static_cast<double>(_pacedFrames) * _dt));
    auto now = Clock::now();
    if (now > due + std::chrono::milliseconds(500)) {
        // Far behind (a slow machine): start counting again rather than rush through a burst.
        _paceStart = now;
        _pacedFrames = 0;
        return;
    }
    while (now < due) {
        // The cast cuts off fractions of a millisecond; the added one keeps a remainder of 0.4 ms
        // from becoming a wait of zero.
        const int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count()) + 1;
        // Activity ends the wait early and the loop then waits for what is left; otherwise the
        // remaining time is slept out.
        if (!client.WaitForActivity(ms)) std::this_thread::sleep_until(due);
        now = Clock::now();
    }
}

// Returns false so that a command can report and fail in one statement. The line number is that of
// the script, which repeated commands share.
bool ScenarioPlayer::Fail(const Command& c, const std::string& why) {
    _out("[scenario] line " + std::to_string(c.line) + " (" + c.verb + " " + c.arg + "): " + why);
    return false;
}

namespace {
// The name must go on after the stem, and with digits only: for "Row", "Row12" is a row, while
// "Row" itself and "RowTitle" are not.
bool IsRowOf(const std::string& objectName, const std::string& stem) {
    if (objectName.size() <= stem.size() || objectName.compare(0, stem.size(), stem) != 0) return false;
    return objectName.find_first_not_of("0123456789", stem.size()) == std::string::npos;
}

// Climbs from the widget itself to the nearest row above it, or gives null if it is in none.
engine::GameObject* RowHolding(engine::Transform* widget, const std::string& stem) {
    for (engine::Transform* t = widget; t; t = t->parent())
        if (IsRowOf(t->gameObject()->name(), stem)) return t->gameObject();
    return nullptr;
}

// "Row[TEXT]": the active row Row0, Row1, ... that holds a label or text field showing exactly
// TEXT, so a script picks a list row by what it shows, whatever its place in the list.
engine::GameObject* RowOrObject(const std::string& name) {
    const size_t open = name.find('[');
    // Without a bracket the second test is not reached, so an empty name never gets to back().
    if (open == std::string::npos || name.back() != ']') return engine::GameObject::Find(name);
    const std::string stem = name.substr(0, open);
    // Leaves out both brackets: in "Row[Ann]" the bracket is at 3 and the size is 8, so 3
    // characters remain.
    const std::string shown = name.substr(open + 1, name.size() - open - 2);
    // A label with the right text but outside such a row does not end the search; the next one is
    // tried.
    for (auto* label : engine::FindObjectsOfType<engine::TextLabel>())
        if (label->text() == shown)
            if (auto* row = RowHolding(label->transform(), stem)) return row;
    for (auto* field : engine::FindObjectsOfType<engine::InputField>())
        if (field->text() == shown)
            if (auto* row = RowHolding(field->transform(), stem)) return row;
    return nullptr;
}
}  // namespace

// Reports a missing widget itself, so callers just return false on null.
engine::GameObject* ScenarioPlayer::Widget(const std::string& name, const Command& c) {
    engine::Runtime::Scope scope(_rt);
    // "Parent/Child" names a widget by its place when several share a name (rows of a list).
    engine::GameObject* go = nullptr;
    // Splits at the first slash. The "Row[TEXT]" form works only before it; a name without a slash
    // is looked up as it stands.
    if (const size_t slash = name.find('/'); slash != std::string::npos) {
        const std::string parentName = name.substr(0, slash);
        if (auto* parent = RowOrObject(parentName))
            if (auto* child = parent->transform()->Find(name.substr(slash + 1))) go = child->gameObject();
        // A child that is switched off counts as missing, since a player could not touch it.
        if (go && !go->activeInHierarchy()) go = nullptr;
    } else {
        go = engine::GameObject::Find(name);
    }
    if (!go) Fail(c, "no active widget named '" + name + "'");
    return go;
}

// Where a finger lands on the widget: its centre. A widget of the world that the player cannot
// see there (behind the camera, or off the edges of the screen) cannot be pressed; the reason
// is returned, empty when the point is good.
std::string ScenarioPlayer::PointOf(engine::GameObject* widget, engine::Vector2& out) {
    engine::Runtime::Scope scope(_rt);
    auto* rect = widget->GetComponent<engine::RectTransform>();
    auto* canvas = widget->GetComponentInParent<engine::Canvas>(true);
    if (!rect || !canvas) return "is not on a canvas";
    // The layout must be brought up to date first, or the corners could still be those from before
    // the last change.
    canvas->rootCanvas()->UpdateLayout();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre.
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const engine::ScreenCamera* cam = canvas->eventCamera();
    // Without an event camera the corners are already in screen pixels and need no projection.
    if (!cam) {
        out = {centre.x, centre.y};
        return {};
    }
    const engine::Vector3 s = cam->WorldToScreenPoint(centre);
    // A point behind the camera can still project to coordinates within the screen, so depth is
    // tested before the edges.
    if (s.z <= 0) return "is behind the camera";
    out = {s.x, s.y};
    if (s.x < 0 || s.y < 0 || s.x > static_cast<float>(engine::Screen::width()) ||
        s.y > static_cast<float>(engine::Screen::height()))
        return "is off the screen";
    return {};
}

// A player's finger on a screen-space widget lands on whatever is in front of it there. World-space
// panels are left to their scene's own rules for who gets a touch first.
std::string ScenarioPlayer::CoveredBy(engine::GameObject* widget, int finger) {
    // Has to be asked after the frame that handled the touch, because only then does the pointer
    // know what it landed on. Empty means the widget got the touch; otherwise the name of what
    // took it is returned, or "nothing" if no object did.
    engine::Runtime::Scope scope(_rt);
    auto* canvas = widget->GetComponentInParent<engine::Canvas>(true);
    auto* events = engine::EventSystem::current();
    if (!events || (canvas && canvas->rootCanvas()->renderMode == engine::RenderMode::WorldSpace)) return {};
    const engine::PointerEventData* pointer = events->pointer(finger);
    engine::GameObject* front = pointer ? pointer->rawPointerPress.get() : nullptr;
    if (!front) return "nothing";
    // A touch on a part of the widget, such as the label on a button, counts as a touch on the
    // widget.
    if (front == widget || front->transform()->IsChildOf(widget->transform())) return {};
    return front->name();
}

bool ScenarioPlayer::Execute(const Command& c) {
    if (c.verb == "press" || c.verb == "hold") {
        engine::GameObject* w = Widget(c.arg, c);
        engine::Vector2 p;
        if (!w) return false;
        if (const std::string why = PointOf(w, p); !why.empty()) return Fail(c, "'" + c.arg + "' " + why);
        // A press is over within this command and can always use finger 0. Each hold takes a new
        // number, so several widgets can be held while others are pressed.
        int finger = c.verb == "press" ? 0 : _nextFinger++;
        {
            engine::Runtime::Scope scope(_rt);
            engine::InputSystem::Current().TouchDown(finger, p);
        }
        // The touch must go through a frame before it can be checked, and going down and up in
        // separate frames lets the game see both. A press thus costs two frames, a hold one.
        Frame();
        const std::string cover = CoveredBy(w, finger);
        if (!cover.empty()) return Fail(c, "'" + c.arg + "' is covered by '" + cover + "'");
        if (c.verb == "hold") {
            // Kept under the name as the script wrote it, so release must use the same spelling,
            // row text included.
            _held[c.arg] = {finger, p};
            return true;
        }
        {
            engine::Runtime::Scope scope(_rt);
            engine::InputSystem::Current().TouchUp(finger, p);
        }
        Frame();
        return true;
    }
    if (c.verb == "steer") return Steer(c);
    if (c.verb == "release") {
        auto it = _held.find(c.arg);
        if (it == _held.end()) return Fail(c, "'" + c.arg + "' is not held");
        {
            engine::Runtime::Scope scope(_rt);
            // The finger lifts where it last was, which after a steer is the moved point and not
            // the widget's centre.
            engine::InputSystem::Current().TouchUp(it->second.first, it->second.second);
        }
        _held.erase(it);
        Frame();
        return true;
    }
    if (c.verb == "type") return Type(c);
    if (c.verb == "set") {
        Set(c.arg);
        return true;
    }
    if (c.verb == "wait") {
        // Rounded rather than cut, as the float division may land just below a whole number: 3 s
        // at 0.02 s a frame must give 150 frames, not 149.
        int frames = static_cast<int>(std::lround(c.seconds / _dt));
        for (int i = 0; i < frames; ++i) Frame();
        return true;
    }
    if (c.verb == "until") return Until(c);
    if (c.verb == "expect") {
        bool v = false;
        // Asked once, with no frame run first. The wording was accepted by Parse, so no error text
        // is asked for here.
        Condition(c.arg, v, nullptr);
        return v || Fail(c, "does not hold");
    }
    if (c.verb == "print") {
        Print();
        return true;
    }
    if (c.verb == "log") {
        _out("[scenario] " + c.arg);
        return true;
    }
    if (c.verb == "screenshot") {
        std::string why;
        if (!engine::SaveScreenshot(_rt, c.arg, &why)) return Fail(c, why);
        _out("[scenario] screenshot " + c.arg);
        return true;
    }
    // Parse lets through only verbs that are handled above or, for if, in Run. A new verb needs a
    // branch in both places, or it ends up here.
    return Fail(c, "unknown command");
}

// A finger goes down on the widget and moves by (dx, dy) pixels over the next frame, then stays
// there until `release`: how a thumb pushes the floating joystick.
bool ScenarioPlayer::Steer(const Command& c) {
    std::istringstream parts(c.arg);
    std::string name;
    float dx = 0, dy = 0;
    parts >> name >> dx >> dy;
    // A second finger under the same name would replace the first in _held, and the first could
    // then no longer be released.
    if (_held.count(name)) return Fail(c, "'" + name + "' is already held");
    engine::GameObject* w = Widget(name, c);
    engine::Vector2 p;
    if (!w) return false;
    if (const std::string why = PointOf(w, p); !why.empty()) return Fail(c, "'" + name + "' " + why);
    const int finger = _nextFinger++;
    const engine::Vector2 to{p.x + dx, p.y + dy};
    {
        engine::Runtime::Scope scope(_rt);
        engine::InputSystem::Current().TouchDown(finger, p);
    }
    // The touch gets a frame at its starting point before it moves, so the game can take that
    // point as the origin of the drag.
    Frame();
    {
        engine::Runtime::Scope scope(_rt);
        engine::InputSystem::Current().TouchMove(finger, to);
    }
    Frame();
    _held[name] = {finger, to};
    return true;
}

// A whole number, or "editor-distance": the distance that opens the editors in the run's
// catalogue, so a script need not know the catalogue's figures.
bool ScenarioPlayer::SetValue(const std::string& text, int* value) {
    if (text == "editor-distance") {
        engine::Runtime::Scope scope(_rt);
        if (value) *value = SO::EditorUnlockKm(SO::Catalogue::Current().trains);
        return true;
    }
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be used up, so "12km" and "1.5" are refused, as is an empty text. The
    // range test matters because long long is wider than int: 2147483648 parses but does not fit.
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
    if (value) *value = static_cast<int>(v);
    return true;
}

// Taps the field, types the text and presses Return, as a player ends an entry.
bool ScenarioPlayer::Type(const Command& c) {
    // The first space ends the field's name; later spaces belong to the text.
    const size_t sp = c.arg.find(' ');
    const std::string name = c.arg.substr(0, sp);
    engine::GameObject* w = Widget(name, c);
    engine::Vector2 p;
    if (!w) return false;
    if (const std::string why = PointOf(w, p); !why.empty()) return Fail(c, "'" + name + "' " + why);
    // Gives each event a frame of its own, so an entry takes five frames: finger down, finger up,
    // the text, Return down, Return up.
    auto input = [this](auto&& event) {
        {
            engine::Runtime::Scope scope(_rt);
            event(engine::InputSystem::Current());
        }
        Frame();
    };
    input([&](engine::InputSystem& in) { in.TouchDown(0, p); });
    input([&](engine::InputSystem& in) { in.TouchUp(0, p); });
    input([&](engine::InputSystem& in) { in.Text(c.arg.substr(sp + 1)); });
    input([](engine::InputSystem& in) { in.Key(engine::KeyCode::Return, true); });
    input([](engine::InputSystem& in) { in.Key(engine::KeyCode::Return, false); });
    return true;
}

// An open room connection counts even when it is idle, since another player's action may arrive
// over it at any time.
bool ScenarioPlayer::NetworkOutstanding() {
    engine::Runtime::Scope scope(_rt);
    return engine::HttpClient::Current().inFlight() > 0 ||
           engine::RoomClient::Of(_rt).state() != engine::RoomClientState::Disconnected;
}

// The limit counts game time, which runs far faster than the wall clock when nothing paces the
// frames. An answer from another process comes in real time, so once a request or a room
// connection has been outstanding during the wait, the limit must pass in real seconds too: a
// slow answer on a busy machine is waited for, a lost one still fails in bounded time.
bool ScenarioPlayer::Until(const Command& c) {
    using Clock = std::chrono::steady_clock;
    const int limit = static_cast<int>(std::lround(c.seconds / _dt));
    const auto realLimit = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(c.seconds));
    bool network = false;
    // The condition is asked before the first frame, so one that already holds costs no time. A
    // limit of 50 frames means 51 askings, the last one after the 50th frame.
    for (int i = 0;; ++i) {
        bool v = false;
        Condition(c.arg, v, nullptr);
        if (v) return true;
        // Once set it stays set, even if the request ends during the wait.
        network = network || NetworkOutstanding();
        if (i >= limit && (!network || Clock::now() >= realLimit)) break;
        Frame();
        if (i >= limit) {
            // Only the network can change anything now: wait for it rather than spin.
            engine::Runtime::Scope scope(_rt);
            engine::HttpClient::Current().WaitForActivity(2);
            engine::RoomClient::Of(_rt).WaitForActivity(2);
        }
    }
    std::string why = "still false after " + std::to_string(c.seconds) + " s";
    if (network) why += " (of game time and of real time, with the network in use)";
    return Fail(c, why);
}

// Returns whether the wording is known; the answer goes into value. Objects missing from the scene
// make a condition false, not unknown, because Parse may ask before any scene is loaded. A
// misspelt word must fail here, so that it stops the script before it starts and not hours into a
// drive.
bool ScenarioPlayer::Condition(const std::string& cond, bool& value, std::string* error) {
    engine::Runtime::Scope scope(_rt);
    auto* controller = engine::FindObjectOfType<DefaultTrainController>();
    auto* treadmill = engine::FindObjectOfType<LocationsLoadManager>();
    auto& store = engine::KeyValueStore::Current();
    const std::vector<std::string> w = Words(cond);
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Matches the condition word by word against a pattern in which "*" stands for any one word.
    auto is = [&](std::initializer_list<const char*> shape) {
        if (w.size() != shape.size()) return false;
        size_t i = 0;
        for (const char* s : shape) {
            if (*s != '*' && w[i] != s) return false;
            ++i;
        }
        return true;
    };
    value = false;
    // "A or B" binds loosest: "not A or B" is "(not A) or B".
    if (const size_t orAt = cond.find(" or "); orAt != std::string::npos) {
        bool left = false, right = false;
        if (!Condition(Trim(cond.substr(0, orAt)), left, error)) return false;
        // Asked even when the left side already holds, so that a mistake on the right is still
        // found.
        if (!Condition(Trim(cond.substr(orAt + 4)), right, error)) return false;
        value = left || right;
        return true;
    }
    if (w.size() >= 2 && w[0] == "not") {
        if (!Condition(cond.substr(cond.find(' ') + 1), value, error)) return false;
        value = !value;
        return true;
    }
    // In a room the speed conditions read the shared train as this client shows it; looked up
    // only by those conditions, as `until` asks its condition every frame.
    float roomSpeed = 0;
    int roomDisplayed = 0;
    // Fills roomSpeed and roomDisplayed as it answers, so it must run before either is read. A
    // local train controller takes precedence over a room's train.
    auto roomTrain = [&] { return !controller && RoomTrainSpeed(roomSpeed, roomDisplayed); };
    // Comparisons: speed >= K, speed <= K, km >= N, coins >= N.
    if (w.size() == 3 && (w[0] == "speed" || w[0] == "km" || w[0] == "coins")) {
        double number = 0;
        const bool speed = w[0] == "speed";
        // Only speed may be compared downwards; "coins <= 5" is refused as unknown.
        if (!(w[1] == ">=" || (speed && w[1] == "<="))) return fail("unknown condition '" + cond + "'");
        if (!Number(w[2], number)) return fail("'" + w[2] + "' is not a number");
        const bool inRoom = speed && roomTrain();
        double v = speed ? (controller ? controller->GetDisplaySpeed() : roomDisplayed) : store.GetInt(w[0], 0);
        // With no train at all a speed comparison is false both ways. Without this test the zero
        // left in roomDisplayed would make "speed <= 5" true in a menu.
        value = (!speed || controller || inRoom) && (w[1] == ">=" ? v >= number : v <= number);
        return true;
    }
    // With no train both stopped and moving are false, so "not moving" does not mean the same as
    // "stopped".
    if (is({"stopped"})) value = controller ? controller->speed == 0.0f : roomTrain() && roomSpeed == 0.0f;
    else if (is({"moving"})) value = controller ? controller->speed != 0.0f : roomTrain() && roomSpeed != 0.0f;
    else if (is({"station"})) value = treadmill && treadmill->IsStationLoaded();
    else if (is({"plain"})) value = treadmill && !treadmill->IsStationLoaded();
    else if (is({"route-finished"}))
        value = controller && controller->onEndRewardCanvas && controller->onEndRewardCanvas->activeSelf();
    else if (is({"brake-point"})) value = BrakePoint();
    else if (w.size() >= 2 && w[0] == "active") value = engine::GameObject::Find(cond.substr(cond.find(' ') + 1)) != nullptr;
    else if (w.size() >= 2 && w[0] == "interactable") {
        // A missing object, or one without a button, is simply not interactable and gives no
        // error.
        auto* go = engine::GameObject::Find(cond.substr(cond.find(' ') + 1));
        auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
        value = button && button->IsInteractable();
    }
    else if (is({"doors", "open"})) value = probes::DoorsOpen();
    else if (is({"doors", "closed"})) value = probes::DoorsClosed();
    else if (is({"cabin-lights", "on"}) || is({"cabin-lights", "off"})) value = probes::CabinLights(w[1] == "on");
    else if (is({"sound", "*", "playing"}) || is({"sound", "*", "silent"})) {
        // The name is checked before the state, as a misspelt sound would otherwise pass as
        // silent.
        if (!probes::IsKnownSound(w[1])) return fail("unknown sound '" + w[1] + "'");
        value = probes::SoundPlaying(w[1]) == (w[2] == "playing");
    } else if (is({"light", "*"}) && probes::IsKnownLightMode(w[1])) {
        // The mode is tested in the branch itself, so an unknown one goes on to the subway and
        // room conditions before it is refused.
        value = probes::LightShown(w[1]);
    } else if (is({"traffic"}) || is({"traffic", "train"})) value = probes::TrafficInView(w.size() == 2);
    else if (is({"crash"})) value = probes::CrossingCarHit();
    else if (is({"signal", "*"})) {
        if (!probes::IsKnownAspect(w[1])) return fail("unknown signal aspect '" + w[1] + "'");
        value = probes::SignalShows(w[1]);
    } else if (is({"lamps", "on"}) || is({"lamps", "off"})) value = probes::WorldLamps(w[1] == "on");
    else if (is({"season", "*"})) {
        if (!probes::IsKnownSeason(w[1])) return fail("unknown season '" + w[1] + "'");
        value = probes::SeasonShown(w[1]);
    } else if (is({"key", "*", "==", "*"})) value = StoredEquals(w[1], w[3]);
    else if (!SubwayCondition(cond, value) && !RoomCondition(cond, value))
        return fail("unknown condition '" + cond + "'");
    return true;
}

// A whole number or editor-distance (an integer), a number with a point (a float), or a text in
// double quotes: the store keeps what the game itself would write.
bool ScenarioPlayer::ParseSet(const std::string& arg, std::string& key, StoredValue& value) {
    // The form decides the stored type: 5 becomes an integer, 5.0 a float and "5" in quotes a
    // text. Whole numbers are tried before floats, since Number would read them too.
    const size_t sp = arg.find(' ');
    if (sp == std::string::npos) return false;
    key = arg.substr(0, sp);
    const std::string rest = Trim(arg.substr(sp + 1));
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
        value = rest.substr(1, rest.size() - 2);
        return true;
    }
    int whole = 0;
    if (SetValue(rest, &whole)) {
        value = whole;
        return true;
    }
    double number = 0;
    // Requiring a point or an exponent keeps a whole number too large for an int, such as
    // 2147483648, from being stored as a rounded float.
    if (rest.find_first_of(".eE") == std::string::npos || !Number(rest, number) ||
        std::fabs(number) > std::numeric_limits<float>::max())
        return false;
    value = static_cast<float>(number);
    return true;
}

void ScenarioPlayer::Set(const std::string& arg) {
    engine::Runtime::Scope scope(_rt);
    std::string key;
    StoredValue v;
    // Parse has already refused every set that cannot be read, so nothing is reported here.
    if (!ParseSet(arg, key, v)) return;
    auto& store = engine::KeyValueStore::Current();
    if (auto* i = std::get_if<int>(&v)) store.SetInt(key, *i);
    else if (auto* f = std::get_if<float>(&v)) store.SetFloat(key, *f);
    else store.SetString(key, std::get<std::string>(v));
}

// A key that was never stored equals nothing, not even 0. Stored texts are compared as written,
// without the quotes that set needs.
bool ScenarioPlayer::StoredEquals(const std::string& key, const std::string& text) {
    const auto& values = engine::KeyValueStore::Current().values();
    auto it = values.find(key);
    if (it == values.end()) return false;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s == text;
    double number = 0;
    if (!Number(text, number)) return false;
    // Compared as doubles, so both "5" and "5.0" match a stored 5.
    if (auto* i = std::get_if<int>(&it->second)) return *i == number;
    // The script's number is narrowed to float first: 0.1 as a double differs from 0.1 as a float,
    // and a stored 0.1 would otherwise never match.
    return std::get<float>(it->second) == static_cast<float>(number);
}

// Braking is the same at every speed, so from speed v a train stops after about v² / 2d units,
// d being the brake's and the coasting loss's gain per step.
bool ScenarioPlayer::BrakePoint() {
    auto* controller = engine::FindObjectOfType<DefaultTrainController>();
    if (!controller || !controller->trainData) return false;
    const SO::TrainData* record = controller->GetActiveTrainData();
    float mass = 0;
    for (auto* car : controller->GetComponentsInChildren<CarMoveManager>()) mass += car->massKg;
    // Both divisions below need a mass above zero, which a train without cars does not have.
    if (!record || !(mass > 0)) return false;
    float d = record->MaxBrakingForceKn / mass * 0.2f + controller->trainData->RollOutCoefficient / mass;
    // Speed is signed, and only its size matters for the distance.
    float v = std::fabs(controller->speed);
    float remaining = controller->transform()->position().z - (kStopWindowMinZ + kStopWindowMaxZ) / 2;
    return remaining <= v * v / (2 * d) + v + 20;
}

void ScenarioPlayer::Print() {
    engine::Runtime::Scope scope(_rt);
    auto& store = engine::KeyValueStore::Current();
    auto* controller = engine::FindObjectOfType<DefaultTrainController>();
    auto* treadmill = engine::FindObjectOfType<LocationsLoadManager>();
    std::ostringstream line;
    line << "[scenario] km " << store.GetInt("km", 0) << ", coins " << store.GetInt("coins", 0);
    // City and speed appear only where the scene has the object that knows them, so the line is
    // shorter in a menu.
    if (treadmill) line << ", city " << treadmill->CurrentCityLoadedName;
    if (controller) line << ", speed " << controller->GetDisplaySpeed() << " km/h";
    line << SubwayStatus();
    line << ", game time " << static_cast<int>(_rt.time().time) << " s";
    _out(line.str());
    // A room gets a second line, left out where RoomStatus has nothing to tell.
    if (const std::string room = RoomStatus(); !room.empty()) _out("[scenario] " + room);
}

}  // namespace content
