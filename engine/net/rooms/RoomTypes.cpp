/*
 * Gives each disconnect cause a fixed text; a number outside the enum, which a cast could produce,
 * falls past the switch and also reads "None".
 */
#include "engine/net/rooms/RoomTypes.h"

namespace engine {

std::string_view DisconnectCauseName(DisconnectCause cause) {
    switch (cause) {
    case DisconnectCause::None: return "None";
    case DisconnectCause::NoAnswer: return "NoAnswer";
    case DisconnectCause::ConnectionLost: return "ConnectionLost";
    case DisconnectCause::ClosedByServer: return "ClosedByServer";
    case DisconnectCause::RefusedByServer: return "RefusedByServer";
    case DisconnectCause::LeftByClient: return "LeftByClient";
    }
    return "None";
}

}  // namespace engine
