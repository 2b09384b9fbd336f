/*
 * Lists the leaves of the cheque books with their last status, and lets the user void a leaf,
 * print or export the list, or open the paid cheques screen for a leaf. Run reads the bank and
 * kind boxes, reopens MsList with them bound and reapplies the serial filter, which works on the
 * fetched rows without a new query. InitForm fills the bank box first, because Run takes the bank
 * from it. Run also leaves its conditions as text in StrFilter for Print, so the kind numbers must
 * agree between the radio buttons, TLeafKind, kindClause and the list's SQL.
 */
#include "treasury/UDCheqeList.h"

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UPrintButton.h"
#include "core/UScreenOpener.h"
#include "core/USession.h"
#include "ledger/UAccountReport.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"

#include <QAbstractButton>
#include <QAction>
#include <QRadioButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FDCheqeList");
const QString kPaidChequesScreen = QStringLiteral("TFRepCHaqePardakhty");

// Each kind's condition, as the print's filter clause shows it (the list binds the kind).
QString kindClause(TLeafKind k)
{
    // These conditions repeat the CASE over :Kind in the list's SQL; a change to one needs the
    // same change in the other, or the printed clause no longer describes the rows.
    switch (k) {
    case TLeafKind::Blank: return QStringLiteral("UseStatuse = 0");
    case TLeafKind::Paid: return QStringLiteral("UseStatuse = 1 AND LastStatuse = '7'");
    case TLeafKind::TakenBack: return QStringLiteral("UseStatuse = 1 AND LastStatuse = '9'");
    case TLeafKind::Cleared: return QStringLiteral("UseStatuse = 1 AND LastStatuse = '8'");
    case TLeafKind::All: break;
    }
    return {};
}

} // namespace

// The argument names are the keys of the record VoidLeaf builds, so the two must change together.
// A result of -1 is paired with the text kMsgLeafUsed.
const TOperation kVoidDCheqeLeaf{
    .procedure = QStringLiteral("Void_DCheqeLeaf;1"),
    .args = {"H_DCheqeID", "RowID"},
    .outcomes = {{-1, kMsgLeafUsed}},
    .error = kMsgInsertFailed,
    .errorDetail = true,
    .changes = {QStringLiteral("D_DCheqe")},
};

