/*
 * Shows the lines of one chart account over a period and, for a detail account, lets them be
 * ticked as reconciled and stored. Control runs from the pick list through SelectAccount, which
 * sets the labels and Level, to OpenPeriod and later Compute; Report uses Level to answer with the
 * matching ledger kind. Ticks travel the other way: SaveVerifyStatus gathers them from the result,
 * writes them in one call and computes the book again. The flags filling_ and saving_ keep such
 * refills from being taken for a user's tick. Callers from outside set SelectedAccCode first and
 * call FormInit after it.
 */
#include "reports/accounting/URepDaftarHesab.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UTextUtils.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "reports/accounting/URepLedgers.h"
#include "reports/accounting/UVoucherSetOpenings.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

TLedgerKind bookKind()
{
    // Level 4 is only the starting kind handed to the base constructor. Once an account is chosen,
    // Report answers with the entry of levels_ for that account's own level.
    TLedgerKind k{.name = QStringLiteral("FRepDaftarHesab"), .caption = QStringLiteral("گزارش دفتر حساب"), .level = 4,
                  .chain = {1, 2, 3, 4}, .function = QStringLiteral("usp_RepTafzil"), .resultTable = QStringLiteral("RepTafzil"),
                  .emptyMessage = kMsgLedgerTafzilEmpty};
    k.searchEdits = k.selectedSums = true;
    // Levels 2 to 4 have picker keys here and level 1 has none. The level in a picker entry does
    // not narrow the list, because OpenPicker ignores its argument.
    k.keys = {{Qt::Key_F6, QStringLiteral("F6 = انتخاب محدوده تاريخي"), TLedgerKey::Period},
              {Qt::Key_F4, QStringLiteral("F4 = انتخاب حساب تفضيل"), TLedgerKey::Picker, 4},
              {Qt::Key_F3, QStringLiteral("F3 = انتخاب حساب معين"), TLedgerKey::Picker, 3},
              {Qt::Key_F2, QStringLiteral("F2 = انتخاب حساب كل"), TLedgerKey::Picker, 2}};
    return k;
}

// The book's level: the ledger of that level, printed on the ledger's own template (its
// report, query object, parameter and text object names: the templates' files are named
// so, case and all).
TLedgerKind levelKind(int level)
{
    // A copy is changed, so the book's export word does not reach the ledger screen of the same
    // level.
    TLedgerKind k = LedgerKind(level);
    k.exportWord = QStringLiteral("دفتر حساب ");
    return k;
}

} // namespace

