/*
 * Turns the periodic trial balance window into one that works without dates. The constructor hides
 * the period widgets the base built and adds a strip of totals, and the overrides replace the
 * base's period steps. Compute settles the parent account, then run reads the rows, works out each
 * remainder, adds up the totals and raises TEST_MOD, which makes the next Print compute once more.
 * What is left of the period panel is a name filter, applied to the rows without a new read. The
 * three forms differ just in the TTarazDovreeKind that jariKind fills.
 */
#include "reports/accounting/URepTarazJari.h"

#include "core/GeneralUnit.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/URecord.h"
#include "core/USession.h"
#include "core/UTextUtils.h"
#include "platform/db/ArrayText.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/accounting/UVoucherSetOpenings.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// run rebuilds the same table at each computation, so the old fields go first. AppendRecord in run
// fills the fields by position and depends on this order; Print makes a second table of the same
// shape for CopyShownRows.
void createJariResult(db::MemTable& t)
{
    t.ClearFields();
    t.AddField(QStringLiteral("Acc_Code"), db::FieldKind::String);
    t.AddField(QStringLiteral("Acc_Name"), db::FieldKind::String);
    for (const char* f : {"Bedeh", "Bestan", "M_Bedeh", "M_Bestan"})
        t.AddField(QString::fromLatin1(f), db::FieldKind::Numeric);
    t.CreateTable();
}

QLabel* amountLabel(QWidget* parent, const char* name)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(150);
    // AlignAbsolute keeps the amounts at the left edge: without it Qt mirrors AlignLeft to the
    // right in a right-to-left layout.
    l->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    return l;
}

} // namespace

TFRepTarazJari::TFRepTarazJari(const TTarazDovreeKind& kind, QWidget* owner) : TFRepTarazDovree(kind, owner)
{
    // No period: the strip above the grid goes, the filter buttons move under the grid with
    // the totals; the row filter keeps its one box.
    PeriodEdits->hide();
    // The two filter buttons sit inside this strip and would stay invisible with it, so they leave
    // its layout here and join the totals strip below, which becomes their parent.
    PeriodStrip->hide();
    PeriodStrip->layout()->removeWidget(BtnFilter);
    PeriodStrip->layout()->removeWidget(BtnClearFilter);
    PSearchOption->resize(340, 110);
    PSearchOption->hide();

    createJariResult(Result);
    cxGrid1->SetColumns({{QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 110, true, true},
                         {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 220, true, true},
                         {QStringLiteral("Bedeh"), QStringLiteral("بدهکار"), 130, true, true},
                         {QStringLiteral("Bestan"), QStringLiteral("بستانکار"), 130, true, true},
                         {QStringLiteral("M_Bedeh"), QStringLiteral("مانده بدهکار"), 130, true, true},
                         {QStringLiteral("M_Bestan"), QStringLiteral("مانده بستانکار"), 130, true, true}});
    cxGrid1->SetFooterVisible(false);
    cxGrid1->SetExportName([] { return QStringLiteral("گزارش تراز جاري  "); });

    auto* totals = ui::Named(new QFrame(this), "TotalsPanel");
    auto* t = new QHBoxLayout(totals);
    t->setContentsMargins(0, 0, 0, 0);
    LbSumBedeh = amountLabel(totals, "LbSumBedeh");
    LbSumBestan = amountLabel(totals, "LbSumBestan");
    LbMande = amountLabel(totals, "LbMande");
    STash = ui::Named(new QLabel(totals), "STash");
    STash->setMinimumWidth(60);
    t->addWidget(new QLabel(QStringLiteral("جمع بدهکار :"), totals));
    t->addWidget(LbSumBedeh);
    t->addWidget(new QLabel(QStringLiteral("جمع بستانکار :"), totals));
    t->addWidget(LbSumBestan);
    t->addWidget(new QLabel(QStringLiteral("مانده :"), totals));
    t->addWidget(LbMande);
    t->addWidget(STash);
    t->addStretch(1);
    t->addWidget(BtnFilter);
    t->addWidget(BtnClearFilter);
    // The cast relies on the base having given the window a box layout. Inserting at the index of
    // cxHeader1 puts the totals just before it; with no such item indexOf gives -1, and Qt would
    // then append the strip at the end.
    auto* root = static_cast<QBoxLayout*>(layout());
    root->insertWidget(root->indexOf(cxHeader1), totals);
    resize(900, 600);
}

