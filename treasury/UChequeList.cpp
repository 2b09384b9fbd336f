/*
 * Provides the common parts of the cheque screens: range conditions, searching, the list form with
 * its batch, and helpers for the reports. In TChequeListForm a choice in the grid goes to
 * StageChoice, which runs a dialog, stages the result in Batch and records it in states_ and
 * targets_. Two calculated fields read those maps by Ch_AutoId, so the choices show in the grid
 * without being columns of the query. Closing or destroying the form drops the batch once, guarded
 * by closed_. The free functions below the form keep no state of their own.
 */
#include "treasury/UChequeList.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UTarafHesab.h"
#include "treasury/UResidVajh.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/db/FarsiFold.h"
#include "platform/db/Query.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// The query's text must already contain the where part, since each value is bound to a parameter
// named there.
void TChequeRange::Bind(db::Query& q) const
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
}

// Builds conditions and values side by side, so a skipped filter leaves neither behind. Each
// condition begins with AND, so the caller's statement needs a WHERE before it. With only a valid
// start date and the prefix "c." the result is " AND c.Ch_Date >= :FromDate" and one value.
TChequeRange ChequeRange(const ui::SolarDateEdit* from, const ui::SolarDateEdit* to, const QString& accColumn,
                         const QString& accCode, const ui::CurrencyEdit* price, const QString& prefix)
{
    TChequeRange r;
    if (from && from->IsValid()) {
        r.where += QStringLiteral(" AND %1Ch_Date >= :FromDate").arg(prefix);
        r.values.insert(QStringLiteral("FromDate"), QDateTime(FarsiStrToDate(from->Date()), QTime(0, 0)));
    }
    // Both bounds are inclusive and set at midnight, so the same day in both boxes selects the
    // cheques stamped with that day's midnight.
    if (to && to->IsValid()) {
        r.where += QStringLiteral(" AND %1Ch_Date <= :ToDate").arg(prefix);
        r.values.insert(QStringLiteral("ToDate"), QDateTime(FarsiStrToDate(to->Date()), QTime(0, 0)));
    }
    // The account column is used as given, without the prefix, so a caller that needs an alias
    // includes it in the name.
    if (!accCode.isEmpty() && !accColumn.isEmpty()) {
        r.where += QStringLiteral(" AND %1 = :AccCode").arg(accColumn);
        r.values.insert(QStringLiteral("AccCode"), accCode);
    }
    if (price) {
        // A blank, unreadable or zero price means no price filter, not a search for cheques of
        // price 0.
        if (const auto p = price->TryValue(); p && !price->text().trimmed().isEmpty() && !p->IsZero()) {
            r.where += QStringLiteral(" AND %1Ch_Price = :Price").arg(prefix);
            r.values.insert(QStringLiteral("Price"), p->ToString());
        }
    }
    return r;
}

// Builds the buttons and gives them to the parent; the caller connects their signals.
TChequeIssueButtons NewChequeIssueButtons(QWidget* parent, QHBoxLayout* row)
{
    TChequeIssueButtons b{};
    b.issue = ui::Named(new QToolButton(parent), "BIssue");
    b.issue->setText(QStringLiteral("صدور تغييرات  Ctrl+S"));
    // Splits the button: the main part emits clicked, while the arrow opens the menu with the
    // chosen-voucher action.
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
        // Keeps Enter in an entry field from pressing one of these buttons when they sit in a
        // dialog.
        p->setAutoDefault(false);
        p->setMinimumWidth(150);
        row->addWidget(p);
    }
    return b;
}

// Moves the data set to the next row whose field starts with the text, ignoring case and folding
// Persian letters on both sides. Blank text or a closed data set finds nothing and moves nothing.
bool SeekChequePrefix(db::DataSet& ds, const QString& field, const QString& text, bool fresh)
{
    const QString wanted = db::FarsiFold(text.trimmed());
    if (wanted.isEmpty() || !ds.Active())
        return false;
    // RecNo counts from 1 and r from 0, so starting at RecNo means the row after the current one.
    // On record 3, r is 3 and the first row tried is record 4.
    for (int r = fresh ? 0 : ds.RecNo(); r < ds.RecordCount(); ++r) {
        ds.SetRecNo(r + 1);
        if (db::FarsiFold(ds.FieldByName(field).AsString().trimmed()).startsWith(wanted, Qt::CaseInsensitive))
            return true;
    }
    // The rows were tried by moving the cursor, so after a failed search it no longer stands where
    // it began.
    return false;
}