// Builds the widgets, gives both queries their text and connects the signals, but opens no query:
// InitForm opens MsBanks and Run opens MsList. FDM1 must already exist, since both queries take
// its connection.
TFDCheqeList::TFDCheqeList(QWidget* owner) : TQxForm(owner), MsList(&FDM1->MSConnection1), MsBanks(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("FDCheqeList"));
    setWindowTitle(QStringLiteral("مشاهده وضعيت دسته چك هاي موجود در سيستم"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* filters = new QGridLayout;
    LkBank = ui::Named(new ui::LookupBox(this), "LkBank");
    LkBank->SetClearable(true);
    LkBank->setMinimumWidth(300);
    EdSerial = ui::Named(new QLineEdit(this), "EdSerial");
    EdSerial->setLayoutDirection(Qt::LeftToRight);
    EdSerial->setMaxLength(20);
    EdSerial->setMaximumWidth(200);
    filters->addWidget(new QLabel(QStringLiteral("نــام بـانــك :"), this), 0, 0);
    filters->addWidget(LkBank, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("شماره سريال چك :"), this), 1, 0);
    filters->addWidget(EdSerial, 1, 1, Qt::AlignLeading);
    top->addLayout(filters);
    RgKind = ui::Named(new ui::RadioGroup(QStringLiteral("  انتخاب نوع چك  "),
                                          {QStringLiteral("همه چك ها"), QStringLiteral("چك هاي سفيد"), QStringLiteral("چك هاي خرج شده"),
                                           QStringLiteral("چك هاي عودت شده"), QStringLiteral("چك هاي پاس شده")},
                                          this, Qt::Horizontal),
                       "RgKind");
    // Chosen before the toggled handlers are connected further down, so this does not start a Run
    // while MsList still has no SQL.
    RgKind->SetItemIndex(0);
    top->addWidget(RgKind, 1);
    auto* commands = new QVBoxLayout;
    B_Run = ui::Named(new QPushButton(QStringLiteral(" محاسبه مقادیر F5"), this), "B_Run");
    B_Print = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat f) { Export(f); },
                             QStringLiteral("چاپ گزارش   Ctrl+P"));
    B_Print->setObjectName(QStringLiteral("B_Print"));
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Back");
    // The casts give the braced list one element type; the loop could not deduce it from pointers
    // to different classes.
    for (QWidget* w : {static_cast<QWidget*>(B_Run), static_cast<QWidget*>(B_Print), static_cast<QWidget*>(B_Back)}) {
        w->setMinimumWidth(160);
        commands->addWidget(w);
    }
    top->addLayout(commands);
    root->addLayout(top);

    L_Void = ui::Named(new QLabel(QStringLiteral("F3 = ابطال سريال چک  "), this), "L_Void");
    L_Void->setFrameShape(QFrame::StyledPanel);
    L_Void->setCursor(Qt::PointingHandCursor);
    root->addWidget(L_Void);

    // The left joins keep a leaf that has no cheque yet, with its cheque columns null. The
    // receiver comes from the leaf's last cheque c when its PS_AutoId is 0; when it is, say, 57,
    // it comes from cheque 57 (p) instead. A null :Bank drops the bank condition, and kind 0
    // reaches ELSE true, which lets through leaves of any status.
    MsList.SetSQL(QStringLiteral(
        "SELECT l.RowID, l.H_DCheqeID, l.SerialForm, l.UseStatuse, l.LastStatuse, h.DCheqeSerial_ID, h.Bank_ID, "
        "       btrim(b.B_Name) AS B_Name, "
        "       CASE l.LastStatuse WHEN '0' THEN 'سفيد' WHEN '7' THEN 'خرج شده' WHEN '8' THEN 'پاس شده' "
        "                          WHEN '9' THEN 'عودت شده' WHEN '6' THEN 'ابطال شده' END AS StatusName, "
        "       btrim(a.Acc_Name) AS Receiver, dbo.pdate(c.Ch_Date) AS Ch_ShDate, c.Ch_Price, c.Ch_Desc "
        "FROM dbo.D_DCheqe l JOIN dbo.H_DCheqe h ON h.Row_ID = l.H_DCheqeID JOIN dbo.Bank b ON b.B_Code = h.Bank_ID "
        "LEFT JOIN dbo.Cheqe c ON c.Ch_AutoId = l.CheqeLastAutoId "
        "LEFT JOIN dbo.Cheqe p ON p.Ch_AutoId = c.PS_AutoId AND c.PS_AutoId <> 0 "
        "LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = CASE WHEN c.PS_AutoId <> 0 THEN p.Ch_DtAcc ELSE c.Ch_DtAcc END "
        "WHERE dbo.SessionSees('Vi_Bank', :ViBank, b.B_Code) AND (CAST(:Bank AS text) IS NULL OR h.Bank_ID = CAST(:Bank AS text)) "
        "  AND CASE CAST(:Kind AS integer) WHEN 1 THEN l.UseStatuse = 0 "
        "      WHEN 2 THEN l.UseStatuse = 1 AND l.LastStatuse = '7' WHEN 3 THEN l.UseStatuse = 1 AND l.LastStatuse = '9' "
        "      WHEN 4 THEN l.UseStatuse = 1 AND l.LastStatuse = '8' ELSE true END "
        "ORDER BY b.B_Name, h.Bank_ID, h.Row_ID, l.RowID"));
    Grid = ui::Named(new grid::GridView(this), "cxGrid1");
    // Keeps a double click from starting a cell editor, as it is used to open the paid cheques.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->SetDataSet(&MsList);
    Grid->SetColumns({{QStringLiteral("B_Name"), QStringLiteral("نام بانك"), 140, true, true},
                      {QStringLiteral("DCheqeSerial_ID"), QStringLiteral("شماره دسته چک"), 110, true, true},
                      {QStringLiteral("SerialForm"), QStringLiteral("شماره سريال"), 130, true, true},
                      {QStringLiteral("StatusName"), QStringLiteral("آخرين وضعيت"), 90, true, true},
                      {QStringLiteral("Receiver"), QStringLiteral("گيرنده چک"), 180, true, true},
                      {QStringLiteral("Ch_ShDate"), QStringLiteral("تاريخ چک"), 80, true, true},
                      {QStringLiteral("Ch_Price"), QStringLiteral("مبلغ چک"), 110, true, true},
                      {QStringLiteral("Ch_Desc"), QStringLiteral("شرح"), 150, false, true}});
    Grid->SetFilterRowVisible(true);
    Grid->SetExportName([] { return QStringLiteral("مشاهده وضعيت دسته چك هاي موجود در سيستم"); });
    Grid->SetExportRight([] { return true; });
    // The grid's popup item saves its layout (restored on the first showing).
    auto* save = new QAction(QStringLiteral("ذخيره تنظيمات نمايش اطلاعات"), Grid);
    save->setObjectName(QStringLiteral("A_SaveLayout"));
    connect(save, &QAction::triggered, Grid, [this] { Grid->SaveLayout(); });
    Grid->addAction(save);
    // With this policy Qt builds the popup from the grid's own actions; without it the save item
    // would not appear there.
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    root->addWidget(Grid, 1);

    // The banks the user may see: the name and the account number.
    MsBanks.SetSQL(QStringLiteral("SELECT b.B_Code, btrim(b.B_Name) || '  [ جاري ' || coalesce(btrim(b.B_Jary), '') || '] ' AS BankText "
                                  "FROM dbo.Bank b WHERE dbo.SessionSees('Vi_Bank', :ViBank, b.B_Code) ORDER BY b.B_Code"));
    // B_Code is the key of a choice: Run binds it as :Bank, and InitForm looks up Bank_ID by it.
    LkBank->SetListSource(&MsBanks, QStringLiteral("B_Code"), QStringLiteral("BankText"),
                          {{QStringLiteral("BankText"), QStringLiteral("نام بانك")}});

    connect(B_Run, &QPushButton::clicked, this, &TFDCheqeList::Run);
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    // While InitForm fills the box the flag holds this back, so the list is loaded once, by
    // InitForm's own call of Run.
    connect(LkBank, &ui::LookupBox::Chosen, this, [this] {
        if (!initing_)
            Run();
    });
    // A change of kind toggles two buttons, the one switched off and the one switched on; testing
    // `on` makes it a single Run.
    for (int i = 0; i < RgKind->Count(); ++i)
        connect(RgKind->Button(i), &QAbstractButton::toggled, this, [this](bool on) {
            if (on && !initing_)
                Run();
        });
    connect(EdSerial, &QLineEdit::textChanged, this, &TFDCheqeList::filterSerials);
    connect(Grid, &QAbstractItemView::doubleClicked, this, &TFDCheqeList::OpenPaidCheques);
    // A plain QLabel has no clicked signal, so eventFilter catches the mouse release on it.
    L_Void->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(LkBank), static_cast<QWidget*>(EdSerial), static_cast<QWidget*>(Grid)})
        w->installEventFilter(this);
    // Key events go to the radio button that has the focus, not to the group, so each button needs
    // the filter.
    for (int i = 0; i < RgKind->Count(); ++i)
        RgKind->Button(i)->installEventFilter(this);
    resize(1000, 600);
}

