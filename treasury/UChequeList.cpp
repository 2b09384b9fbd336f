#include "treasury/UChequeList.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UTarafHesab.h"
#include "treasury/UCheqeDaryaftee_CSC.h"
#include "treasury/UResidVajh.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/db/FarsiFold.h"
#include "platform/db/Query.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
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

// ---- TChequeListForm ------------------------------------------------------------------

TChequeListForm::TChequeListForm(QWidget* owner, const QString& who, int typeTemp)
    : TQxForm(owner), MsList(&FDM1->MSConnection1), Batch(this, who, typeTemp)
{
    MsList.AddCalculatedField(kCscStateField, db::FieldKind::Integer);
    MsList.AddCalculatedField(kCscTargetField, db::FieldKind::String);
    MsList.OnCalcFields = [this](db::DataSet& d) {
        const qint64 id = d.FieldByName(u"Ch_AutoId").AsLargeInt();
        d.FieldByName(kCscStateField).SetAsInteger(states_.value(id, 0));
        d.FieldByName(kCscTargetField).SetAsString(targets_.value(id));
    };
}

TChequeListForm::~TChequeListForm()
{
    if (!closed_)
        Batch.Drop();
}

void TChequeListForm::AddIssueButtons(QHBoxLayout* row, const QKeySequence& chosenKey)
{
    const TChequeIssueButtons b = NewChequeIssueButtons(this, row);
    BIssue = b.issue;
    BIssuePrint = b.print;
    BBack = b.back;
    connect(BIssue, &QToolButton::clicked, this, [this] { IssueChanges(TChequeBatchIssue::ByDate, false); });
    connect(b.chosen, &QAction::triggered, this, [this] { IssueChanges(TChequeBatchIssue::Chosen, false); });
    connect(BIssuePrint, &QPushButton::clicked, this, [this] { IssueChanges(TChequeBatchIssue::New, true); });
    connect(BBack, &QPushButton::clicked, this, [this] { CloseScreen(); });
    const struct {
        QKeySequence key;
        TChequeBatchIssue::Voucher voucher;
        bool print;
    } keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_S), TChequeBatchIssue::ByDate, false},
                {chosenKey, TChequeBatchIssue::Chosen, false},
                {QKeySequence(Qt::CTRL | Qt::Key_P), TChequeBatchIssue::New, true}};
    for (const auto& k : keys) {
        auto* s = new QShortcut(k.key, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [this, v = k.voucher, p = k.print] { IssueChanges(v, p); });
    }
}

void TChequeListForm::AddLayoutSaving(grid::GridView* grid)
{
    auto* save = new QAction(QStringLiteral("ذخيره تنظيمات نمايش اطلاعات"), grid);
    save->setObjectName(QStringLiteral("A_SaveLayout"));
    QObject::connect(save, &QAction::triggered, grid, [grid] { grid->SaveLayout(); });
    grid->addAction(save);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TChequeListForm::StageChoice(int value, const std::function<bool(qint64, TCSCFormValue&)>& dialog, QWidget* focus)
{
    if (!MsList.Active() || MsList.IsEmpty())
        return;
    const qint64 id = MsList.FieldByName(u"Ch_AutoId").AsLargeInt();
    const int row = MsList.RecNo() - 1;
    TCSCFormValue v;
    if (value != 0 && dialog(id, v)) {
        states_.insert(id, value);
        targets_.insert(id, v.NameDest);
        Batch.Stage(double(id), v);
    } else {
        Batch.Unstage(double(id));
        states_.remove(id);
        targets_.remove(id);
    }
    MsList.RecalculateRow(row);
    if (focus)
        focus->setFocus();
}

void TChequeListForm::ClearChoices()
{
    states_.clear();
    targets_.clear();
}

bool TChequeListForm::PickCounterParty(QLabel* label, const QString& demandCode, int kindIndex)
{
    TSelectTarafHesabOpen o;
    o.viewKind = THVK_Guys;
    o.demandCode = demandCode;
    o.kindIndex = kindIndex;
    const auto th = SelectTarafHesab(this, o);
    if (th && th->TH_SelectedKind != SK_NonSelected) {
        CodeHesab = th->TH_Dem_AccCode;
        label->setText(th->TH_Name);
        return true;
    }
    if (th)
        ShowMsg(kMsgVajhNoSuitableParty);
    CodeHesab.clear();
    label->clear();
    return false;
}

void TChequeListForm::LocateTypedNumber(QLineEdit* box, grid::GridView* grid)
{
    const QString wanted = box->text().trimmed();
    if (MsList.Active() && MsList.Locate(u"Ch_No", QVariant(wanted))) {
        box->clear();
        grid->SyncSelection();
        grid->setFocus();
        return;
    }
    ShowMsg(kMsgCscNotFound);
    box->setFocus();
    box->selectAll();
}

bool TChequeListForm::HasUnsavedWork() const { return Batch.Sum() > Currency(); }

bool TChequeListForm::AskToClose() { return Batch.AskToClose(); }

void TChequeListForm::closeEvent(QCloseEvent* e)
{
    TQxForm::closeEvent(e);
    if (e->isAccepted() && !closed_) {
        closed_ = true;
        MsList.Close();
        Batch.Drop();
    }
}

void TChequeListForm::keyPressEvent(QKeyEvent* e)
{
    if ((e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && e->key() == Qt::Key_Escape) {
        CloseScreen();
        return;
    }
    TQxForm::keyPressEvent(e);
}

void TChequeListForm::resizeEvent(QResizeEvent* e)
{
    TQxForm::resizeEvent(e);
    if (stretchGrid)
        stretchGrid->horizontalHeader()->setStretchLastSection(width() > stretchOver);
}