// Each call finds one match, and the caller's fresh flag carries the position between calls. A hit
// sets it to false, so the next call goes on below; a miss sets it to true, so the one after
// starts at the top.
void SearchChequeList(db::DataSet& ds, grid::GridView* grid, QLineEdit* box, const QString& field, bool& fresh,
                      const QString& first, const QString& next)
{
    if (!ds.Active() || ds.IsEmpty()) {
        ShowMsg(kMsgCscNothingToSearch);
        return;
    }
    // Kept aside because fresh is reset before the message is chosen: a miss from the top shows
    // first, a miss after earlier hits shows next.
    const bool wasFresh = fresh;
    if (SeekChequePrefix(ds, field, box->text(), fresh)) {
        fresh = false;
        // The search moved the data set, not the grid, so the grid's selection has to be brought
        // to the same row.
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
    // A cheque without an entry in the maps shows state 0 and an empty target.
    MsList.OnCalcFields = [this](db::DataSet& d) {
        const qint64 id = d.FieldByName(u"Ch_AutoId").AsLargeInt();
        d.FieldByName(kCscStateField).SetAsInteger(states_.value(id, 0));
        d.FieldByName(kCscTargetField).SetAsString(targets_.value(id));
    };
}

// Covers a form destroyed without an accepted close; after one, closeEvent has already dropped the
// batch.
TChequeListForm::~TChequeListForm()
{
    if (!closed_)
        Batch.Drop();
}

// Lays out the range fields and stores them in the form's members, so a second call would point
// those members at the new box. No signals are connected here. The party row is built only when a
// caption is given.
TChequeListForm::TRangeBox TChequeListForm::AddRangeBox(QWidget* parent, const QString& title, const QString& partyCaption,
                                                      const char* partyName, const char* buttonName)
{
    TRangeBox r;
    r.box = new QGroupBox(title, parent);
    auto* g = new QGridLayout(r.box);
    EdFrom = ui::Named(new ui::SolarDateEdit(r.box, ui::SolarDateEdit::Entry::AfterCentury), "EdFrom");
    EdTo = ui::Named(new ui::SolarDateEdit(r.box, ui::SolarDateEdit::Entry::AfterCentury), "EdTo");
    EdFrom->setMaximumWidth(100);
    EdTo->setMaximumWidth(100);
    EdPrice = ui::Named(new ui::CurrencyEdit(r.box), "EdPrice");
    EdPrice->setMaximumWidth(160);
    BRange = ui::Named(new QPushButton(QStringLiteral("اجراي محدوده  "), r.box), "BRange");
    BRange->setAutoDefault(false);
    g->addWidget(new QLabel(QStringLiteral("از تاريخ:"), r.box), 0, 0);
    g->addWidget(EdFrom, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("تا تاريخ:"), r.box), 0, 2);
    g->addWidget(EdTo, 0, 3);
    // The price goes in row 1, or in row 2 when the party row takes row 1.
    int row = 1;
    if (!partyCaption.isEmpty()) {
        r.caption = new QLabel(partyCaption, r.box);
        r.caption->setObjectName(QString::fromLatin1(partyName) + QStringLiteral("Caption"));
        r.party = ui::Named(new QLabel(r.box), partyName);
        r.party->setMinimumWidth(170);
        r.party->setFrameShape(QFrame::StyledPanel);
        r.button = ui::Named(new QPushButton(QStringLiteral("..."), r.box), buttonName);
        r.button->setAutoDefault(false);
        r.button->setMaximumWidth(30);
        r.button->setToolTip(QStringLiteral("Ctrl+F3"));
        g->addWidget(r.caption, row, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(r.party, 1);
        h->addWidget(r.button);
        g->addLayout(h, row, 1, 1, 3);
        ++row;
    }
    g->addWidget(new QLabel(QStringLiteral("مبلغ:"), r.box), row, 0);
    g->addWidget(EdPrice, row, 1);
    g->addWidget(BRange, row, 3);
    g->setColumnStretch(4, 1);
    return r;
}

// Adds the date, note, footer and issue buttons. It creates the batch's footer, so call it before
// Batch.Start for the serial to appear.
void TChequeListForm::AddBatchRows(QVBoxLayout* v, const QKeySequence& chosenKey, bool withDate)
{
    auto* entry = new QHBoxLayout;
    // Without the date row EdDate is not created here, and ReceivedChequeDialog reads it, so
    // screens using that dialog need withDate.
    if (withDate) {
        entry->addWidget(new QLabel(QStringLiteral("تاريخ ثبت:"), this));
        EdDate = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::AfterCentury), "EdDate");
        EdDate->setMaximumWidth(100);
        EdDate->SetDate(DateToFarsiStr(sys::Clock::Today()));
        entry->addWidget(EdDate);
    }
    entry->addWidget(new QLabel(QStringLiteral("توضيحات :"), this));
    EdNote = ui::Named(new QLineEdit(this), "EdNote");
    entry->addWidget(EdNote, 1);
    v->addLayout(entry);
    v->addWidget(Batch.Footer(this));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    const TChequeIssueButtons b = NewChequeIssueButtons(this, row);
    v->addLayout(row);
    BIssue = b.issue;
    BIssuePrint = b.print;
    BBack = b.back;
    // The plain button may ask about the date, the menu action goes to the voucher dialog, and
    // printing takes a new voucher without a question.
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
        // Limits the keys to when the focus is in this form or its children, so another open
        // screen does not react to them.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        // The voucher and print values are copied into the lambda, because the keys array is gone
        // once this method returns.
        connect(s, &QShortcut::activated, this, [this, v = k.voucher, p = k.print] { IssueChanges(v, p); });
    }
}

