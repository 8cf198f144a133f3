// The game's web addresses, each a stored setting with a placeholder page of the game's own site as its
// default: the rating page, the developer's page of other games, the game's page (the link players
// share) and the privacy policy. An address counts only when it is an http or https address with a host;
// one stored empty (or of any other kind) switches its control off, so that control is hidden, not dead.
#pragma once

#include <string>
#include <string_view>

namespace ih {
class GameObject;
}

namespace game {

enum class Link { Rating, Developer, GamePage, Privacy };

// The stored address of `link`, its default when none is stored, or "" when the stored one is unusable.
std::string LinkAddress(Link link);
bool HasLinkAddress(Link link);
// Opens the address in the desktop's browser through the application service; false (logged) when
// there is no usable address or it could not be opened.
bool OpenLink(Link link);
// Puts the address on the clipboard; false (logged) when there is no usable address.
bool CopyLink(Link link);
// Hides `control` (when given) unless `link` has a usable address.
void ShowOnlyWithAddress(ih::GameObject* control, Link link);

// An http or https address with a host and without control characters.
bool IsWebAddress(std::string_view url);

}  // namespace game
