// Who dies when snakes touch: a head running into another snake's body, and two heads meeting; and the
// kill credited to the snake that survives.
#pragma once

namespace qk::main {

class BaseCharacterEntity;

// Main thread only; called from the trigger pass. A dead or invincible snake, a missing one, or two
// snakes of one team take part in no contact.
namespace SnakeContacts {

// `headOwner`'s head ran into a touchable segment of `bodyOwner`: the head's snake dies and the body's
// snake is credited. Nothing when both are one snake.
void HeadIntoBody(BaseCharacterEntity& bodyOwner, BaseCharacterEntity& headOwner);

// The snake that dies when the heads of `a` and `b` meet, or null when neither does. Symmetric: the
// same snake whichever head reports first. Between two computer snakes the lower score dies, at equal
// scores the one shown later (the smaller entity id); a computer snake that meets the player's snake
// dies whatever the scores; any other pair (home or showcase snakes) does nothing.
BaseCharacterEntity* HeadOnLoser(BaseCharacterEntity& a, BaseCharacterEntity& b);

// Both heads report one meeting; the first report decides the pair (the loser dies, the other is
// credited) and the second finds the loser dead, so credit never depends on which head reports first.
void HeadsMeet(BaseCharacterEntity& a, BaseCharacterEntity& b);

// A kill for `killer`: its count, and for the player's snake the bottom hint and the victim's mark on
// the mini map.
void CreditKill(BaseCharacterEntity& killer, const BaseCharacterEntity& victim);

}  // namespace SnakeContacts
}  // namespace qk::main
