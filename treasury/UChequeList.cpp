#include "treasury/UChequeList.h"

#include "core/GeneralUnit.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/db/FarsiFold.h"
#include "platform/db/Query.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

void TChequeRange::Bind(db::Query& q) const
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
}

TChequeRange ChequeRange(const ui::SolarDateEdit* from, const ui::SolarDateEdit* to, const QString& accColumn,
                         const QString& accCode, const ui::CurrencyEdit* price, const QString& prefix)
{
    TChequeRange r;
    if (from && from->IsValid()) {
        r.where += QStringLiteral(" AND %1Ch_Date >= :FromDate").arg(prefix);
        r.values.insert(QStringLiteral("FromDate"), QDateTime(FarsiStrToDate(from->Date()), QTime(0, 0)));
    }
    if (to && to->IsValid()) {
        r.where += QStringLiteral(" AND %1Ch_Date <= :ToDate").arg(prefix);
        r.values.insert(QStringLiteral("ToDate"), QDateTime(FarsiStrToDate(to->Date()), QTime(0, 0)));
    }
    if (!accCode.isEmpty() && !accColumn.isEmpty()) {
        r.where += QStringLiteral(" AND %1 = :AccCode").arg(accColumn);
        r.values.insert(QStringLiteral("AccCode"), accCode);
    }
    if (price) {
        if (const auto p = price->TryValue(); p && !price->text().trimmed().isEmpty() && !p->IsZero()) {
            r.where += QStringLiteral(" AND %1Ch_Price = :Price").arg(prefix);
            r.values.insert(QStringLiteral("Price"), p->ToString());
        }
    }
    return r;
}

TChequeIssueButtons NewChequeIssueButtons(QWidget* parent, QHBoxLayout* row)
{
    TChequeIssueButtons b{};
    b.issue = ui::Named(new QToolButton(parent), "BIssue");
    b.issue->setText(QStringLiteral("صدور تغييرات  Ctrl+S"));
    b.issue->setPopupMode(QToolButton::MenuButtonPopup);
    b.issue->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* menu = new QMenu(b.issue);
    b.chosen = menu->addAction(QStringLiteral("صدور تغييرات در سند مورد نظر"));
    b.chosen->setObjectName(QStringLiteral("AIssueChosen"));
    b.issue->setMenu(menu);
    b.issue->setMinimumWidth(150);
    b.print = ui::Named(new QPushButton(QStringLiteral("صدور تغييرات با چاپ  Ctrl+P"), parent), "BIssuePrint");
    b.back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), parent), "BBack");
    row->addWidget(b.issue);
    for (QPushButton* p : {b.print, b.back}) {
        p->setAutoDefault(false);
        p->setMinimumWidth(150);
        row->addWidget(p);
    }
    return b;
}

bool SeekChequePrefix(db::DataSet& ds, const QString& field, const QString& text, bool fresh)
{
    const QString wanted = db::FarsiFold(text.trimmed());
    if (wanted.isEmpty() || !ds.Active())
        return false;
    for (int r = fresh ? 0 : ds.RecNo(); r < ds.RecordCount(); ++r) {
        ds.SetRecNo(r + 1);
        if (db::FarsiFold(ds.FieldByName(field).AsString().trimmed()).startsWith(wanted, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void SearchChequeList(db::DataSet& ds, grid::GridView* grid, QLineEdit* box, const QString& field, bool& fresh,
                      const QString& first, const QString& next)
{
    if (!ds.Active() || ds.IsEmpty()) {
        ShowMsg(kMsgCscNothingToSearch);
        return;
    }
    const bool wasFresh = fresh;
    if (SeekChequePrefix(ds, field, box->text(), fresh)) {
        fresh = false;
        grid->SyncSelection();
        grid->setFocus();
        return;
    }
    fresh = true;
    ShowMsg(wasFresh ? first : next);
    box->setFocus();
    box->selectAll();
}
