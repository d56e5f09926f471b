/*
 * Builds the chat panel and returns its manager, which sits on the panel's own object beside the
 * network view. The manager reaches the lines, the input and the muted notice through its fields,
 * and the send button calls back into it. The caller still has to set the manager's globalSync and
 * connect the mute event.
 */
#include "content/scenes/mp_scene/RoomChat.h"

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Localization/Localization.h"
#include "game/multiplayer/MultiPlayerChatManager.h"

namespace content {

MultiPlayerChatManager* BuildRoomChat(engine::Transform* canvas, int viewId) {
    auto* root = ui::Panel(room_chat::Root, canvas, {-420, 180}, {420, 300});
    // The view gets its id before the manager is added, so the manager never shares the object
    // with an unnumbered view.
    root->gameObject()->AddComponent<engine::NetworkView>()->viewID = viewId;
    auto* chat = root->gameObject()->AddComponent<MultiPlayerChatManager>();

    engine::TextLabel* content = ui::Label(room_chat::Content, root->transform(), {0, 30}, {420, 240}, "", 18);
    content->supportRichText = true;
    chat->chatContent = content;

    auto* fieldImage = ui::Picture(room_chat::Input, root->transform(), {-50, -130}, {320, 40}, "field");
    auto* field = fieldImage->gameObject()->AddComponent<engine::InputField>();
    engine::TextLabel* text = ui::Label("Text", fieldImage->transform(), {0, 0}, {320, 40}, "", 18);
    text->color = engine::Color::black();
    // Typed characters show in this child label, so it must exist before the field can be given
    // it.
    field->textComponent = engine::Ref<engine::TextLabel>(text);
    chat->chatInput = field;
    // Has the same place and size as the typed text and is created after it, so it lies over the
    // text when shown. It starts hidden and empty.
    engine::TextLabel* muted = ui::Label(room_chat::MutedNotice, fieldImage->transform(), {0, 0}, {320, 40}, "", 18);
    muted->color = engine::Color{0.8f, 0.1f, 0.1f, 1.0f};
    muted->gameObject()->SetActive(false);
    chat->mutedNotice = muted;

    engine::Button* send = ui::Button(room_chat::Send, root->transform(), {160, -130}, {90, 40},
                                      Localization::Localization::GetLocalizedText("Send"));
    send->onClick.AddListener([chat] { chat->SubmitChat(); }, chat);
    return chat;
}

}  // namespace content