TFRepDaftarHesab::TFRepDaftarHesab(QWidget* owner) : TFAccountReport(bookKind(), owner)
{
    for (int l = 1; l <= 4; ++l)
        levels_[l] = levelKind(l);
    // Level is 0 until an account is chosen, and slot 0 repeats the detail kind so that Report has
    // a complete kind to return in that state too.
    levels_[0] = levels_[4];

    // One flat list of the whole chart.
    MsCode.Close();
    // SelectAccount reads Acc_Level and Status from the current row of this list. Both must stay
    // in the query although no grid column shows them.
    MsCode.SetSQL(QStringLiteral("SELECT Acc_Code, Acc_Name, Acc_Level, P_Name, true_code, Lvl, Status "
                                 "FROM dbo.AccountBookPickList()"));
    DbGrid1->SetColumns({{QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 120, true, true},
                         {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 220, true, true},
                         {QStringLiteral("P_Name"), QStringLiteral("حساب والد"), 180, true, true},
                         {QStringLiteral("Lvl"), QStringLiteral("سطح"), 60, true, true}});
    P_code->resize(620, 440);

    // The lines with their ticks; no footer sums, several rows selectable.
    Grid1->SetColumns({{QStringLiteral("RecVerify"), QStringLiteral("چک"), 40, false, false},
                       {QStringLiteral("Mandeh"), QStringLiteral("مانده"), 120, true, true},
                       {QStringLiteral("Tash"), QStringLiteral("تشخيص"), 50, true, true},
                       {QStringLiteral("S_Bestan"), QStringLiteral("بستانکار"), 120, true, true},
                       {QStringLiteral("S_Bedeh"), QStringLiteral("بدهکار"), 120, true, true},
                       {QStringLiteral("NOTE"), QStringLiteral("شرح"), 300, true, true},
                       {QStringLiteral("ShDate"), QStringLiteral("تاريخ صدور"), 80, true, true},
                       {QStringLiteral("M_Num"), QStringLiteral("سند"), 60, true, true}});
    Grid1->SetFooterVisible(false);
    Grid1->SetExportName([this] { return QStringLiteral("دفتر حساب ") + LbName.value(4)->text().trimmed(); });
    // An unreconciled line's balance drawn apart.
    Grid1->SetCellBackground([this](const db::DataSet& ds, int viewRow, const db::Field& f) -> QColor {
        // An invalid colour leaves the cell as the grid would draw it. Only the Mandeh cell is
        // coloured, and only while CheckItemColor is on: a ticked line gets white, an unticked one
        // pink.
        if (!CheckItemColor || f.FieldName().compare(u"Mandeh", Qt::CaseInsensitive) != 0)
            return {};
        // The cast is there because the callback receives a const data set while the lookup is
        // made on a non-const one; nothing is changed through it.
        const db::Field* tick = const_cast<db::DataSet&>(ds).FindField(u"RecVerify");
        if (!tick)
            return {};
        return ds.ViewValue(viewRow, tick->Index()).toBool() ? QColor(Qt::white) : QColor(0xFF, 0xCB, 0xE4);
    });
    // The conditions must match those of the background above, so that the dark red text appears
    // on the pink cells only. A ticked line keeps the default text colour.
    Grid1->SetCellTextColour([this](const db::DataSet& ds, int viewRow, const db::Field& f) -> QColor {
        if (!CheckItemColor || f.FieldName().compare(u"Mandeh", Qt::CaseInsensitive) != 0)
            return {};
        const db::Field* tick = const_cast<db::DataSet&>(ds).FindField(u"RecVerify");
        return tick && !ds.ViewValue(viewRow, tick->Index()).toBool() ? QColor(128, 0, 0) : QColor();
    });
    // A tick clicked in the grid is stored at once (after the click has been posted).
    Result.AfterPost = [this](db::DataSet&) {
        // Posts made while the book is being filled or stored are not ticks, and without the
        // switch on nothing may be stored. The zero timer lets the current post finish first,
        // because the save recomputes the very result that is posting. With this as its context,
        // the call is dropped if the screen is destroyed meanwhile.
        if (!filling_ && !saving_ && verifying_)
            QTimer::singleShot(0, this, [this] { SaveVerifyStatus(false); });
    };

    // The reconciliation controls, under the totals.
    PVerify = new QGroupBox(QStringLiteral("مغايرت گيري  Ctrl+2"), this);
    PVerify->setObjectName(QStringLiteral("PVerify"));
    auto* vv = new QVBoxLayout(PVerify);
    vv->setContentsMargins(6, 2, 6, 2);
    ChkVerify = ui::Named(new QCheckBox(QStringLiteral("مغايرت گيري"), PVerify), "ChkVerify");
    BtnAllVerified = ui::Named(new QPushButton(QStringLiteral("انتخاب تمام آيتمها به عنوان بدون مغايرت"), PVerify), "BtnAllVerified");
    BtnAllUnverified =
        ui::Named(new QPushButton(QStringLiteral("انتخاب تمام آيتمها به عنوان مغايـــــــــــر"), PVerify), "BtnAllUnverified");
    RgViewKind = new ui::RadioGroup(QStringLiteral(" نوع نمايش "),
                                    {QStringLiteral("تمام آيتم ها"), QStringLiteral("آيتم هاي مغايرت گيري نشده"),
                                     QStringLiteral("آيتم هاي مغايرت گيري شده")},
                                    PVerify, Qt::Horizontal);
    RgViewKind->setObjectName(QStringLiteral("RgViewKind"));
    RgViewKind->SetItemIndex(0);
    ChkItemColor = ui::Named(new QCheckBox(QStringLiteral("نمايش آيتمهاي چك نشده با رنگ ديگر"), PVerify), "ChkItemColor");
    PVerifyStore = ui::Named(new QFrame(PVerify), "PVerifyStore");
    auto* sv = new QHBoxLayout(PVerifyStore);
    sv->setContentsMargins(0, 0, 0, 0);
    BtnRefreshView = ui::Named(new QPushButton(QStringLiteral("بروز رساني نمايش"), PVerifyStore), "BtnRefreshView");
    BtnSaveCurrent = ui::Named(new QPushButton(QStringLiteral("ذخيره رفع مغايرت جاري"), PVerifyStore), "BtnSaveCurrent");
    sv->addWidget(BtnRefreshView);
    sv->addWidget(BtnSaveCurrent);
    PVerifyStore->setEnabled(false);
    auto* commands = new QHBoxLayout;
    commands->addWidget(ChkVerify);
    commands->addWidget(BtnAllVerified);
    commands->addWidget(BtnAllUnverified);
    commands->addStretch(1);
    commands->addWidget(PVerifyStore);
    auto* shown = new QHBoxLayout;
    shown->addWidget(RgViewKind);
    shown->addWidget(ChkItemColor);
    shown->addStretch(1);
    vv->addLayout(commands);
    vv->addLayout(shown);
    // Under the totals, above the footer strip.
    if (auto* root = qobject_cast<QVBoxLayout*>(layout()))
        root->insertWidget(root->indexOf(cxHeader1), PVerify);
    PVerify->setEnabled(false);

    // The signal is clicked and not toggled because SetVerifying itself calls setChecked; that
    // call emits no clicked, so the slot is not entered again.
    connect(ChkVerify, &QCheckBox::clicked, this, &TFRepDaftarHesab::SetVerifying);
    connect(BtnAllVerified, &QPushButton::clicked, this, [this] { SaveVerifyStatus(true, true); });
    connect(BtnAllUnverified, &QPushButton::clicked, this, [this] { SaveVerifyStatus(true, false); });
    connect(BtnSaveCurrent, &QPushButton::clicked, this, [this] { SaveVerifyStatus(false); });
    connect(BtnRefreshView, &QPushButton::clicked, this, [this] {
        // The buttons stand in the order all, unreconciled, reconciled, while ViewVerifyKind
        // counts reconciled as 1 and unreconciled as 2. Button 1 therefore gives 2 and button 2
        // gives 1; an index of -1 is bounded to 0, every line.
        static const int kinds[] = {0, 2, 1};
        ViewVerifyKind = kinds[qBound(0, RgViewKind->ItemIndex(), 2)];
        BitBtn1Click();
    });
    connect(RgViewKind, &ui::RadioGroup::Changed, this, [this](int i) {
        // The kind applies at the next computation; the colour only with every line shown.
        static const int kinds[] = {0, 2, 1};
        ViewVerifyKind = kinds[qBound(0, i, 2)];
        // Unchecking already clears CheckItemColor through the toggled handler when the box was
        // checked; the assignment below covers the case where it was not and no signal comes.
        ChkItemColor->setChecked(false);
        ChkItemColor->setVisible(i <= 0);
        CheckItemColor = false;
        Grid1->viewport()->update();
    });
    connect(ChkItemColor, &QCheckBox::toggled, this, [this](bool on) {
        CheckItemColor = on;
        Grid1->viewport()->update();
    });
    // Has to come after the grid and all the reconciliation controls exist, since it sets the
    // state of each of them. The screen starts with the switch off and the grid not editable.
    SetVerifying(false);
}

