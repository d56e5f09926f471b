#pragma once

namespace engine {
class Transform;
}
class MultiPlayerChatManager;

namespace content {

namespace room_chat {
inline constexpr const char* Root = "Chat";
inline constexpr const char* Input = "ChatInput";
inline constexpr const char* Send = "ChatSend";
inline constexpr const char* Content = "ChatContent";
inline constexpr const char* MutedNotice = "ChatMutedNotice";
}  // namespace room_chat

// The chat area of the room scene under `canvas`: the shown lines, the input and its send
// button, with the chat manager on its own view.
MultiPlayerChatManager* BuildRoomChat(engine::Transform* canvas, int viewId);

}  // namespace content
