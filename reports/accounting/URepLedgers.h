#pragma once
// The ledgers of one account over a period, on the account report frame
// (ledger/UAccountReport): the detail ledger TFRepTafzil, the subsidiary ledger TFRepMoein,
// the general ledger TFRepKoll and the group ledger TFRepGoroh. Each main-window action
// opens its ledger on the first voucher set, its "Grade2" twin on the second (Sanad_Kind);
// other screens open the detail, subsidiary and general ledgers on an account through
// OpenLedger (ledger/UAccountReport.h).
//
// The detail ledger adds the description and amount searches, the sums of the selected
// rows, the rows drawn red while the balance runs against the account's nature
// (AccStatus), and F7: the statement of the party that owns the account, opened through
// the registry (nothing until the party statement is registered, nothing for an account
// no party owns).

#include "ledger/UAccountReport.h"

class TFRepTafzil : public TFAccountReport {
    Q_OBJECT
public:
    explicit TFRepTafzil(QWidget* owner = nullptr);
    // F7: the party statement of the shown detail account.
    void ShowPartyStatement();
    TScreenOpener* Dispatcher = nullptr;   // the party statement's opener (the main window's when null)

protected:
    void OwnCommand(int) override { ShowPartyStatement(); }
};

class TFRepMoein : public TFAccountReport {
    Q_OBJECT
public:
    explicit TFRepMoein(QWidget* owner = nullptr);
};

class TFRepKoll : public TFAccountReport {
    Q_OBJECT
public:
    explicit TFRepKoll(QWidget* owner = nullptr);
};

class TFRepGoroh : public TFAccountReport {
    Q_OBJECT
public:
    explicit TFRepGoroh(QWidget* owner = nullptr);
};

void RegisterLedgerScreens();
// The ledger of a level (1 group … 4 detail): its function, result table, print and
// export names.
TLedgerKind LedgerKind(int level);

inline const QString kMsgLedgerTafzilEmpty = QStringLiteral("لطفا") + u'"' + QStringLiteral(" کد ديگري انتخاب کنيد");
inline const QString kMsgLedgerMoeinEmpty = QStringLiteral("کد کـــــــــــــــــــــل داراي معين نمي باشد. کد ديگري انتخاب کنيد");
inline const QString kMsgLedgerOtherCode = QStringLiteral("کد ديگري انتخاب کنيد");
