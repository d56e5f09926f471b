/*
 * Builds the multiplayer entry of the menu and hands its widgets to one MultiPlayerConnectManager.
 * The start button and message line sit on the canvas itself, so they can show while the set-up
 * panel is hidden. That panel holds two pages in the same place, the main page and the room list.
 * The create and back buttons get their listeners here, while the start, join and open-list
 * buttons are only passed to the manager as fields.
 */
#include "content/scenes/parts/Lobby.h"

#include <string>

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/multiplayer/MultiPlayerConnectManager.h"
#include "game/multiplayer/MultiPlayerRoomUnitUI.h"
#include "game/multiplayer/ProhibitedWords.h"

using engine::GameObject;

namespace content {

namespace {

// Makes one hidden row of the room list, its unit component on the row object that is returned.
// Rows step down by 100 and are 80 high, so rows 0, 1 and 2 stand at 120, 20 and -80 with gaps of
// 20.
GameObject* RoomRow(int i, engine::Transform* page) {
    auto* row = ui::Panel(lobby::Row + std::to_string(i), page, {0, 120.0f - 100.0f * static_cast<float>(i)}, {760, 80});
    auto* unit = row->gameObject()->AddComponent<MultiPlayerRoomUnitUI>();
    unit->roomNameInputField = ui::Field(lobby::RowName, row->transform(), {-170, 0}, {380, 60});
    unit->roomMembersInputField = ui::Field(lobby::RowMembers, row->transform(), {110, 0}, {140, 60});
    // The input fields serve as plain displays here; read-only keeps the player from typing over a
    // room's name or member count.
    unit->roomNameInputField->readOnly = true;
    unit->roomMembersInputField->readOnly = true;
    unit->joinRoomButton = ui::LocalizedButton(lobby::RowJoin, row->transform(), {290, 0}, {160, 60}, "Join");
    row->gameObject()->SetActive(false);
    return row->gameObject();
}

}  // namespace

MultiPlayerConnectManager* BuildLobby(engine::Transform* canvas, engine::GameObject* banScreen) {
    auto* go = GameObject::Create("MultiPlayerConnectManager", canvas);
    auto* m = go->AddComponent<MultiPlayerConnectManager>();
    for (const char* stem : ProhibitedWords::Stems()) m->_prohibitedWords.emplace_back(stem);
    m->startMpButton = ui::LocalizedButton(lobby::StartButton, canvas, {510, -160}, {220, 70}, "PLAY");
    m->startMpButtonText = ui::CaptionOf(m->startMpButton.get());
    m->bottomMessageText = ui::Label(lobby::BottomMessage, canvas, {0, -330}, {900, 40}, "", 24);
    m->banLoader = banScreen;

    GameObject* setup = ui::HiddenPanel(lobby::SetupPanel, canvas, {0, 0}, {1000, 700});
    m->mpSetupCanvas = setup;
    m->setupMultiplayerHeaderText = ui::Label(lobby::Header, setup->transform(), {0, 300}, {940, 60}, "", 28);
    auto* main = ui::Panel(lobby::MainPage, setup->transform(), {0, -40}, {960, 560});
    m->mainMenuPanel = main->gameObject();
    m->usernameInputField = ui::Field(lobby::Username, main->transform(), {0, 200}, {600, 64});
    m->roomNameInputField = ui::Field(lobby::RoomName, main->transform(), {0, 110}, {600, 64});
    m->createRoomButton = ui::LocalizedButton(lobby::CreatePublic, main->transform(), {-220, 0}, {300, 70}, "Create room");
    // The argument is what tells the two create buttons apart: true for a public room, false for a
    // hidden one.
    m->createRoomButton->onClick.AddListener([m] { m->CreateRoom(true); }, m);
    m->createHiddenRoomButton =
        ui::LocalizedButton(lobby::CreateHidden, main->transform(), {220, 0}, {300, 70}, "Create hidden room");
    m->createHiddenRoomButton->onClick.AddListener([m] { m->CreateRoom(false); }, m);
    m->joinRoomButton = ui::LocalizedButton(lobby::Join, main->transform(), {-220, -100}, {300, 70}, "Join");
    m->openRoomListButton = ui::LocalizedButton(lobby::OpenList, main->transform(), {220, -100}, {300, 70}, "Rooms");
    m->backButton = ui::LocalizedButton(lobby::Back, main->transform(), {0, -200}, {300, 70}, "Back");
    // Closes the whole set-up panel without going through the manager, unlike the Back button of
    // the list page, which calls CloseRoomList.
    m->backButton->onClick.AddListener([setup] { setup->SetActive(false); }, setup);

    auto* list = ui::Panel(lobby::ListPage, setup->transform(), {0, -40}, {960, 560});
    m->roomListPanel = list->gameObject();
    // List position equals row number. A fourth row would be centred at -180 and run into the Back
    // button, whose top edge is at -185, so raising kRows needs a new layout.
    for (int i = 0; i < lobby::kRows; ++i) m->roomUnitUI.emplace_back(RoomRow(i, list->transform()));
    ui::LocalizedButton(lobby::CloseList, list->transform(), {0, -220}, {300, 70}, "Back")
        ->onClick.AddListener([m] { m->CloseRoomList(); }, m);
    // Both pages cover the same rectangle, so the list must be off for the main page to be the one
    // seen first.
    list->gameObject()->SetActive(false);
    return m;
}

}  // namespace content