// Level is a public field, so the index is bounded to the five slots of levels_ whatever it holds.
const TLedgerKind& TFRepDaftarHesab::Report() const { return levels_[qBound(0, Level, 4)]; }

void TFRepDaftarHesab::showEvent(QShowEvent* e)
{
    TFAccountReport::showEvent(e);
    if (pendingInit_) {
        // Cleared before the call, so a later hiding and showing of the screen does not choose the
        // account again.
        pendingInit_ = false;
        FormInit();
    }
}

void TFRepDaftarHesab::OpenPicker(int)
{
    // One flat list serves every level, hence the ignored argument. The list is opened with the
    // code of the account now in the book, or with an empty text when none has been chosen.
    OpenListPicker(Level > 0 ? LbCode.value(Level)->text().trimmed() : QString());
}

void TFRepDaftarHesab::FormInit()
{
    // An opener may set the account before the screen is visible. The request is then only noted,
    // and showEvent carries it out; SelectedAccCode is read at that time, so the last code set
    // wins.
    if (!isVisible()) {
        pendingInit_ = true;
        return;
    }
    const QString code = SelectedAccCode.trimmed();
    // The choice below works on the rows of MsCode, so the list is opened first unless it is
    // already showing and active.
    if (!P_code->isVisible() || !MsCode.Active())
        OpenPicker(0);
    if (code.isEmpty())
        return;
    // The code goes in as search text, and the first row of the list is then taken as the choice.
    // If no row is left, SelectAccount reports it and reopens the picker.
    SEdit3->setText(code);
    if (MsCode.Active())
        MsCode.First();
    SelectAccount();
}

