#include "Game/CountdownNumber.h"

namespace Vunel::Game {

void CountdownNumber::UpdateText(int number) {
    std::string text;
    for (char digit : std::to_string(number < 0 ? -number : number)) {
        text += "<sprite index=";
        text += digit;
        text += ">";
    }
    CountdownTextPro = text;
}

}  // namespace Vunel::Game