void TChequeListForm::AddLayoutSaving(grid::GridView* grid)
{
    auto* save = new QAction(QStringLiteral("ذخيره تنظيمات نمايش اطلاعات"), grid);
    save->setObjectName(QStringLiteral("A_SaveLayout"));
    QObject::connect(save, &QAction::triggered, grid, [grid] { grid->SaveLayout(); });
    grid->addAction(save);
    // Makes the grid's right-click menu out of its own actions, including the one just added.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Returns the box unconnected; the screen decides what Enter or a change in it does.
QLineEdit* TChequeListForm::AddNumberSearch(QVBoxLayout* v)
{
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("جستجو بر حسب شماره چک :"), this));
    auto* box = ui::Named(new QLineEdit(this), "EdSearch");
    box->setLayoutDirection(Qt::LeftToRight);
    box->setMaximumWidth(200);
    search->addWidget(box);
    search->addStretch(1);
    v->addLayout(search);
    return box;
}

// The grid works directly on MsList and takes over the callback for a choice. It is also
// remembered with its width limit for resizeEvent.
grid::GridView* TChequeListForm::AddChequeGrid(QVBoxLayout* v, const QList<grid::GridColumn>& columns,
                                               const QList<QPair<int, QString>>& choices, std::function<void(int)> chosen,
                                               int stretchWidth)
{
    auto* g = ui::Named(new grid::GridView(this), "cxGrid1");
    g->SetColumns(columns);
    g->SetDataSet(&MsList);
    g->SetChoiceColumn(kCscStateField, choices, std::move(chosen));
    AddLayoutSaving(g);
    stretchGrid = g;
    stretchOver = stretchWidth;
    v->addWidget(g, 1);
    return g;
}

// Applies a choice to the current row. Value 0, a cancelled dialog and a refused staging all end
// the same way: the cheque's line leaves the batch and its marks are removed. So cancelling the
// dialog on a cheque staged earlier also undoes that earlier choice.
void TChequeListForm::StageChoice(int value, const std::function<bool(qint64, TCSCFormValue&)>& dialog, QWidget* focus,
                                  const std::function<bool(qint64, const TCSCFormValue&)>& stage)
{
    if (!MsList.Active() || MsList.IsEmpty())
        return;
    const qint64 id = MsList.FieldByName(u"Ch_AutoId").AsLargeInt();
    // Noted before the dialog opens; RecalculateRow counts rows from 0 and RecNo from 1.
    const int row = MsList.RecNo() - 1;
    TCSCFormValue v;
    // Evaluated left to right: no dialog for value 0, and no staging without its OK. A screen's
    // own stage function replaces Batch.Stage when given.
    if (value != 0 && dialog(id, v) && (stage ? stage(id, v) : Batch.Stage(double(id), v))) {
        states_.insert(id, value);
        targets_.insert(id, v.NameDest);
    } else {
        Batch.Unstage(double(id));
        states_.remove(id);
        targets_.remove(id);
    }
    // Needed in both cases: it shows the new state and target, or puts the cell back to 0 after a
    // refusal.
    MsList.RecalculateRow(row);
    if (focus)
        focus->setFocus();
}

// Takes the cheque number and date from the current row, so MsList must stand on the cheque with
// this id. v is filled only after OK.
bool TChequeListForm::ReceivedChequeDialog(qint64 id, int value, TSelectedCheqeKind kind, TCSCFormValue& v)
{
    TFCheqeDaryaftee_CSC dlg(this);
    dlg.DateOfSabt = EdDate->Date();
    if (dlg.ShowFrom(this, qint16(value), double(id), MsList.FieldByName(u"Ch_No").AsString(),
                     MsList.FieldByName(u"Shdate").AsString(), kind)
        != mrOk)
        return false;
    dlg.GetCSC_Value(v);
    return true;
}

// Forgets the marks on the screen only. Lines staged in the batch are not removed, and rows show
// the change once they are recalculated.
void TChequeListForm::ClearChoices()
{
    states_.clear();
    targets_.clear();
}