void TFRepTarazJari::showEvent(QShowEvent* e)
{
    TFRepTarazDovree::showEvent(e);
    // The set's headers, once (a pre-positioned opening has read them already).
    if (!S_Panel->List.Active())
        S_Panel->Load(Sanad_Kind, QDate(), QDate());
}

// There are no dates to ask for, so the panel offers just the name box, emptied at each opening.
// The account picker gives way to it, and the rows wait for AcceptPeriod.
void TFRepTarazJari::OpenPeriod()
{
    P_Code->hide();
    ED_Desc->clear();
    showPanel(PSearchOption);
    ED_Desc->setFocus();
}

// Filters the rows already read and does not call run, so the totals and MSTableData1 stay as they
// were. The grid is enabled before it gets the focus, since a disabled widget cannot take it.
void TFRepTarazJari::AcceptPeriod()
{
    applyNameFilter();
    PSearchOption->hide();
    setWorking(true);
    cxGrid1->setFocus();
}

void TFRepTarazJari::Compute()
{
    // Nothing chosen yet: the picker at the deepest level that can be listed (the run gives
    // no rows for no parent and the picker stays).
    if (Kind.level == 1 && P_Code->isHidden())
        loadCodes(1, false);
    // Taken before the picker opens, because it also decides the ending. Without a parent, run
    // still goes through and resets the rows and totals while the picker stays in front; with one,
    // the picker is hidden and the grid gets the focus.
    const bool chosen = !ParentCode().isEmpty();
    if (!chosen)
        OpenPicker(Kind.level);
    run();
    if (chosen) {
        P_Code->hide();
        setWorking(true);
        cxGrid1->setFocus();
    }
}

