/*
 * Lists commitments and lets the user add, change, delete and mark them as done. Two filters work
 * side by side: the date range goes to the server with the query, the name search runs over the
 * rows already read. The write handlers follow one path: test the right, test the current row
 * where one is needed, ask the user, call a database function inside TryDatabase and read again
 * through Refresh. Whether the fiscal year takes changes is asked once, in the constructor, and
 * kept as the enabled state of the write buttons.
 */
#include "reports/accounting/UFutureCommiment.h"

#include "core/FiscalYear.h"
#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/USolarDate.h"
#include "core/UYearRule.h"
#include "platform/db/FarsiFold.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "reports/accounting/UFutureCommimentDone.h"
#include "reports/accounting/UFutureCommiment_NE.h"
#include "reports/accounting/URepSoratHesabGuys.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Serves both as the window's object name and as the name given to TryDatabase.
const QString kWho = QStringLiteral("FFutureCommiment");
// Stands in the date boxes for no date: month 00 and day 00 do not make a valid date, so Refresh
// reads without a range.
const QString kNoDate = QStringLiteral("1300/00/00");

} // namespace

TFFutureCommiment::TFFutureCommiment(QWidget* owner) : TQxForm(owner), MsList(&FDM1->MSConnection1)
{
    setObjectName(kWho);
    setWindowTitle(QStringLiteral("تعهدات"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(900, 520);
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* range = new QGroupBox(QStringLiteral(" محدوده تاريخي "), this);
    auto* rg = new QHBoxLayout(range);
    EdFrom = ui::Named(new ui::SolarDateEdit(range), "EdFrom");
    EdTo = ui::Named(new ui::SolarDateEdit(range), "EdTo");
    BFilter = ui::Named(new QPushButton(QStringLiteral("فيلتر  F6"), range), "BFilter");
    BRemoveFilter = ui::Named(new QPushButton(QStringLiteral("حذف فيلتر  F5"), range), "BRemoveFilter");
    rg->addWidget(new QLabel(QStringLiteral("از تاريخ :"), range));
    rg->addWidget(EdFrom);
    rg->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), range));
    rg->addWidget(EdTo);
    rg->addWidget(BFilter);
    rg->addWidget(BRemoveFilter);
    top->addWidget(range);
    top->addStretch(1);
    top->addWidget(new QLabel(QStringLiteral("جستجوي نام طرف حساب:"), this));
    EdSearch = ui::Named(new QLineEdit(this), "EdSearch");
    EdSearch->setMinimumWidth(200);
    top->addWidget(EdSearch);
    root->addLayout(top);

    // A NULL AzDate turns the range off. Otherwise the dates are compared as text, which works for
    // whole yyyy/mm/dd dates: 1403/02/05 sorts before 1403/10/01. The left joins keep a commitment
    // whose party or kind has no matching row. FC_RowID gives rows of the same day a fixed order.
    MsList.SetSQL(QStringLiteral(
        "SELECT f.FC_RowID, f.FC_RagDate, f.FC_GCode, f.FC_GName, f.CommimentKind, f.CommimentType_DefValue, f.CommimentDesc, "
        "f.CommimentDate, f.CommimentPrice, f.DoState, f.DoDate, f.DoDesc, g.G_Name, d.Note, "
        "CASE f.CommimentKind WHEN 'TU' THEN ' نسبت به ما' WHEN 'TO' THEN ' نسبت به ديگران' END AS CKind, "
        "CASE f.DoState WHEN 'N' THEN 'انجام نشده' WHEN 'D' THEN 'انجام شده' END AS State "
        "FROM dbo.FutureCommiment f LEFT JOIN dbo.Guys g ON g.Guy_Code = f.FC_GCode "
        "LEFT JOIN dbo.Defined_Value d ON d.ID = f.CommimentType_DefValue "
        "WHERE (CAST(:AzDate AS text) IS NULL OR f.CommimentDate BETWEEN CAST(:AzDate AS text) AND CAST(:TaDate AS text)) "
        "ORDER BY f.CommimentDate, f.FC_RowID"));
    // The name search keeps the rows whose typed name holds the text (Persian-folded).
    MsList.OnFilterRecord = [this](db::DataSet& ds) {
        // The box and the name go through the same folding before they are compared, and an empty
        // box keeps the row.
        const QString t = db::FarsiFold(EdSearch->text().trimmed());
        return t.isEmpty() || db::FarsiFold(ds.FieldByName(u"FC_GName").AsString()).contains(t, Qt::CaseInsensitive);
    };
    Grid = ui::Named(new grid::GridView(this), "cxGrid1");
    // Cells are not edited in place; changes go through the dialogs, where the rights are tested
    // first.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->SetDataSet(&MsList);
    Grid->SetColumns({{QStringLiteral("FC_GName"), QStringLiteral("نام طرف حساب"), 150, true, true},
                      {QStringLiteral("CommimentDesc"), QStringLiteral("شرح"), 180, true, true},
                      {QStringLiteral("CommimentPrice"), QStringLiteral("مبلغ"), 110, true, true},
                      {QStringLiteral("CommimentDate"), QStringLiteral("تاريخ اجرا"), 80, true, true},
                      {QStringLiteral("Note"), QStringLiteral("نوع تعهد"), 100, true, true},
                      {QStringLiteral("CKind"), QStringLiteral("ماهيت تعهد"), 115, true, true},
                      {QStringLiteral("State"), QStringLiteral("وضعيت"), 80, true, true},
                      {QStringLiteral("DoDate"), QStringLiteral("تاريخ انجام تعهد"), 90, true, true},
                      {QStringLiteral("DoDesc"), QStringLiteral("شرح زمان اجرا"), 150, false, true}});
    Grid->SetExportName([] { return QStringLiteral("لیست تعهدات"); });
    // The right is looked up when the grid asks, not when the screen is built.
    Grid->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    grid::InstallGridMenu(*Grid);
    root->addWidget(Grid, 1);

    auto* buttons = new QHBoxLayout;
    BNew = ui::Named(new QPushButton(QStringLiteral("جديد      F2"), this), "BNew");
    BEdit = ui::Named(new QPushButton(QStringLiteral(" اصلاح     F4"), this), "BEdit");
    BDelete = ui::Named(new QPushButton(QStringLiteral("حذف    F3"), this), "BDelete");
    BDone = ui::Named(new QPushButton(QStringLiteral("ثبت اجراي تعهد"), this), "BDone");
    BExport = NewExportButton(this, "BExport", [this](grid::ExportFormat f) { Export(f); });
    BBack = ui::Named(new QPushButton(QStringLiteral("بازگشت    Esc"), this), "BBack");
    for (QWidget* b : std::initializer_list<QWidget*>{BNew, BEdit, BDelete, BDone, BExport, BBack})
        buttons->addWidget(b);
    buttons->addStretch(1);
    root->addLayout(buttons);

    // The F2, F3 and F4 shortcuts below test the same enabled state, so they do nothing either in
    // a year that takes no changes.
    const bool open = YearTakesChanges();
    for (QPushButton* b : {BNew, BEdit, BDelete, BDone})
        b->setEnabled(open);
    EdFrom->SetDate(kNoDate);
    EdTo->SetDate(kNoDate);

    connect(BNew, &QPushButton::clicked, this, &TFFutureCommiment::NewCommitment);
    connect(BEdit, &QPushButton::clicked, this, &TFFutureCommiment::EditCommitment);
    connect(BDelete, &QPushButton::clicked, this, &TFFutureCommiment::DeleteCommitment);
    connect(BDone, &QPushButton::clicked, this, &TFFutureCommiment::MarkDone);
    connect(BFilter, &QPushButton::clicked, this, &TFFutureCommiment::SpeedButton1Click);
    connect(BRemoveFilter, &QPushButton::clicked, this, &TFFutureCommiment::RemoveFilter);
    connect(BBack, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(EdSearch, &QLineEdit::textChanged, this, [this] {
        // Switching the filter off and on makes MsList test its rows against the new text; setting
        // it to true again while it is already on might change nothing. The grid's selection is
        // then brought back in line with the rows left.
        MsList.SetFiltered(false);
        MsList.SetFiltered(true);
        Grid->SyncSelection();
    });
    // On before the list is first read, so the search also holds for rows that a later Refresh
    // brings in.
    MsList.SetFiltered(true);
    for (const auto& [key, button] : std::initializer_list<std::pair<Qt::Key, QPushButton*>>{
             {Qt::Key_F2, BNew}, {Qt::Key_F3, BDelete}, {Qt::Key_F4, BEdit}}) {
        // The key works by clicking the button, which keeps one path for both. The context limits
        // it to focus inside this screen, so the same keys stay free for other screens.
        auto* s = new QShortcut(QKeySequence(key), this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [button] {
            if (button->isEnabled())
                button->click();
        });
    }
    // F5, F6, Enter, Down and Delete are handled for these boxes in eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{EdFrom, EdTo, EdSearch})
        w->installEventFilter(this);
    resize(1000, 600);
}

