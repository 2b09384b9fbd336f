#pragma once
// What the financial statements' windows share (URepTarazName, ULap_business): a
// statement line's rows (Acc_Code, Item_Name, Calc_Mandeh), an amount box, and the ledger
// level of an account row's code for the drill-down.

#include "platform/db/MemTable.h"

#include <QString>

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// The line's rows, made anew and empty.
void CreateStatementLine(db::MemTable& t);
// A framed amount, numbers at the left edge whatever the direction.
QLabel* StatementAmountLabel(QWidget* parent, const QString& name);
// The level (2 general, 3 subsidiary, 4 detail) whose full code length the code has; 0
// for any other length (a group's code, say).
int StatementLedgerLevel(const QString& who, const QString& code);

// The row of a statement window's buttons under its contents: "محاسبه مقادیر  F5" (BtnCalc),
// "چاپ گزارش  Ctrl+P" (BtnPrint), and at the far end "بازگشت  Esc" (BtnExit).
struct TStatementButtons {
    QPushButton* calc;
    QPushButton* print;
    QPushButton* exit;
};
TStatementButtons AddStatementButtons(QWidget* form, QBoxLayout* root);
