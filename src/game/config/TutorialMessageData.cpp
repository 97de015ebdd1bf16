// The lookup of a tutorial text.
#include "game/config/TutorialMessageData.h"

namespace game {

std::string TutorialMessageData::GetMessage(int index) const {
    for (const MessageInfo& info : messages)
        if (info.messageIndex == index) return info.message;
    return {};
}

}  // namespace game