void TFRepTarazJari::run()
{
    // Raised by each run and lowered by Print: the first print after a computation reads the rows
    // again, and a second print straight after it uses the rows it finds.
    TEST_MOD = true;
    const bool selected = RG_Sanad->ItemIndex() == 1;
    // nullopt stands for every voucher, an empty list for none. So in the selected mode a missing
    // list becomes an empty one, and in the other mode MSTableData1 loses the ticks of an earlier
    // computation.
    const TVoucherSelection chosen = selected ? TVoucherSelection(MSTableData1.value_or(QList<qint64>())) : std::nullopt;
    MSTableData1 = chosen;
    // Asked before the table is rebuilt, to know afterwards whether the name filter has to be laid
    // over the new rows.
    const bool filtered = Result.Filtered();
    createJariResult(Result);
    SumBedeh = SumBestan = Currency();
    TryDatabase(objectName(), {}, [&] {
        db::Query rows;
        rows.SetConnection(&FDM1->MSConnection1);
        rows.SetSQL(QStringLiteral("SELECT Acc_Code, Acc_Name, Bedeh, Bestan FROM dbo.usp_TarazJariHeadings(CAST(:Headings AS text[]), "
                                   "CAST(:RepKind AS integer), CAST(:S_Type AS integer), CAST(:WithCloseVoucher AS boolean), "
                                   "CAST(:SanadNums AS integer[]))"));
        // The procedure takes a list of parents and gets a list of one. With ticked vouchers
        // WithCloseVoucher goes as false whatever the box shows, since the ticks alone say which
        // vouchers count.
        BindParams(rows, {{"Headings", db::ArrayText(QStringList{ParentCode()})},
                          {"RepKind", RG_Kind->ItemIndex() == 1 ? 1 : 0},
                          {"S_Type", Sanad_Kind},
                          {"WithCloseVoucher", !selected && chkWithCloseSanad->isChecked()},
                          {"SanadNums", SelectionParam(chosen)}});
        rows.Open();
        const db::Field& fc = rows.FieldByName(u"Acc_Code");
        const db::Field& fn = rows.FieldByName(u"Acc_Name");
        const db::Field& fd = rows.FieldByName(u"Bedeh");
        const db::Field& fb = rows.FieldByName(u"Bestan");
        Result.DisableControls();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const Currency d = fd.AsCurrency(), c = fb.AsCurrency();
            // The row's amounts fill the first pair and zeros the second, as nothing here is split
            // into before and within a period.
            const TTarazRemainder m = TarazRemainder(d, c, Currency(), Currency());
            SumBedeh += d;
            SumBestan += c;
            Result.AppendRecord({fc.AsString().trimmed(), fn.AsString(), QVariant::fromValue(d), QVariant::fromValue(c),
                                 QVariant::fromValue(m.debit), QVariant::fromValue(m.credit)});
        }
        Result.EnableControls();
    });
    // The totals of the one result, whatever the name filter shows.
    const TTarazRemainder net = TarazRemainder(SumBedeh, SumBestan, Currency(), Currency());
    // Adding the two sides gives one figure that no longer tells its side, so STash shows it: sums
    // of 500 debit and 300 credit give kTarazNatureDebit, 300 and 500 give kTarazNatureCredit, and
    // 500 and 500 give an empty text.
    Mande = net.debit + net.credit;
    LbSumBedeh->setText(CurrToGroupedStr(SumBedeh));
    LbSumBestan->setText(CurrToGroupedStr(SumBestan));
    LbMande->setText(CurrToGroupedStr(Mande));
    STash->setText(SumBestan < SumBedeh ? kTarazNatureDebit : SumBedeh < SumBestan ? kTarazNatureCredit : QString());
    if (filtered)
        applyNameFilter();   // the name filter stays over the new rows
    if (Result.Active() && !Result.IsEmpty())
        Result.First();
    cxGrid1->SyncSelection();
    // Without a user code no activity is recorded; toInt would turn the empty code into user 0.
    if (!Session().UserCode.isEmpty())
        SabteUserActivity(Session().UserCode.toInt(), AcKindView, Kind.activity, QStringLiteral("0"));
}

