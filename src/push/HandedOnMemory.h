#pragma once

#include "push/PushEngineImp.h"
#include "push/PushSession.h"

namespace QuendrixAPI {

// What the ended logins of the process have handed on to the client, kept for the life of the process for each flow
// path, broker, user and kind of stream: a later login there, of the same trader object or of one created after it,
// resumes after it, where a store that a full disk kept from taking it would give the rest again. Only the latest
// trading day of each is kept.
HandedOn RecallHandedOn(const StreamIdentity& stream);
// Takes nothing of the memory back: of two trader objects at once, a numbered stream keeps what the one that came
// further had, with its orders, and a stream without numbers what either had.
void RememberHandedOn(const StreamIdentity& stream, HandedOn handedOn);
// Forgets it all, as a restart of the program does: for the tests, which start a client again inside one process.
void ForgetHandedOn();

}  // namespace QuendrixAPI
