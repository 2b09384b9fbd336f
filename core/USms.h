#pragma once
// The single-SMS sender that screens of every folder call (a party's login details, a
// reminder): the SMS service registers it when it is set up. Until then nothing is sent
// and the call answers false, so callers never report a message that did not go.

#include <QString>
#include <functional>

// Sends the text to the mobile number; true when the service accepted it.
bool SendSingleSmS(const QString& mobile, const QString& text);

// The sender the SMS service registers; tests may put a stand-in here.
using TSendSingleSmsFn = std::function<bool(const QString& mobile, const QString& text)>;
TSendSingleSmsFn& SendSingleSmsPeer();

// The bulk party window TFSendSms, which the SMS service registers: its property "ActKind"
// says what its action button does with the ticked parties: send them a text
// (K_SendSms), or give them the price group whose id its property "CodeGroup" holds as
// text (K_AssignGuy; the price-group window opens it so, through the form registry).
enum class FormKind : int { K_SendSms = 0, K_AssignGuy = 1 };
