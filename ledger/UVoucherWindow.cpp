/*
 * Runs a voucher screen over one TVoucherSet: finding a voucher by number, showing its header and
 * lines, and adding, changing, deleting, finalising, reopening, printing and exporting.
 * LoadVoucher sets the keys H_A_Num and H_M_Num, which nearly all later actions rely on;
 * loadHeader then fills the header and sets the buttons, and openArticles queries the lines.
 * Actions that write reread the header table and the lines afterwards, so the screen follows the
 * database. The build functions must run before startOn, and buildTotalsRow before buildMenuParts.
 * Keys arrive through an event filter and call the same methods as the buttons.
 */
#include "ledger/UVoucherWindow.h"

#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UScreenOpener.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UYearRule.h"
#include "ledger/UNVoucher.h"
#include "ledger/USanad.h"
#include "ledger/UVoucherParts.h"
#include "platform/db/Table.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/GridCells.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

TVoucherWindow::TVoucherWindow(QWidget* owner, const TVoucherSet& set, const QString& name, const QString& caption)
    : TQxForm(owner), set_(set), who_(name)
{
    setObjectName(name);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    // The connection stays null without FDM1, so the window can be constructed before the data
    // module exists.
    MsArticles.SetConnection(FDM1 ? &FDM1->MSConnection1 : nullptr);
    MsList.SetConnection(FDM1 ? &FDM1->MSConnection1 : nullptr);
    // Step walks this list of voucher numbers. It leaves out the head whose A_Num is -1 and is
    // sorted by number, so neighbours in the list are neighbours by M_Num.
    MsList.SetSQL(QStringLiteral("SELECT A_Num, M_Num FROM %1 WHERE A_Num <> -1 ORDER BY M_Num")
                      .arg(QString::fromLatin1(set.headTable)));
}

TVoucherWindow::~TVoucherWindow() = default;

// Call it once the widgets exist: it installs the key filter on the children present now and
// writes to SEdit1. Returns true only when the header table is open and was found empty, whether
// or not a first voucher could then be made.
bool TVoucherWindow::startOn()
{
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    resize(1000, 640);
    // The read-only rule holds however the window was opened: a window that takes no
    // changes does not make the first voucher of an empty set either.
    readOnly_ = !YearTakesChanges(TYearWork::Vouchers) || Installation().BranchMode;
    // Comes after readOnly_ is set and before the emptiness test, which needs fresh rows.
    refreshHeads();
    if (!FDM1 || !heads().Active() || !heads().IsEmpty())
        return false;
    if (!readOnly_ && userMayChange())
        makeVoucher();
    // A 0 means that there is still no voucher, for example because the user may not create one.
    // The box then stays empty, and Show_Form loads nothing.
    if (const int last = lastVoucherNumber())
        SEdit1->setText(QString::number(last));
    return true;
}

// Takes the same path as typing the number and pressing Enter, so an unknown number is handled in
// the same way.
void TVoucherWindow::LoadVoucherNumber(int number)
{
    SEdit1->setText(QString::number(number));
    SEdit1KeyDown(Qt::Key_Return);
}

// Leaves the loading to Show_Form, which also applies the default order and places the focus.
void TVoucherWindow::ViewVoucherNumber(int number)
{
    SEdit1->setText(QString::number(number));
    Show_Form();
}

// ---------------------------------------------------------------------------------------
// Building