// Returns true only when a usable party was picked. Otherwise the code and label are both cleared,
// so an earlier choice does not stay in force behind an empty label.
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
    // The message is for a result without a usable kind; when the picker returns nothing at all,
    // the method stays silent.
    if (th)
        ShowMsg(kMsgVajhNoSuitableParty);
    CodeHesab.clear();
    label->clear();
    return false;
}

// Looks the number up with a single Locate instead of stepping through matches as SearchChequeList
// does. A hit empties the box for the next number; a miss keeps the text selected for retyping.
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

// Rests on the sum last read by Batch.Refresh, so it costs no query.
bool TChequeListForm::HasUnsavedWork() const { return Batch.Sum() > Currency(); }

bool TChequeListForm::AskToClose() { return Batch.AskToClose(); }

void TChequeListForm::closeEvent(QCloseEvent* e)
{
    // The base class goes first because it may reject the close; the list and the batch must
    // survive in that case.
    TQxForm::closeEvent(e);
    if (e->isAccepted() && !closed_) {
        closed_ = true;
        MsList.Close();
        Batch.Drop();
    }
}

void TChequeListForm::keyPressEvent(QKeyEvent* e)
{
    // The keypad flag is ignored, and the event stops here so that Escape closes through
    // CloseScreen alone.
    if ((e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && e->key() == Qt::Key_Escape) {
        CloseScreen();
        return;
    }
    TQxForm::keyPressEvent(e);
}

void TChequeListForm::resizeEvent(QResizeEvent* e)
{
    TQxForm::resizeEvent(e);
    // Stretches the last column only above the limit: with a limit of 900, a width of 901
    // stretches and 900 does not. The test for null covers a resize before the grid exists.
    if (stretchGrid)
        stretchGrid->horizontalHeader()->setStretchLastSection(width() > stretchOver);
}

// Reports only the first problem found: a bad start, then a bad end, then reversed dates. Empty
// dates pass, so either side may stay open.
bool CheckReportRange(ui::SolarDateEdit* from, ui::SolarDateEdit* to, const TReportRangeTexts& texts)
{
    // An untouched mask of zeros counts as empty, not as an invalid date.
    const auto text = [](const ui::SolarDateEdit* e) {
        const QString t = e->Date().trimmed();
        return t == QLatin1String("0000/00/00") ? QString() : t;
    };
    // Dates are compared as text, which works because year, month and day stand in that order with
    // fixed widths: "1402/12/29" sorts before "1403/01/01". Equal dates are accepted.
    const QString f = text(from), t = text(to);
    ui::SolarDateEdit* wrong = nullptr;
    QString message;
    if (!f.isEmpty() && !IsValidFarsiDate(f))
        wrong = from, message = texts.badFrom;
    else if (!t.isEmpty() && !IsValidFarsiDate(t))
        wrong = to, message = texts.badTo;
    else if (!f.isEmpty() && !t.isEmpty() && t < f)
        wrong = from, message = texts.reversed;
    if (!wrong)
        return true;
    ShowMsg(message);
    wrong->setFocus();
    return false;
}

// An empty or invalid date becomes a null argument; a valid one becomes midnight of that day.
QVariant ReportDateArgument(const ui::SolarDateEdit* e)
{
    const QString t = e->Date().trimmed();
    return IsValidFarsiDate(t) ? QVariant(QDateTime(FarsiStrToDate(t), QTime(0, 0))) : QVariant();
}

// Closes the query first so that it runs again with the new values. Parameters not named in args
// are not touched here.
void OpenWithArguments(db::Query& q, const QVariantMap& args)
{
    q.Close();
    for (auto it = args.cbegin(); it != args.cend(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
}

// Returns true when the key was used, so the caller can stop it from going further. o is the
// widget that received the key and matters only for the keypad plus and Enter.
bool ChequeReportKey(const TChequeReportKeys& keys, QObject* o, QKeyEvent* k)
{
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    if (k->key() == Qt::Key_Delete && mods == Qt::NoModifier) {
        keys.reset();
        return true;
    }
    // With 3 states this accepts Ctrl+1 to Ctrl+3 and passes indexes 0 to 2, then recomputes at
    // once. Digits on the keypad count as well, since their flag was masked out.
    if (mods == Qt::ControlModifier && k->key() >= Qt::Key_1 && k->key() < Qt::Key_1 + keys.states) {
        keys.chooseState(k->key() - Qt::Key_1);
        keys.compute();
        return true;
    }
    if (k->key() == Qt::Key_F5 && mods == Qt::NoModifier) {
        keys.compute();
        return true;
    }
    // Reads the unmasked modifiers, because mods no longer holds the keypad flag that tells this
    // plus from the one on the main keys.
    if (k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier) && o == keys.grid) {
        keys.status();
        return true;
    }
    // The first entry for this widget decides, and its step's own result says whether Enter was
    // used.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
        for (const auto& [box, step] : keys.enter)
            if (o == box)
                return step();
    return false;
}
