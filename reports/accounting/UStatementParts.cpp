/*
 * Builds the pieces that statement windows are assembled from: an empty three-field table, a
 * framed amount label, a row of three buttons, and a query that turns an account code into a
 * ledger level. The functions keep no state between calls, and the widgets belong to the parent
 * passed in.
 */
#include "reports/accounting/UStatementParts.h"

#include "core/UDM1.h"
#include "core/UOperation.h"

#include "platform/widgets/Boxes.h"

#include <QBoxLayout>
#include <QFrame>
#include <QPushButton>
#include <QLabel>

void CreateStatementLine(db::MemTable& t)
{
    t.ClearFields();
    t.AddField(QStringLiteral("Acc_Code"), db::FieldKind::String);
    t.AddField(QStringLiteral("Item_Name"), db::FieldKind::String);
    t.AddField(QStringLiteral("Calc_Mandeh"), db::FieldKind::Numeric);
    t.CreateTable();
}

QLabel* StatementAmountLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(140);
    // Qt mirrors AlignLeft in a right-to-left layout; AlignAbsolute prevents that.
    l->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    return l;
}

int StatementLedgerLevel(const QString& who, const QString& code)
{
    // Stays 0 when no level from 2 to 4 has this code length, and also when the query fails. If
    // level 3 had length 6, a six-character code would give 3.
    int level = 0;
    TryDatabase(who, {}, [&] {
        const auto rows = FDM1->MSConnection1
                              .Execute(QStringLiteral("SELECT l.Acc_Lvl FROM dbo.Accounting_Lvl l "
                                                      "WHERE l.Lvl_Len = length($1) AND l.Acc_Lvl BETWEEN 2 AND 4 "
                                                      "ORDER BY l.Acc_Lvl LIMIT 1"),
                                       {code})
                              .rows;
        if (!rows.isEmpty())
            level = rows.first().at(0).toInt();
    });
    return level;
}

TStatementButtons AddStatementButtons(QWidget* form, QBoxLayout* root)
{
    auto* buttons = new QHBoxLayout;
    TStatementButtons b{ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر  F5"), form), "BtnCalc"),
                        ui::Named(new QPushButton(QStringLiteral("چاپ گزارش  Ctrl+P"), form), "BtnPrint"),
                        ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), form), "BtnExit")};
    buttons->addWidget(b.calc);
    buttons->addWidget(b.print);
    buttons->addStretch(1);
    buttons->addWidget(b.exit);
    root->addLayout(buttons);
    // In a dialog Qt makes push buttons auto-default, so Enter pressed elsewhere could set one
    // off.
    for (QPushButton* p : {b.calc, b.print, b.exit})
        p->setAutoDefault(false);
    return b;
}