void TFRepTarazJari::Print()
{
    if (TEST_MOD)
        Compute();
    // Lowered after Compute and not before, because run has just raised it again.
    TEST_MOD = false;
    if (!Result.Active() || Result.ViewRowCount() == 0) {
        ShowMsg(kMsgTarazNothingToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("RepTarazJ"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    // The rows the grid shows; the totals of the whole result.
    db::MemTable shown;
    shown.setObjectName(QStringLiteral("FrxTaraz"));
    createJariResult(shown);
    CopyShownRows(Result, shown);
    report::Report& rep = FDM1->frxReport1;
    rep.SetDataSet(QStringLiteral("FrxTaraz"), &shown);
    rep.BindBand(QStringLiteral("MasterData1"), QStringLiteral("FrxTaraz"));
    rep.SetVariable(QStringLiteral("SBedKol"), SumBedeh.ToDouble());
    rep.SetVariable(QStringLiteral("SBesKol"), SumBestan.ToDouble());
    rep.SetVariable(QStringLiteral("SMande"), Mande.ToDouble());
    rep.SetVariable(QStringLiteral("AccCode"), ParentCode());
    rep.SetObjectText(QStringLiteral("Accname"), LbName.value(Kind.level)->text());
    rep.SetObjectText(QStringLiteral("STash"), STash->text());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
    // The table is local to this method, so the report has to let go of it before it is destroyed
    // on return.
    rep.SetDataSet(QStringLiteral("FrxTaraz"), nullptr);
}

// ---------------------------------------------------------------------------------------

namespace {

// The level, the ledger level and the help context have no default in TTarazDovreeKind, so each
// path must set them. The ledger lies one level below the parent: level 1 opens ledger 2, level 3
// opens ledger 4. The last branch leaves next and enterCaption empty, as nothing lies below the
// detail accounts.
TTarazDovreeKind jariKind(int level)
{
    TTarazDovreeKind k;
    k.level = level;
    k.period = false;
    k.nameField = QStringLiteral("Acc_Name");
    k.computeCaption = QStringLiteral(" محاسبه مقادیر  F5");
    k.closeCaption = QStringLiteral("بازگشت  Esc");
    k.ledgerLevel = level + 1;
    if (level == 1) {
        k.name = QStringLiteral("FRepTarazJari_GK");
        k.caption = QStringLiteral("تراز جاري گروه - کل");
        k.activity = QStringLiteral("تراز جاری گروه - کل");
        k.next = QStringLiteral("TFRepTarazJari_KM");
        k.plusCaption = QStringLiteral("+   گزارش دفتر کل  ");
        k.enterCaption = QStringLiteral("Enter گزارش تراز جاري کل معين   ");
        k.emptyListMessage = QStringLiteral("کد گـــــــــــــــــــروه داراي کل نمي باشد. کد ديگري انتخاب کنيد");
        k.helpContext = 18101512;
    } else if (level == 2) {
        k.name = QStringLiteral("FRepTarazJari_KM");
        k.caption = QStringLiteral("تراز جاري کل - معين");
        k.activity = QStringLiteral("تراز جاری کل-معین");
        k.next = QStringLiteral("TFRepTarazJari_MT");
        k.plusCaption = QStringLiteral("+   گزارش دفتر معين  ");
        k.enterCaption = QStringLiteral("Enter گزارش تراز جاري معين تفصيل  ");
        k.emptyListMessage = QStringLiteral("کد کـــــــــــــــــــــل داراي معين نمي باشد. کد ديگري انتخاب کنيد");
        k.helpContext = 18101513;
    } else {
        k.name = QStringLiteral("FRepTarazJari_MT");
        k.caption = QStringLiteral("تراز جاري معين - تفصيل");
        k.activity = QStringLiteral("تراز جاری معین-تفضیل");
        k.plusCaption = QStringLiteral("+   گزارش دفتر تفصيل  ");
        k.emptyListMessage = QStringLiteral("کد مــــــــــــــــــعين داراي تفصيل نمي باشد. کد ديگري انتخاب کنيد");
        k.clearFilterResetsVouchers = true;
        k.helpContext = 18101514;
    }
    return k;
}

} // namespace

TFRepTarazJari_GK::TFRepTarazJari_GK(QWidget* owner) : TFRepTarazJari(jariKind(1), owner) {}
TFRepTarazJari_KM::TFRepTarazJari_KM(QWidget* owner) : TFRepTarazJari(jariKind(2), owner) {}
TFRepTarazJari_MT::TFRepTarazJari_MT(QWidget* owner) : TFRepTarazJari(jariKind(3), owner) {}

void RegisterTarazJariScreens()
{
    // The first argument has to match the names jariKind puts in next, by which Enter asks for the
    // following form.
    RegisterOnVoucherSets<TFRepTarazJari_GK>("TFRepTarazJari_GK", "Rep_TarazJari_GK", "TarazJariGK_Grade2");
    RegisterOnVoucherSets<TFRepTarazJari_KM>("TFRepTarazJari_KM", "Rep_TarazJari_KM", "TarazJariKM_Grade2");
    RegisterOnVoucherSets<TFRepTarazJari_MT>("TFRepTarazJari_MT", "Rep_TarazJari_MT", "TarazJariMT_Grade2");
}