void TFRepDaftarHesab::fillLabels(int level, const QString& code, const QString& name)
{
    // Every level is cleared first, otherwise moving from a detail account to a group would leave
    // the old lower labels standing.
    for (int l = 1; l <= 4; ++l) {
        LbCode.value(l)->clear();
        LbName.value(l)->clear();
    }
    LbCode.value(level)->setText(code);
    LbName.value(level)->setText(name);
    // Only a level 1 account is its own group. For deeper accounts the name is filled from the
    // level 1 row of the query below.
    GorohName = level == 1 ? name : QString();
    // The accounts above, by the chart's level lengths.
    TryDatabase(objectName(), {}, [&] {
        for (const auto& r : company()
                                 .Execute(QStringLiteral("SELECT Acc_Level, Acc_Code, Acc_Name FROM dbo.AccountsAbove($1, $2)"),
                                          {code, level})
                                 .rows) {
            const int l = r.at(0).toInt();
            // Only levels strictly above the account are written. For an account of level 3, rows
            // 1 and 2 fill their labels, and a row of level 3 or 4 cannot overwrite the chosen
            // one.
            if (l < 1 || l >= level)
                continue;
            LbCode.value(l)->setText(r.at(1).toString().trimmed());
            LbName.value(l)->setText(r.at(2).toString().trimmed());
            if (l == 1)
                GorohName = r.at(2).toString().trimmed();
        }
    });
}

void TFRepDaftarHesab::SelectAccount()
{
    // A closed or empty list counts as level 0, which falls into the same refusal as a level
    // outside 1 to 4. Level and the labels then keep the previous account.
    const int level = MsCode.Active() && !MsCode.IsEmpty() ? MsCode.FieldByName(u"Acc_Level").AsInteger() : 0;
    if (level < 1 || level > 4) {
        ShowMsg(kMsgLedgerTafzilEmpty);
        OpenPicker(0);
        return;
    }
    fillLabels(level, MsCode.FieldByName(u"Acc_Code").AsString().trimmed(), MsCode.FieldByName(u"Acc_Name").AsString().trimmed());
    // Level has to be set before OpenPeriod, which uses it to decide whether the search boxes are
    // enabled.
    Level = level;
    AccStatus = MsCode.FieldByName(u"Status").AsString().trimmed().toInt();
    hidePanel(P_code, false);
    OpenPeriod();
}

void TFRepDaftarHesab::OpenPeriod()
{
    // The inherited opening runs first so that the enabled states set here are the ones that
    // remain.
    TFAccountReport::OpenPeriod();
    // The searches for a detail account only.
    Edit1->setEnabled(Level == 4);
    SEdit1->setEnabled(Level == 4);
}