// Loads the list on the first show. If Refresh was called before that, the list is already open
// and is not read twice.
void TFFutureCommiment::FormShow()
{
    if (shown_)
        return;
    shown_ = true;
    if (!MsList.Active())
        Refresh();
}

QString TFFutureCommiment::fromText() const { return EdFrom->Date(); }
QString TFFutureCommiment::toText() const { return EdTo->Date(); }
// Setting an end of the range changes the box alone; the list follows at the next Refresh.
void TFFutureCommiment::setFromText(const QString& t) { EdFrom->SetDate(t); }
void TFFutureCommiment::setToText(const QString& t) { EdTo->SetDate(t); }

// Reads the list with the range in the boxes, or without one unless both ends are valid: a start
// of 1403/01/01 with an empty end lists commitments of any date. The write handlers and both
// filter buttons end here.
void TFFutureCommiment::Refresh()
{
    const QString from = EdFrom->Date().trimmed(), to = EdTo->Date().trimmed();
    const bool ranged = IsValidFarsiDate(from) && IsValidFarsiDate(to);
    // Taken before the list is closed, because the position is lost with it.
    const int row = MsList.Active() ? MsList.RecNo() : 0;
    TryDatabase(kWho, {}, [&] {
        MsList.Close();
        MsList.ParamByName(u"AzDate").SetValue(ranged ? QVariant(WholeFarsiDate(from)) : QVariant());
        MsList.ParamByName(u"TaDate").SetValue(ranged ? QVariant(WholeFarsiDate(to)) : QVariant());
        MsList.Open();
    });
    // The place is kept by row number, not by commitment: after the last of five rows is deleted,
    // the smaller of 5 and 4 puts the cursor on row 4. After a change of date the same number may
    // hold another commitment.
    if (row > 0 && MsList.Active() && !MsList.IsEmpty())
        MsList.SetRecNo(qMin(row, MsList.RecordCount()));
    Grid->SyncSelection();
}

