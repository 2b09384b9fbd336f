/*
 * Keeps the one session object in a function-local static, read by const reference and overwritten
 * whole, and turns login names into scrambled hexadecimal text and back.
 */
#include "core/USession.h"

#include "core/UScramble.h"
#include "core/UTextUtils.h"

namespace {
TSession& session()
{
    static TSession s;
    return s;
}
} // namespace

const TSession& Session() { return session(); }
void SetSession(const TSession& s) { session() = s; }

void ClearSession() { session() = TSession{}; }

QString ScrambledLoginName(const QString& loginName) { return ScrambledHex(loginName, UserNameScrambleKey()); }

QString LoginNameFromScrambled(const QString& stored) { return UnscrambledHex(stored, UserNameScrambleKey()); }
