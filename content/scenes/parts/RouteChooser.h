#pragma once
#include <string>

#include "content/ui/SlotRow.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace SO {
class RoutesDB;
}
class RouteRedactor;

namespace content {

// Names of the route chooser's objects, for scene code and tests that look them up.
namespace route_chooser {
inline constexpr const char* Root = "RouteChooser";
inline constexpr const char* TypeScreen = "RouteTypeScreen";
inline constexpr const char* ChooseDefault = "ChooseDefaultRoute";
inline constexpr const char* CreateOwn = "CreateOwnRoute";
inline constexpr const char* EditorScreen = "RouteEditorScreen";
inline constexpr const char* NameField = "RouteName";
inline constexpr const char* NameHint = "RouteNameHint";
inline constexpr const char* RouteText = "RouteText";
inline constexpr const char* Submit = "SubmitRoute";
inline constexpr const char* DeleteLocation = "DeleteLastLocation";
inline constexpr const char* CatStations = "CatStationsButton";
inline constexpr const char* CatRegular = "CatRegularButton";
inline constexpr const char* CatCrash = "CatCrashButton";
inline constexpr const char* StationsPanel = "StationsPanel";
inline constexpr const char* RegularPanel = "RegularPanel";
inline constexpr const char* CrashPanel = "CrashPanel";
inline constexpr const char* OpenSaves = "OpenRouteSaves";
inline constexpr const char* SaveWindow = "RouteSaveWindow";
inline constexpr const char* CloseSaves = "CloseRouteSaves";
// Rows of the save window are "RouteSlot0".."RouteSlot3", each with these children.
inline constexpr int SlotCount = 4;
inline constexpr const char* SlotField = ui::slot_row::Field;
inline constexpr const char* SlotLoad = ui::slot_row::Load;
inline constexpr const char* SlotSave = ui::slot_row::Save;
inline constexpr const char* SlotDelete = ui::slot_row::Delete;
std::string SlotRow(int slot);
// The stored-settings keys of a slot; the room's route buttons read the same keys.
std::string SlotNameKey(int slot);
std::string SlotRecordKey(int slot);
// The location button of catalogue location `index`, in its category panel.
std::string LocationButton(int index);
}  // namespace route_chooser

// The route chooser (two choices), the route editor (name, route text, category panels with one
// button per catalogue location, submit and delete) and, inside the editor, its save window
// with the slot rows, all hidden, under `canvas`; their components are wired to each other and
// to the buttons.
// `trainSelectMenu` and `trainRedactorCanvas` are the screens the chooser hides when it opens
// from the train menu or from the train editor (either may be null); `routes` is the location
// catalogue (null: the run's). A location goes to the stations panel when its template name holds
// "station", to the crash panel when it holds "crash", else to the regular panel. Returns the
// chooser; its save window manager sits on the same object.
RouteRedactor* BuildRouteChooser(engine::Transform* canvas, engine::GameObject* trainSelectMenu,
                                 engine::GameObject* trainRedactorCanvas = nullptr, SO::RoutesDB* routes = nullptr);

}  // namespace content
