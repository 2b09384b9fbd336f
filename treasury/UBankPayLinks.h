#pragma once
// A bank account's payment gateway ("درگاه پرداخت الکترونیکی") and its payment instrument
// declared to the tax system ("ابزارهای پرداخت در سامانه مودیان"), each asked in its own
// dialog, titled with the bank's name and showing it above the boxes. Both keep a password
// the program sends to the peer later: typed in a masked box, never shown back (a stored
// one leaves the box empty with "********" as its hint, and leaving the box empty keeps
// it), and what is written is the stored form the server makes with the installation's key
// (core/USecrets.h, SecretForStorage), under 201101 for a new row and 201102 for a changed
// one. Only the OK button confirms: Enter moves from box to box in the order shown and
// presses the focused button, Ctrl+S does nothing; Esc closes as abort and the cancel
// button as cancel, neither asking. The dialogs write nothing: the bank screen runs the
// procedures with what was confirmed.

class QWidget;
class QString;
class TRecord;

// The gateway. Columns: PayLinkID, PayLinkName, PayLinkKind (the gateway's kind, "ESP"),
// UserName, PayLinkDesc, Active (bool); RowID for a stored gateway (none for a new one).
// The code, the name, the user name and, for a gateway with no stored password, the
// password are required, refused in that order. On OK the boxes are stored back (trimmed,
// NULL when empty) and Pass holds what is to be written: the stored form of the typed
// password, the row's stored text (in the server's form) when none was typed, NULL when
// there is none. True then; false when the dialog was left or the password's stored form
// could not be had (the reason was shown).
bool AskEPayment(QWidget* owner, const QString& bankName, TRecord& gateway);

// The instrument. Columns: TID (required), TIinn, TAcceptorNu, TKind (0 "POS", 1 "WEB"),
// TUserName; RowID for a stored instrument. On OK as the gateway, the password in TPass (not
// required).
bool AskBankTerminal(QWidget* owner, const QString& bankName, TRecord& terminal);
