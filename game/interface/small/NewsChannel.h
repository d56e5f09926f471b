#pragma once

// The game's news channel: the loading tips that invite players to it end with this address,
// and scenes give it to their link opener buttons. One place, so the tips' lookup keys and the
// buttons cannot drift apart.
inline constexpr const char* NewsChannelLink = "https://t.me/tarnwickhub";