void TFDCheqeList::InitForm()
{
    initing_ = true;
    TryDatabase(kWho, {}, [this] {
        MsBanks.Close();
        MsBanks.ParamByName(u"ViBank").SetAsString(Session().VisBank);
        MsBanks.Open();
    });
    LkBank->Reload();
    // Bank_ID preselects a bank. When it is blank or the list does not hold it, the box is left
    // without a choice and Run then takes the leaves of all the banks the session sees.
    if (Bank_ID.trimmed().isEmpty() || !LkBank->SetKeyValue(Bank_ID.trimmed()))
        LkBank->setCurrentIndex(-1);
    initing_ = false;
    Run();
    EdSerial->setFocus();
}

void TFDCheqeList::FormShow()
{
    // Restoring again on a later showing would replace column changes the user has made since and
    // not saved.
    if (shown_)
        return;
    shown_ = true;
    Grid->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    Grid->RestoreLayout();
}

void TFDCheqeList::Run()
{
    // With no button chosen the index is negative and counts as 0, the first button.
    const auto kind = TLeafKind(qMax(0, RgKind->ItemIndex()));
    const QVariant bank = LkBank->HasChoice() ? LkBank->KeyValue() : QVariant();
    QStringList clause;
    if (const QString k = kindClause(kind); !k.isEmpty())
        clause << k;
    // The code is pasted between quotes here, so its own apostrophes are removed to keep the
    // clause well formed. The list itself gets the bank as a bound value.
    if (!bank.isNull())
        clause << QStringLiteral("Bank_Id = '%1'").arg(bank.toString().remove(u'\''));
    // For kind Paid and bank 12 this gives: UseStatuse = 1 AND LastStatuse = '7' AND Bank_Id =
    // '12'. With all kinds and no bank it is empty.
    StrFilter = clause.join(QStringLiteral(" AND "));
    TryDatabase(kWho, {}, [&] {
        MsList.Close();
        MsList.ParamByName(u"ViBank").SetAsString(Session().VisBank);
        MsList.ParamByName(u"Bank").SetValue(bank.isNull() ? QVariant() : QVariant(bank.toString()));
        MsList.ParamByName(u"Kind").SetAsInteger(int(kind));
        MsList.Open();
    });
    // The text in the serial box still applies to the new rows. If MsList did not open, the call
    // returns at its Active test.
    filterSerials();
}

