#pragma once
// A cheque's states (Cheqe.Ch_Status) and the texts the lists show: received cheques 0 to
// 6, paid cheques 7 to 9. The server's dbo.ChequeStatuses() gives the same texts to the
// lists it fills. And the number a series of cheques proposes after one.

#include <QString>

enum class TChequeStatus {
    NotCollected = 0,   // received, on hand
    InCollection = 1,   // handed to a bank for collection
    Bounced = 2,
    Collected = 3,      // into one of our bank accounts
    GivenBack = 4,      // to its payer
    Cashed = 5,         // into a cash box
    Assigned = 6,       // endorsed to a party or an account
    NotCleared = 7,     // paid, not yet cleared
    Cleared = 8,
    TakenBack = 9,      // a paid cheque given back to us
};

// The list text of a state; empty for a code outside 0 to 9.
QString ChequeStatusText(int status);
// Whether the state is a received cheque's (0 to 6) or a paid cheque's (7 to 9).
inline bool IsReceivedChequeStatus(int status) { return status >= 0 && status <= 6; }

// The cheque number after `number` in a series: a number of fewer than 3 characters plus
// one ("7" → "8"); else, when its last 3 characters are digits, they plus one, padded with
// zeros to 3 digits ("A-0099" → "A-0100", "999" → "1000"); else empty ("AB").
QString NextChequeNumber(const QString& number);