// Refresh drops an incomplete range without a word, so the filter button tests each end first,
// names the bad one and puts the cursor in its box.
void TFFutureCommiment::SpeedButton1Click()
{
    if (!IsValidFarsiDate(EdFrom->Date().trimmed())) {
        ShowMsg(kMsgFcBadFrom);
        EdFrom->setFocus();
        return;
    }
    if (!IsValidFarsiDate(EdTo->Date().trimmed())) {
        ShowMsg(kMsgFcBadTo);
        EdTo->setFocus();
        return;
    }
    Refresh();
}

// Both ends are set back to the no-date text, which makes the following Refresh send NULL for the
// range.
void TFFutureCommiment::RemoveFilter()
{
    EdFrom->SetDate(kNoDate);
    EdTo->SetDate(kNoDate);
    Refresh();
}

// Looks for one right in the user's set for this screen and shows the refusal itself, so a caller
// just returns on false.
bool TFFutureCommiment::allowed(quint8 right)
{
    if (UserAccess.F_FutureCommiment.Has(TypeItem(right)))
        return true;
    ShowRefusal(TRefusal::Operation);
    return false;
}

// Needs no current row. A cancelled dialog ends the call before the database is touched.
void TFFutureCommiment::NewCommitment()
{
    if (!allowed(quint8(TI_Create)))
        return;
    TFFutureCommiment_NE dlg(this);
    if (ui::ExecModal(dlg) != mrOk)
        return;
    // The dialog's values fill $1 to $8 by position, so their order must match the function's
    // parameters; the ninth argument is a constant 0.
    const bool ok = TryDatabase(kWho, {}, [&] {
        FDM1->MSConnection1.Execute(QStringLiteral("SELECT dbo.new_FutureCommiment($1, $2, $3, $4, $5, $6, $7, $8, 0)"), dlg.Values());
    });
    if (!ok)
        return;
    ShowMsg(kMsgCommimentSaved);
    // The new row is placed by its date, and Refresh goes back to the former row number, so the
    // new commitment need not be the current row.
    Refresh();
}

