// The day's pop-ups the home screen puts into the pop-up queue as it opens (queued, shown later one
// after another once the home screen starts the queue).
#pragma once

namespace qk::main::HomePopUps {

// The daily sign-in (135), when the network time is known (asking starts a fetch when it is not) and
// the player has not signed in today. The way home queues it too.
void QueueSignIn();

// In this order: the sign-in, the questionnaire under its own rules, and the event form
// (181) while an event runs and `eventFormDue` (cleared once queued: one home screen queues it once).
void QueueDayPopUps(bool& eventFormDue);

}  // namespace qk::main::HomePopUps