TVoucherWindow::TVoucherTop TVoucherWindow::buildVoucherTop(QWidget* strip, const QString& searchCaption,
                                                            const std::function<void()>& afterStrip)
{
    B_Back = VoucherButton(strip, "B_Back", QStringLiteral("بازگشت  Esc"));
    B_Refresh = VoucherButton(strip, "B_Refresh", QStringLiteral("بروز رساني  F5"));
    B_Fix = VoucherButton(strip, "B_Fix", QStringLiteral("قطعي کردن   Ctrl+S"));
    connect(B_Back, &QPushButton::clicked, this, &QWidget::close);
    connect(B_Refresh, &QPushButton::clicked, this, &TVoucherWindow::RefreshAll);
    connect(B_Fix, &QPushButton::clicked, this, &TVoucherWindow::Finalise);
    // Lets a window add its own buttons right after the three common ones. It may be left empty.
    if (afterStrip)
        afterStrip();

    const TVoucherSearchBand band =
        BuildVoucherSearchBand(this, searchCaption, FindVlaueInRecord, [this](bool whole) { Search(whole); });
    E_Search = band.box;
    B_F7 = band.whole;
    B_F8 = band.part;
    Rb_FromStart = band.fromStart;
    Rb_FromHere = band.fromHere;

    auto* voucher = new QGridLayout;
    E_Date = ui::Named(new QLineEdit(this), "E_Date");
    E_Date->setReadOnly(true);
    E_Date->setMaximumWidth(110);
    B_ChangeDate = VoucherButton(this, "B_ChangeDate", QStringLiteral("تغيير تاريخ سند"));
    SEdit1 = ui::Named(new ui::DigitEdit(this, 10), "SEdit1");
    SEdit1->setMaximumWidth(110);
    // The boxes that hold numbers read left to right.
    for (QWidget* w : std::initializer_list<QWidget*>{E_Date, SEdit1})
        w->setLayoutDirection(Qt::LeftToRight);
    B_Prev = VoucherButton(this, "B_Prev", QStringLiteral("قبلي"));
    B_Next = VoucherButton(this, "B_Next", QStringLiteral("بعدي"));
    ui::CaptionCells(voucher, this, 0, 0, {{QStringLiteral("تاريخ سند :"), E_Date}});
    voucher->addWidget(B_ChangeDate, 0, 2);
    ui::CaptionCells(voucher, this, 1, 0, {{QStringLiteral("شماره سند :"), SEdit1}});
    auto* steps = new QHBoxLayout;
    steps->addWidget(B_Prev);
    steps->addWidget(B_Next);
    voucher->addLayout(steps, 1, 2);
    connect(B_ChangeDate, &QPushButton::clicked, this, &TVoucherWindow::ChangeDate);
    connect(B_Prev, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(B_Next, &QPushButton::clicked, this, [this] { Step(+1); });
    // Only the two layouts are returned; placing them in the window is the caller's work.
    return {band.layout, voucher};
}

QGridLayout* TVoucherWindow::buildTotalsRow(const std::function<void()>& beforeMenu)
{
    auto* f = new QGridLayout;
    const TBalanceLabels totals = BuildBalanceLabels(this);
    L_TBed = totals.bed;
    L_TBes = totals.bes;
    L_MandeCaption = totals.caption;
    L_Mande = totals.mande;
    L_Taraz = totals.taraz;
    // Called without a test, so the caller must pass a real function: calling an empty
    // std::function throws.
    beforeMenu();
    B_Menu = ui::Named(new QToolButton(this), "B_Menu");
    B_Menu->setText(QStringLiteral("امکانات سند"));
    B_Menu->setPopupMode(QToolButton::InstantPopup);
    ui::CaptionCells(f, this, 0, 0,
                     {{QStringLiteral("مبلغ بدهکار "), L_TBed},
                      {QStringLiteral("مبلغ بستانکار "), L_TBes}});
    f->addWidget(L_MandeCaption, 0, 4);
    f->addWidget(L_Mande, 0, 5);
    f->addWidget(L_Taraz, 0, 6);
    f->addWidget(B_Menu, 0, 7);
    f->setColumnStretch(6, 1);
    return f;
}

QWidget* TVoucherWindow::buildKeyBar(bool focusGrid)
{
    const TVoucherKeyBar bar = BuildVoucherKeyBar(this);
    KeyBar = bar.bar;
    K_Print = bar.print;
    K_Edit = bar.edit;
    K_Delete = bar.del;
    K_Repeat = bar.repeat;
    K_New = bar.add;
    // The connected lambda copies focusGrid and work, because it runs long after this function and
    // its local key have gone.
    const auto key = [this, focusGrid](QPushButton* b, auto work) {
        connect(b, &QPushButton::clicked, this, [this, focusGrid, work] {
            // Moving the focus first takes it out of any edit box before the action starts.
            if (focusGrid)
                DBGrid1->setFocus();
            work();
        });
    };
    key(K_New, [this] { NewArticle(); });
    key(K_Repeat, [this] { RepeatArticle(); });
    key(K_Delete, [this] { DeleteArticle(); });
    key(K_Edit, [this] { EditArticle(); });
    key(K_Print, [this] { Print(); });
    return KeyBar;
}

// Needs the B_Menu made by buildTotalsRow, since the finished menu is attached to it at the end.
// Must also run before Show_Form, because SetOrder sets the marks of the two order actions.
void TVoucherWindow::buildMenuParts(const QString& exportSuffix, const std::function<void()>& beforeOrder,
                                    const std::function<void()>& afterExport)
{
    MenuSanad = new QMenu(this);
    MenuSanad->setObjectName(QStringLiteral("MenuSanad"));
    if (beforeOrder)
        beforeOrder();
    QMenu* order = MenuSanad->addMenu(QStringLiteral("نوع چيدن رکوردها"));
    A_ByNature = order->addAction(QStringLiteral("بر حسب ماهيت حسابها"), this, [this] { SetOrder(TArticleOrder::Nature); });
    A_ByEntry = order->addAction(QStringLiteral("بر حسب زمان وقوع و ثبت رکورد"), this,
                                 [this] { SetOrder(TArticleOrder::Entry); });
    A_ByNature->setCheckable(true);
    A_ByEntry->setCheckable(true);
    A_ByNature->setChecked(true);
    A_Print = MenuSanad->addAction(QStringLiteral("(Ctrl+P)چاپ سند"), this, [this] { menuPrint(); });
    QMenu* exp = MenuSanad->addMenu(QStringLiteral("استخراج داده هاي سند"));
    // The helper may capture by reference because it is used only inside this function. The
    // action's own lambda outlives it and therefore copies f.
    const auto format = [&](const char* name, grid::ExportFormat f) {
        return exp->addAction(QString::fromLatin1(name) + exportSuffix, this, [this, f] { Export(int(f)); });
    };
    A_Excel = format("Excel", grid::ExportFormat::Excel);
    A_Html = format("Html", grid::ExportFormat::Html);
    A_Text = format("Text", grid::ExportFormat::Text);
    A_Xml = format("Xml", grid::ExportFormat::Xml);
    if (afterExport)
        afterExport();
    B_Menu->setMenu(MenuSanad);
}

// ---------------------------------------------------------------------------------------
// Loading

db::Table& TVoucherWindow::heads() const { return set_.heads(); }

// Returns false without a data module or when the reopening fails, so LoadVoucher can stop before
// it searches old rows.
bool TVoucherWindow::refreshHeads()
{
    if (!FDM1)
        return false;
    return TryDatabase(who_, QString(), [this] { heads().Reopen(); });
}

int TVoucherWindow::lastVoucherNumber() { return LastVoucherNumber(QString::fromLatin1(set_.headTable), who_); }

// Number 0 asks for the next free number. The result is not returned: callers find out whether a
// voucher was made by asking for the last number, as startOn does.
void TVoucherWindow::newVoucher()
{
    RunOperation(*set_.newVoucher, TRecord{{QString::fromLatin1(set_.newVoucherArg), 0}}, who_);
    refreshHeads();
}

void TVoucherWindow::makeVoucher() { newVoucher(); }

// Expects a key already reduced to Return or Down, as voucherKeys does. Down moves to the grid
// without loading, and other keys are ignored.
void TVoucherWindow::SEdit1KeyDown(int key)
{
    if (key == Qt::Key_Down) {
        DBGrid1->setFocus();
        return;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != 13)
        return;
    bool ok = false;
    // Text that does not fit an int counts as an unknown voucher. The box takes ten digits, so
    // 9999999999 can be typed but leaves ok false.
    const int n = SEdit1->text().trimmed().toInt(&ok);
    // The box keeps the focus when there is no such voucher.
    if ((!ok || !LoadVoucher(n)) && isVisible())
        SEdit1->setFocus();
}

// The order is fixed: fresh heads, then the search that supplies the keys, then the header, then
// the lines, which are queried by H_A_Num. On false, neither the header display nor the lines are
// reloaded.
bool TVoucherWindow::LoadVoucher(int mNum)
{
    if (!refreshHeads() || !VoucherLocate(heads(), mNum, H_A_Num, H_M_Num, *SEdit1))
        return false;
    loadHeader(mNum);
    openArticles();
    return true;
}

// Reads the rows already held in the header table, so callers that have changed the voucher must
// call refreshHeads first.
void TVoucherWindow::loadHeader(int mNum)
{
    E_Search->clear();
    db::Table& h = heads();
    if (h.Active() && h.Locate(u"M_Num", mNum)) {
        // Kept as a member because the buttons, Finalise, Unfinalise, ChangeDate, the print and
        // Shift+S all depend on it.
        Fixed = h.FieldByName(u"Fiexd").AsBoolean();
        showStates(h.FieldByName(u"Balance").AsBoolean(), Fixed);
        E_Date->setText(DateToFarsiStr(h.FieldByName(u"User_Date").AsDateTime()));
        showNote(h.FieldByName(u"Note").AsString());
        if (showsHeaderTotals())
            ShowVoucherBalance({L_TBed, L_TBes, L_MandeCaption, L_Mande, L_Taraz}, h.FieldByName(u"T_BEDEH").AsCurrency(),
                               h.FieldByName(u"T_BESTAN").AsCurrency());
        B_ChangeDate->setEnabled(!Fixed && !readOnly_);
        // A window may allow finalising even while it is read-only; changing the date has no such
        // exception.
        B_Fix->setEnabled(!Fixed && (finalisesReadOnly() || !readOnly_));
        // A final voucher cannot be refreshed, and the F5 key obeys this button's state too.
        B_Refresh->setEnabled(!Fixed);
        return;
    }
    // Reached when the header row is not found: the states are shown again from the values already
    // held, and the date, note and buttons stay as they were.
    showStates(balanced(), Fixed);
}

// A positive focusId puts the cursor on that line, a negative one restores the old row position,
// and 0 leaves the cursor where Open put it.
void TVoucherWindow::openArticles(qint64 focusId)
{
    // Must be read before Close. If row 5 of 5 was deleted, the later qMin(5, 4) selects row 4; if
    // row 2 was deleted, the cursor lands on the line that moved up into its place.
    const int keepRow = MsArticles.Active() ? MsArticles.RecNo() : 0;
    // Both orders end with the ID, so lines with the same type and account keep a stable sequence.
    // The text is appended to linesSql(), which must therefore give its table the alias s and end
    // where ORDER BY can follow.
    const QString order = order_ == TArticleOrder::Entry ? QStringLiteral("ORDER BY s.ID")
                                                          : QStringLiteral("ORDER BY s.Type, s.Acc_Code, s.ID");
    TryDatabase(who_, QString(), [&] {
        MsArticles.Close();
        MsArticles.SetSQL(linesSql() + order);
        // Parameters belong to the SQL text, so they are set after SetSQL and before Open;
        // bindLines adds those of a window with a query of its own.
        MsArticles.ParamByName(u"Num").SetAsInteger(H_A_Num);
        bindLines();
        MsArticles.Open();
    });
    // After a failed open, the steps that read the lines are skipped.
    if (!MsArticles.Active())
        return;
    if (focusId > 0)
        MsArticles.Locate(u"ID", focusId);
    else if (focusId < 0 && keepRow > 0)
        MsArticles.SetRecNo(qMin(keepRow, MsArticles.RecordCount()));
    linesOpened();
    showPath();
}

void TVoucherWindow::showPath()
{
    // The grid's own rows: the lines, or a copy of them that the window shows.
    db::DataSet* a = DBGrid1->DataSet() ? DBGrid1->DataSet() : &MsArticles;
    // A closed or empty set passes an empty code, so no field is read without a current row.
    const QString code = a->Active() && !a->IsEmpty() ? a->FieldByName(u"Acc_Code").AsString().trimmed() : QString();
    ShowAccountPath({L_Groh, L_Koll, L_Moein, L_Tafzil}, code, who_);
}

// Loads the number in the box only if no lines are open yet. The order is applied after that,
// because SetOrder queries the lines again for the loaded voucher.
void TVoucherWindow::Show_Form()
{
    // An empty box (no voucher at all) loads nothing.
    if (!MsArticles.Active() && !SEdit1->text().trimmed().isEmpty())
        SEdit1KeyDown(Qt::Key_Return);
    // 0 means that no default is set and keeps the current order, 1 selects entry order, and any
    // other value selects order by nature.
    if (const int order = VoucherDefaultOrder())
        SetOrder(order == 1 ? TArticleOrder::Entry : TArticleOrder::Nature);
    if (SEdit1->isEnabled())
        SEdit1->setFocus();
    else
        DBGrid1->setFocus();
}

void TVoucherWindow::FormShow() { DBGrid1->RestoreLayout(); }

// Starts from the number in the box, which may differ from the loaded voucher. A target of 0 means
// that there is nowhere to go, and then nothing changes.
void TVoucherWindow::Step(int direction)
{
    if (const int target = StepTarget(ReadVoucherNumbers(MsList, who_), SEdit1->text(), direction)) {
        SEdit1->setText(QString::number(target));
        LoadVoucher(target);
    }
}

void TVoucherWindow::RefreshAll()
{
    if (!H_M_Num)
        return;
    refreshHeads();
    loadHeader(H_M_Num);
    // -1 keeps the user's row position across the refresh.
    openArticles(-1);
}

// ---------------------------------------------------------------------------------------
// Lines

qint64 TVoucherWindow::currentId() const { return CurrentLineId(const_cast<db::Query&>(MsArticles)); }

void TVoucherWindow::logActivity(int kind, const QString& text, const QString& ref)
{
    // Callers may log without checking the set: for the second set this does nothing.
    if (set_.activity)
        SabteUserActivity(Session().UserCode.toInt(), kind, text, ref);
}

TRecord TVoucherWindow::articleRecord(const QString& code, int side, Currency amount, const QVariant& comment,
                                      const QVariant& costCentre, const QString& note) const
{
    // The voucher is named by the set's own argument, Num or S_HID, and its value is the key
    // A_Num, not the number the user sees.
    TRecord rec{{QString::fromLatin1(set_.lineVoucher), H_A_Num},
                {QStringLiteral("Acc_Code"), code.trimmed()},
                {QStringLiteral("Type"), side},
                {QStringLiteral("price"), amount.ToString()},
                {QStringLiteral("Comment"), comment},
                {QStringLiteral("NOTE"), note.trimmed()},
                {QStringLiteral("message"), 0}};
    // Added only for a set whose insert procedure takes a cost centre; the second set's argument
    // list has none.
    if (set_.costCentres)
        rec.Set(QStringLiteral("ExpenseCenter"), costCentre);
    return rec;
}

// The tests run from left to right, so the question appears only when the window may write and a
// voucher is loaded.
bool TVoucherWindow::panelAsked() { return !readOnly_ && H_A_Num && AskYesNo(kAskSaveArticle); }

bool TVoucherWindow::insertArticle(const TRecord& rec, const QString& note, Currency amount)
{
    if (!RunOperation(*set_.newArticle, rec, who_).Ok())
        return false;
    afterInsert(note, amount);
    return true;
}

// Brings the screen up to date after an insert. The note and amount are remembered for the next
// new or repeated line, so this must run only when the insert succeeded.
void TVoucherWindow::afterInsert(const QString& note, Currency amount)
{
    Last_Note = note.trimmed();
    Last_price = amount;
    // The newest line of the voucher.
    qint64 newest = 0;
    TryDatabase(who_, QString(), [&] {
        newest = FDM1->MSConnection1
                     .ExecScalar(QStringLiteral("SELECT coalesce(max(ID), 0) FROM %1 WHERE Num = %2")
                                     .arg(QString::fromLatin1(set_.lineTable))
                                     .arg(H_A_Num))
                     .toLongLong();
    });
    // If the lookup failed, newest is still 0 and no line is searched for. The header is read
    // again afterwards because the new line can change the voucher's totals and balance.
    openArticles(newest);
    refreshHeads();
    loadHeader(H_M_Num);
}

void TVoucherWindow::lineDialog(bool repeat)
{
    TFNVoucher dlg(this);
    dlg.Ftype = QStringLiteral("New");
    // The last note is offered only while the voucher is unbalanced, when a further line may
    // belong to the same entry.
    dlg.Last_Note = balanced() ? QString() : Last_Note;
    if (repeat)
        dlg.RepeatLine(MsArticles, Last_Note, Last_price);
    // The dialog can stay open for a long time, so the voucher's state is tested again before
    // anything is written.
    if (dlg.ShowModal() != mrOk || !stillOpen(false))
        return;
    // A line of the dialog goes to the activity log (the panel's do not).
    const TRecord rec =
        articleRecord(dlg.Code(), dlg.Side(), dlg.Amount(), dlg.CommentOrNull(), dlg.CostCentreOrNull(), dlg.Note());
    if (!RunOperation(*set_.newArticle, rec, who_).Ok())
        return;
    logActivity(AcKindCreate, QStringLiteral("ایجاد رکورد"), QString::number(H_A_Num));
    afterInsert(dlg.Note(), dlg.Amount());
}

void TVoucherWindow::NewArticle()
{
    if (mayAddArticle())
        lineDialog(false);
}

void TVoucherWindow::RepeatArticle()
{
    // Without a line there is nothing to repeat, and this is tested before mayAddArticle.
    if (MsArticles.Active() && !MsArticles.IsEmpty() && mayAddArticle())
        lineDialog(true);
}

void TVoucherWindow::EditArticle()
{
    if (!mayChangeArticle(false))
        return;
    db::DataSet& a = MsArticles;
    // The id, account and side are taken before the dialog opens, as the values that its answer is
    // compared with.
    const qint64 id = a.FieldByName(u"ID").AsLargeInt();
    const QString code = a.FieldByName(u"Acc_Code").AsString().trimmed();
    const int side = a.FieldByName(u"Type").AsBoolean() ? 1 : 0;
    TFNVoucher dlg(this);
    dlg.EditLine(a);
    dlg.Can_Edit_Record = lineEditable();
    if (dlg.ShowModal() != mrOk || !stillOpen(false))
        return;
    // Another account or side: the set's delete and insert, both or neither; the line
    // stays focused where it now stands.
    const bool moved = dlg.Code() != code || dlg.Side() != side;
    // The full insert record is built only for a moved line. Otherwise it stays empty, and passing
    // the old side is correct because it equals the dialog's side.
    const bool done = ChangeVoucherLine(
        set_, id, moved,
        moved ? articleRecord(dlg.Code(), dlg.Side(), dlg.Amount(), dlg.CommentOrNull(), dlg.CostCentreOrNull(), dlg.Note())
              : TRecord{},
        side, dlg.Amount(), dlg.CommentOrNull(), dlg.Note(), who_);
    // The reference joins the voucher number and the line's ID, such as 12-345. For a moved line
    // this is the ID it had before the change.
    if (done)
        logActivity(AcKindEdit, QStringLiteral("ویرایش سند"), QString::number(H_M_Num) + u'-' + QString::number(id));
    // A moved line has a new ID, so afterInsert looks it up as the newest one. Passing the
    // remembered note and amount back in leaves them unchanged for the next repeat. A line changed
    // in place is found by its old ID, and after a failure the row position is kept.
    if (done && moved)
        afterInsert(Last_Note, Last_price);
    else {
        openArticles(done ? id : -1);
        refreshHeads();
        loadHeader(H_M_Num);
    }
}

void TVoucherWindow::DeleteArticle()
{
    if (!mayChangeArticle(true))
        return;
    // The state is tested again after the question, since the voucher may have changed while it
    // was open.
    if (!AskYesNo(kAskDeleteArticle) || !stillOpen(true))
        return;
    const qint64 id = currentId();
    // Tests for code 1 itself, so only a real deletion is logged.
    if (RunOperation(*set_.delArticle, TRecord{{QStringLiteral("ID"), id}}, who_).code == 1) {
        refreshHeads();
        logActivity(AcKindDelete, QStringLiteral("حذف رکورد"), QString::number(H_A_Num) + u'-' + QString::number(id));
    }
    // Runs after a refusal too: a line that another station has already deleted then disappears
    // from the grid.
    openArticles(-1);
    loadHeader(H_M_Num);
}

// ---------------------------------------------------------------------------------------
// The voucher

bool TVoucherWindow::emptyForFinalising() { return !MsArticles.Active() || MsArticles.IsEmpty(); }

void TVoucherWindow::Finalise()
{
    if (!H_M_Num || (readOnly_ && !finalisesReadOnly()))
        return;
    // Balance and Fixed are read again first, because the checks below would otherwise judge the
    // voucher as it was when last loaded.
    refreshHeads();
    loadHeader(H_M_Num);
    if (!balanced()) {
        ShowMsg(kMsgNotBalanced);
        return;
    }
    if (Fixed) {
        ShowMsg(kMsgAlreadyFixed);
        return;
    }
    if (!mayFinalise())
        return;
    if (!AskYesNo(kAskFinalise))
        return;
    if (emptyForFinalising()) {
        ShowMsg(kMsgEmptyVoucher);
        return;
    }
    // A refusal or an error is shown and the voucher stays loaded.
    if (FinaliseVoucher(set_, H_M_Num, H_A_Num, E_Date->text(), who_).kind == TOpResult::Failed)
        return;
    refreshHeads();
    // Both callbacks are passed so that the helper can look up the last number and, where needed,
    // make a new voucher through this window. It returns the number to show next.
    const int last = VoucherAfterFinalising(heads(), [this] { return lastVoucherNumber(); }, [this] { makeVoucher(); });
    SEdit1->setText(QString::number(last));
    LoadVoucher(last);
}

void TVoucherWindow::Unfinalise()
{
    // Relies on Fixed as last loaded, without rereading the header first.
    if (!H_M_Num || !Fixed || (readOnly_ && !finalisesReadOnly()))
        return;
    // The bank reconciliation names a voucher of the set by its key or by its number.
    if (UnfinaliseVoucher(set_, H_M_Num, set_.bankByNumber ? H_M_Num : H_A_Num, who_)) {
        refreshHeads();
        loadHeader(H_M_Num);
    }
}

void TVoucherWindow::ChangeDate()
{
    // A final voucher keeps its date: it has to be reopened before the date can change.
    if (!H_A_Num || Fixed || readOnly_)
        return;
    if (!mayChangeDate())
        return;
    const std::optional<QDate> date = AskVoucherDate(font());
    if (!date)
        return;
    // The result is not tested. The header is read again either way, so the box shows the date
    // that is stored.
    DateVoucher(set_, H_A_Num, *date, who_);
    refreshHeads();
    loadHeader(H_M_Num);
}

// ---------------------------------------------------------------------------------------
// Searching, order, printing, exporting

void TVoucherWindow::Search(bool wholeValue)
{
    if (MsArticles.Active())
        SearchArticles(MsArticles, *DBGrid1, *E_Search, *Rb_FromHere, FindVlaueInRecord, wholeValue);
}

void TVoucherWindow::SetOrder(TArticleOrder o)
{
    order_ = o;
    // Clicking a checkable action flips its own mark, even when it was already the chosen order.
    // Setting both marks here leaves exactly one of them checked.
    A_ByNature->setChecked(o == TArticleOrder::Nature);
    A_ByEntry->setChecked(o == TArticleOrder::Entry);
    // The current line is passed by its ID because its row number changes with the order: a line
    // in row 2 by entry may be in row 7 by nature.
    if (H_A_Num)
        openArticles(currentId());
}

void TVoucherWindow::Print() { printVoucher(); }

void TVoucherWindow::printVoucher()
{
    if (!MsArticles.Active() || MsArticles.IsEmpty()) {
        ShowMsg(kMsgNothingToPrint);
        return;
    }
    // The report finds the voucher by M_Num or by A_Num, depending on the set.
    PrintVoucherReport(QString::fromLatin1(set_.reportGroup), set_.printByNumber ? H_M_Num : H_A_Num, Fixed);
}

void TVoucherWindow::Export(int format)
{
    if (!CanExportGrids()) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    // format is the number that buildMenuParts made from an ExportFormat, so other callers must
    // pass a value of that enum.
    grid::ExportGridWithDialog(*DBGrid1, grid::ExportFormat(format), this, exportsFooter());
}

void TVoucherWindow::SaveGridLayout() { DBGrid1->SaveLayout(); }

// ---------------------------------------------------------------------------------------
// Keys

void TVoucherWindow::keyPressEvent(QKeyEvent* e)
{
    // Keys of boxes made after the window (the grid's filter row) reach it here.
    if (!windowKey(this, e))
        TQxForm::keyPressEvent(e);
}

// Return true means that the key is used up and does not reach the widget.
bool TVoucherWindow::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) {
        otherEvent(o, e);
        return TQxForm::eventFilter(o, e);
    }
    auto* k = static_cast<QKeyEvent*>(e);
    // The order decides who gets a key first: the number and search boxes, then the window's own
    // panel, then the window-wide keys, and last the base class.
    return voucherKeys(o, k) || panelKey(o, k) || windowKey(o, k) || TQxForm::eventFilter(o, e);
}