// Changes the current commitment in the same dialog as a new one, filled from the list's row.
void TFFutureCommiment::EditCommitment()
{
    if (!allowed(quint8(TI_Edit)))
        return;
    if (!MsList.Active() || MsList.IsEmpty()) {
        ShowMsg(kMsgCommimentNoEdit);
        return;
    }
    // Taken before the dialog runs, so the change goes to the commitment the user was shown even
    // if the list's current row moves meanwhile.
    const int id = MsList.FieldByName(u"FC_RowID").AsInteger();
    TFFutureCommiment_NE dlg(this);
    dlg.FillFrom(MsList, false);
    if (ui::ExecModal(dlg) != mrOk)
        return;
    // The function answers with one number, where 1 means changed. The id goes in front of the
    // dialog's values, which therefore fill $2 to $9, one place further on than for a new
    // commitment.
    int status = 0;
    const bool ok = TryDatabase(kWho, {}, [&] {
        status = FDM1->MSConnection1
                     .Execute(QStringLiteral("SELECT dbo.Edit_FutureCommiment($1, $2, $3, $4, $5, $6, $7, $8, $9)"),
                              QVariantList{id} + dlg.Values())
                     .rows.first()
                     .first()
                     .toInt();
    });
    if (!ok)
        return;
    // Done for an answer other than 1 as well, so a row that no longer exists leaves the list.
    Refresh();
    // A row another user deleted meanwhile.
    ShowMsg(status == 1 ? kMsgCommimentEdited : QStringLiteral("داده ي مورد نظر براي اصلاح در سيستم وجود ندارد"));
}

// Tests the right and the row before asking, so the question is not put for a deletion that could
// not start.
void TFFutureCommiment::DeleteCommitment()
{
    if (!allowed(quint8(TI_Delete)))
        return;
    if (!MsList.Active() || MsList.IsEmpty()) {
        ShowMsg(kMsgCommimentNoDelete);
        return;
    }
    if (!AskYesNo(kMsgCommimentAskDelete))
        return;
    const int id = MsList.FieldByName(u"FC_RowID").AsInteger();
    // Starts at 0, so the deletion is reported as done just when the function has answered 1.
    int status = 0;
    if (!TryDatabase(kWho, {}, [&] {
            status = FDM1->MSConnection1.Execute(QStringLiteral("SELECT dbo.Del_FutureCommiment($1)"), {id}).rows.first().first().toInt();
        }))
        return;
    // The list is read again before the message, so it is already up to date behind the box.
    Refresh();
    // A done commitment stays: the failure, not the deletion, is told.
    ShowMsg(status == 1 ? kMsgCommimentDeleted : kMsgCommimentDeleteFailed);
}

// Works on a row whose DoState is N; on a row already done, or an empty list, it returns without a
// message.
void TFFutureCommiment::MarkDone()
{
    if (!allowed(quint8(TI_View)))
        return;
    if (!MsList.Active() || MsList.IsEmpty() || MsList.FieldByName(u"DoState").AsString().trimmed() != u"N")
        return;
    const int id = MsList.FieldByName(u"FC_RowID").AsInteger();
    // AskCommimentDone fills both; when it returns false nothing is written.
    QString day, note;
    if (!AskCommimentDone(this, day, note))
        return;
    if (!TryDatabase(kWho, {}, [&] {
            FDM1->MSConnection1.Execute(QStringLiteral("SELECT dbo.Set_FutureCommimentDone($1, $2, $3)"), {id, day, note});
        }))
        return;
    Refresh();
}

void TFFutureCommiment::Export(grid::ExportFormat f) { ExportUnderSwitch(*Grid, f, this); }

// Takes keys from the three boxes before the boxes see them; returning true keeps a key from
// having its usual effect there as well. F5 and F6 have no shortcut in the constructor and work
// from the two date boxes.
bool TFFutureCommiment::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == EdSearch) {
            // Delete empties the whole box instead of one character; the text change then runs the
            // search again and brings the hidden rows back.
            if (k->key() == Qt::Key_Delete) {
                EdSearch->clear();
                return true;
            }
            if (enter || k->key() == Qt::Key_Down) {
                Grid->setFocus();
                return true;
            }
        }
        if (o == EdFrom || o == EdTo) {
            if (k->key() == Qt::Key_F6) {
                SpeedButton1Click();
                return true;
            }
            if (k->key() == Qt::Key_F5) {
                RemoveFilter();
                return true;
            }
            // Enter walks from the start date to the end date and from there to the filter button,
            // which it does not press.
            if (enter) {
                (o == EdFrom ? static_cast<QWidget*>(EdTo) : static_cast<QWidget*>(BFilter))->setFocus();
                return true;
            }
        }
    }
    return TQxForm::eventFilter(o, e);
}

void TFFutureCommiment::keyPressEvent(QKeyEvent* e)
{
    // The keypad flag is masked out, so it does not count as a modifier; Esc together with Shift,
    // Ctrl or Alt goes on to the base form.
    if ((e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && e->key() == Qt::Key_Escape) {
        CloseScreen();
        return;
    }
    TQxForm::keyPressEvent(e);
}

void RegisterFutureCommimentScreen() { RegisterScreen<TFFutureCommiment>(QStringLiteral("TFFutureCommiment")); }