void TFRepDaftarHesab::Compute()
{
    if (Level == 0 || LbCode.value(Level)->text().trimmed().isEmpty())
        return;
    // ViewVerifyKind is turned into the code the inherited computation takes: 0 gives "2", 1 gives
    // "1" and 2 gives "0". Choosing the second button, unreconciled lines, thus becomes 2 and then
    // "0".
    static const char* const verify[] = {"2", "1", "0"};
    VerifyKind = QString::fromLatin1(verify[qBound(0, ViewVerifyKind, 2)]);
    ResultTicks = Level == 4;
    // Filling the result may post rows, and AfterPost would take those posts for ticks while the
    // switch is on. The flag has to span the whole inherited computation.
    filling_ = true;
    TFAccountReport::Compute();
    filling_ = false;
    // Set after each computation, because the account may have moved to another level since the
    // last one.
    PVerify->setEnabled(Level == 4);
    Grid1->SetColumnVisible(QStringLiteral("RecVerify"), verifying_ && Level == 4);
}

void TFRepDaftarHesab::Print()
{
    // An empty book is reported before anything is computed again.
    if (!Result.Active() || Result.IsEmpty()) {
        ShowMsg(kMsgLedgerNothingToPrint);
        return;
    }
    TFAccountReport::Print();
}

void TFRepDaftarHesab::SetVerifying(bool on)
{
    if (on && !UserAccess.Allows(u"FVerify_Bank")) {
        ChkVerify->setChecked(false);
        ShowRefusal(TRefusal::Operation);
        // The refusal does not return: it goes on as switching off, so the check box, the buttons,
        // the tick column and the grid all end in the same state.
        on = false;
    }
    verifying_ = on;
    ChkVerify->setChecked(on);
    for (QWidget* w : {static_cast<QWidget*>(BtnAllVerified), static_cast<QWidget*>(BtnAllUnverified),
                       static_cast<QWidget*>(RgViewKind), static_cast<QWidget*>(ChkItemColor)})
        w->setEnabled(on);
    Grid1->SetColumnVisible(QStringLiteral("RecVerify"), on && Level == 4);
    Grid1->SetEditable(on);
}

void TFRepDaftarHesab::SaveVerifyStatus(bool force, bool value)
{
    // Besides re-entry and an empty book, a result without SRecID is refused, since the ticks are
    // stored by that number.
    if (saving_ || Level != 4 || !Result.Active() || Result.IsEmpty() || !Result.FindField(u"SRecID"))
        return;
    const QString code = AccountCode();
    // A tick still being edited is posted first, so that the rows gathered below contain it.
    Result.CheckBrowseMode();
    const int fid = Result.FieldByName(u"SRecID").Index(), ftick = Result.FieldByName(u"RecVerify").Index();
    // The current line, and its place, to come back to.
    const int at = qMax(0, Result.RecNo() - 1);
    const QString line = Result.ViewValue(at, fid).toString().trimmed();
    // Every line of the book, also those the grid's filter row hides.
    QStringList ids, values;
    for (int r = 0; r < Result.AllRowCount(); ++r) {
        const db::DataSet::Row row = Result.AllRow(r);
        ids << row.at(fid).toString().trimmed();
        values << ((force ? value : row.at(ftick).toBool()) ? QStringLiteral("t") : QStringLiteral("f"));
    }
    saving_ = true;
    TryDatabase(objectName(), QString(), [&] {
        db::Transaction work(company());
        company().Execute(QStringLiteral("SELECT dbo.Set_RecVerify($1, $2::bigint[], $3::boolean[], $4, $5)"),
                          {code, QString(u'{' + ids.join(u',') + u'}'), QString(u'{' + values.join(u',') + u'}'), Sanad_Kind, kAccountBookKind});
        // An exception from the call skips the commit. All ticks travel in a single statement
        // inside this transaction.
        work.Commit();
    });
    // saving_ is still set here, so nothing in the recomputation can start a second save.
    BitBtn1Click();
    saving_ = false;
    // Back on the same line while it is listed, else at the same place (at most the last).
    if (Result.Active() && !Result.IsEmpty() && !(line.size() && Result.Locate(u"SRecID", line)))
        Result.MoveToViewRow(qMin(at, Result.ViewRowCount() - 1));
    // The record was moved in the data set, so the grid's selection is brought to it. With ten
    // lines before and eight after, a vanished tenth line leaves the eighth current.
    Grid1->SyncSelection();
}

