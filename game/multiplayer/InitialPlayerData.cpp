/*
 * Stores what the spawner supplies, turning each raw pointer into a handle. Nothing is checked
 * here and the setters are independent of each other, so a getter can return null for whatever was
 * not set.
 */
#include "game/multiplayer/InitialPlayerData.h"

#include "engine/net/rooms/NetworkView.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/interface/CustomDynamicJoystick.h"

void InitialPlayerData::SetControlJoystick(CustomJoystick::CustomDynamicJoystick* v) { _controlJoystick = v; }
void InitialPlayerData::SetMoveUp(engine::Button* v) { _moveUp = v; }
void InitialPlayerData::SetMoveDown(engine::Button* v) { _moveDown = v; }
void InitialPlayerData::SetServerSync(engine::NetworkView* v) { _serverSync = v; }
void InitialPlayerData::SetChat(engine::NetworkView* v) { _chat = v; }
void InitialPlayerData::SetTouchZone(engine::RectTransform* v) { _touchZone = v; }
