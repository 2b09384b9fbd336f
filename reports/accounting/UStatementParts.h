#pragma once
// What the financial statements' windows share (URepTarazName, ULap_business): a
// statement line's rows (Acc_Code, Item_Name, Calc_Mandeh), an amount box, and the ledger
// level of an account row's code for the drill-down.

#include "platform/db/MemTable.h"

#include <QString>

class QLabel;
class QWidget;

// The line's rows, made anew and empty.
void CreateStatementLine(db::MemTable& t);
// A framed amount, numbers at the left edge whatever the direction.
QLabel* StatementAmountLabel(QWidget* parent, const QString& name);
// The level (2 general, 3 subsidiary, 4 detail) whose full code length the code has; 0
// for any other length (a group's code, say).
int StatementLedgerLevel(const QString& who, const QString& code);