// Keeps the rows whose serial holds the typed text anywhere: "45" finds both "1045" and "4512".
// Runs on every change of the box and after each Run.
void TFDCheqeList::filterSerials()
{
    const QString t = EdSerial->text().trimmed();
    if (!MsList.Active())
        return;
    if (t.isEmpty()) {
        MsList.OnFilterRecord = nullptr;
        MsList.SetFiltered(false);
    } else {
        // The text is captured by value because the filter is kept by MsList and called after this
        // method has returned.
        MsList.OnFilterRecord = [t](db::DataSet& d) { return d.FieldByName(u"SerialForm").AsString().contains(t); };
        // Switched off first so that switching on is a real change even when an earlier text was
        // already filtering.
        MsList.SetFiltered(false);
        MsList.SetFiltered(true);
    }
    Grid->SyncSelection();
}

// Checks the right, then that there is a current row, and asks for confirmation before anything is
// sent. The list is reloaded only when the operation succeeds.
void TFDCheqeList::VoidLeaf()
{
    if (!UserAccess.FDelBargeCheqe) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    if (!MsList.Active() || MsList.IsEmpty())
        return;
    if (AskMsg(kMsgLeafVoidAsk, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const TRecord rec{{QStringLiteral("H_DCheqeID"), MsList.FieldByName(u"H_DCheqeID").AsInteger()},
                      {QStringLiteral("RowID"), MsList.FieldByName(u"RowID").AsLargeInt()}};
    // Kept before Run, which closes and reopens MsList and so loses the current row.
    const QVariant row = MsList.FieldByName(u"RowID").Value();
    if (RunOperation(kVoidDCheqeLeaf, rec, kWho).Ok()) {
        Run();
        // Returns to the voided leaf. If it no longer fits the chosen kind or the serial text,
        // there is no such row to find.
        MsList.Locate(QStringLiteral("RowID"), row);
        Grid->SyncSelection();
    }
}

void TFDCheqeList::OpenPaidCheques()
{
    // A leaf without a cheque has a null Ch_Price from the left join, so there is no paid cheque
    // to show.
    if (!MsList.Active() || MsList.IsEmpty() || MsList.FieldByName(u"Ch_Price").IsNull())
        return;
    TScreenOpener* opener = ScreenOpener();
    if (!opener)
        return;
    TActionDef def;
    def.name = QStringLiteral("LeafPaidCheques");
    def.formClass = kPaidChequesScreen;
    def.right = [] { return bool(UserAccess.FR_P_Cheqe); };
    def.refusal = TRefusal::Screen;
    def.find = TFindKind::Replace;
    // The serial is put in the text box before the two calls. The control and the handlers are
    // named by strings, so the compiler will not notice if they are renamed in the target screen.
    def.steps = {{.kind = TScreenStep::Text, .target = QStringLiteral("cxTextEdit1"),
                  .value = MsList.FieldByName(u"SerialForm").AsString().trimmed()},
                 {.kind = TScreenStep::Call, .target = QStringLiteral("dxButton3Click")},
                 {.kind = TScreenStep::Call, .target = QStringLiteral("SpeedButton1Click")}};
    opener->Run(def);
}

void TFDCheqeList::Print()
{
    if (!MsList.Active() || MsList.IsEmpty()) {
        ShowMsg(kMsgNoDataToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("CheqeStatus"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    // QString::replace changes its object, so a copy is taken and StrFilter stays as Run wrote it.
    QString quoted = StrFilter;
    // The value is passed as a quoted literal with its inner quotes doubled: LastStatuse = '7'
    // becomes 'LastStatuse = ''7'''.
    r.SetVariable(QStringLiteral("FilterStr"), u'\'' + quoted.replace(u'\'', QStringLiteral("''")) + u'\'');
    // The template reads the same rows as the list: the same values, bound.
    const auto set = ReportQueryParams(r, QStringLiteral("Leaves"));
    set(QStringLiteral("ViBank"), Session().VisBank);
    set(QStringLiteral("Bank"), LkBank->HasChoice() ? LkBank->KeyValue().toString() : QString());
    set(QStringLiteral("Kind"), QString::number(qMax(0, RgKind->ItemIndex())));
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFDCheqeList::Export(grid::ExportFormat f) { grid::ExportGridWithDialog(*Grid, f, this); }

// Handles the click on the void label and moves the focus on Enter: bank to serial, then serial or
// a kind button to the grid. Returning true stops the key from reaching the widget; everything
// else goes on to the base class.
bool TFDCheqeList::eventFilter(QObject* o, QEvent* e)
{
    if (o == L_Void && e->type() == QEvent::MouseButtonRelease) {
        VoidLeaf();
        return true;
    }
    if (e->type() != QEvent::KeyPress)
        return TQxForm::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // Qt marks keys of the numeric keypad with this modifier; removing it lets the keypad's Enter
    // count as a plain one.
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
    // While the drop-down is open, Enter is left to it for choosing a bank.
    if (enter && o == LkBank && !LkBank->view()->isVisible()) {
        EdSerial->setFocus();
        return true;
    }
    if (enter && (o == EdSerial || qobject_cast<QAbstractButton*>(o))) {
        Grid->setFocus();
        return true;
    }
    // A plain Delete empties the whole box instead of removing one character, and the resulting
    // textChanged lifts the serial filter.
    if (o == EdSerial && k->key() == Qt::Key_Delete && mods == Qt::NoModifier) {
        EdSerial->clear();
        return true;
    }
    return TQxForm::eventFilter(o, e);
}

// Receives the keys the focused widget has not consumed, so the shortcuts work from anywhere on
// the screen where the key is left over.
void TFDCheqeList::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && e->key() == Qt::Key_P) {
        Print();
        return;
    }
    // Past this point only unmodified keys remain, so Ctrl+F3, for example, does not void a leaf.
    if (mods != Qt::NoModifier) {
        TQxForm::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Escape: CloseScreen(); return;
    case Qt::Key_F5: Run(); return;
    case Qt::Key_F3: VoidLeaf(); return;
    case Qt::Key_F6:
        LkBank->setFocus();
        LkBank->DropDown();
        return;
    case Qt::Key_F7: EdSerial->setFocus(); return;
    case Qt::Key_F8:
        // Focuses the chosen kind's button, or the first when none is chosen, without changing the
        // choice.
        if (QAbstractButton* b = RgKind->Button(qMax(0, RgKind->ItemIndex())))
            b->setFocus();
        return;
    default: break;
    }
    TQxForm::keyPressEvent(e);
}

void RegisterDCheqeListScreen() { RegisterScreen<TFDCheqeList>(kLeafListScreen); }