bool TVoucherWindow::voucherKeys(QObject* o, QKeyEvent* k)
{
    const int key = k->key();
    if (o == SEdit1) {
        if (IsEnterKey(k) || key == Qt::Key_Down) {
            SEdit1KeyDown(IsEnterKey(k) ? Qt::Key_Return : Qt::Key_Down);
            return true;
        }
        // Taken here so that the sign steps through the vouchers and is not typed into the box.
        // The new number is selected, so the next digit replaces it.
        if (key == Qt::Key_Plus || key == Qt::Key_Minus) {
            Step(key == Qt::Key_Plus ? 1 : -1);
            SEdit1->selectAll();
            return true;
        }
    } else if (o == E_Search) {
        if (IsEnterKey(k)) {
            // Enter searches for a part of the value, as F8 does. With an empty box the key is
            // still used up, but nothing is searched.
            if (!E_Search->text().isEmpty())
                Search(false);
            return true;
        }
        if (key == Qt::Key_Up) {
            DBGrid1->setFocus();
            return true;
        }
    }
    return false;
}

// Esc, Ctrl+S, Shift+S on a final voucher (not in a text box), Ctrl+F2, Ctrl+P, F2 to F8,
// Page Down and Page Up.
bool TVoucherWindow::windowKey(QObject* o, QKeyEvent* k)
{
    const int key = k->key();
    const bool inText = qobject_cast<QLineEdit*>(o) || qobject_cast<QPlainTextEdit*>(o);
    if (key == Qt::Key_Escape) {
        CloseScreen();   // with its frame in the main window
        return true;
    }
    // Shift+S is also how a capital S is typed, so it is left alone in text boxes and while the
    // voucher is open.
    if ((k->modifiers() & Qt::ShiftModifier) && !(k->modifiers() & Qt::ControlModifier) && key == Qt::Key_S && Fixed
        && !inText) {
        Unfinalise();
        return true;
    }
    if (IsCtrlKey(k) && !(k->modifiers() & Qt::ShiftModifier)) {
        switch (key) {
        case Qt::Key_S: Finalise(); return true;
        case Qt::Key_F2: RepeatArticle(); return true;
        case Qt::Key_P: Print(); return true;
        // Other Ctrl combinations, such as Ctrl+C, go on to the focused widget.
        default: return false;
        }
    }
    if (!IsPlainKey(k))
        return false;
    switch (key) {
    case Qt::Key_F2: NewArticle(); return true;
    case Qt::Key_F3: DeleteArticle(); return true;
    case Qt::Key_F4: EditArticle(); return true;
    // The key is used up even when the button is disabled, so F5 does nothing on a final voucher.
    case Qt::Key_F5: if (B_Refresh->isEnabled()) RefreshAll(); return true;
    case Qt::Key_F6: E_Search->setFocus(); return true;
    case Qt::Key_F7: if (!E_Search->text().isEmpty()) Search(true); return true;
    case Qt::Key_F8: if (!E_Search->text().isEmpty()) Search(false); return true;
    case Qt::Key_PageDown: Step(+1); return true;
    case Qt::Key_PageUp: Step(-1); return true;
    default: return false;
    }
}

void TVoucherWindow::closeEvent(QCloseEvent* e)
{
    // Either test can keep the window open. mayClose is asked only after the date box has passed.
    if (!VoucherDateClosable(*E_Date) || !mayClose()) {
        e->ignore();
        return;
    }
    TQxForm::closeEvent(e);
}

// ---------------------------------------------------------------------------------------

void ShowVoucherIn(bool mayLook, const QString& formClass, const QString& objectName, int mNum,
                   const std::function<QWidget*(QWidget* owner)>& make)
{
    if (!mayLook) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    // make is handed on and not called here, so no window is built for a user who was refused
    // above.
    ShowVoucherWindow(ScreenOpener(), formClass, objectName, mNum, make);
}
