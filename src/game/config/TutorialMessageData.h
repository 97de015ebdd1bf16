// The tutorial texts of one scene, asked for by message index.
#pragma once

#include <string>
#include <vector>

namespace game {

struct TutorialMessageData {
    struct MessageInfo {
        int messageIndex = 0;
        std::string message;
    };

    std::vector<MessageInfo> messages;

    // The text of the first entry with that index; the empty text when none has it.
    std::string GetMessage(int index) const;
};

}  // namespace game