void TFRepDaftarHesab::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (P_code->isVisible()) {
            // The list's Esc: the screen usable again whatever the opening.
            hidePanel(P_code, true);
            BitBtn5->setFocus();
        } else {
            // Also while the period panel is open.
            CloseScreen();
        }
        return;
    }
    // PVerify is enabled only by a computation at level 4, so for other accounts the key goes on
    // to the inherited handler.
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_2 && PVerify->isEnabled()) {
        ChkVerify->setFocus();
        return;
    }
    TFAccountReport::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------

TActionDef AccountBookOpening(const QString& code, TScreenOpener* through)
{
    TActionDef def;
    def.formClass = QStringLiteral("TFRepDaftarHesab");
    def.findName = QStringLiteral("FRepDaftarHesab");
    def.right = [] { return UserAccess.Allows(u"Rep_DaftarHesab"); };
    // The steps stand in the order they depend on: FormInit reads SelectedAccCode, so the code
    // must be in place before the call.
    def.steps = {{.kind = TScreenStep::Field, .target = QStringLiteral("Sanad_Kind"), .value = 1},
                 {.kind = TScreenStep::Field, .target = QStringLiteral("SelectedAccCode"), .value = code.trimmed()},
                 {.kind = TScreenStep::Call, .target = QStringLiteral("FormInit")}};
    // Copied before custom is assigned, so the opening run from inside the lambda carries the
    // plain steps and not the lambda itself.
    TActionDef open = def;
    // An open book: on the account anew, then to the front.
    def.custom = [open, code, through] {
        // The pointer given in through is captured as it is, so that opener must outlive the
        // action. Without one, the main opener is looked up when the action runs.
        TScreenOpener* opener = through ? through : ScreenOpener();
        if (!opener)
            return;
        if (auto* book = qobject_cast<TFRepDaftarHesab*>(opener->FindScreen(open.findName))) {
            book->SelectedAccCode = code.trimmed();
            book->FormInit();
            opener->BringToFront(book);
            return;
        }
        opener->OpenScreen(open);
    };
    return def;
}

TActionDef InsuranceBookOpening()
{
    TActionDef def;
    def.formClass = QStringLiteral("TFRepDaftarHesab");
    def.findName = QStringLiteral("FRepDaftarHesab");
    def.right = [] { return UserAccess.Allows(u"FR_BillInsurace"); };
    def.steps = {{.kind = TScreenStep::Field, .target = QStringLiteral("Sanad_Kind"), .value = 1},
                 {.kind = TScreenStep::Field,
                  .target = QStringLiteral("SelectedAccCode"),
                  .valueOf = [] {
                      // The query runs when the value is asked for, not when the action is built.
                      // If no code is obtained the text stays empty, and FormInit then opens the
                      // picker without choosing an account.
                      QString code;
                      TryDatabase(QStringLiteral("FRepDaftarHesab"), {}, [&] {
                          code = company()
                                     .ExecScalar(QStringLiteral("SELECT Acc_BimePardakhti FROM dbo.AutoHesab ORDER BY R_ID LIMIT 1"))
                                     .toString()
                                     .trimmed();
                      });
                      return QVariant(code);
                  }},
                 {.kind = TScreenStep::Call, .target = QStringLiteral("FormInit")}};
    return def;
}

void RegisterAccountBookScreen()
{
    RegisterOnVoucherSets<TFRepDaftarHesab>("TFRepDaftarHesab", "RepDaftarHesab", "RepDaftarHesabGrade2");
}
