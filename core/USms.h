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
