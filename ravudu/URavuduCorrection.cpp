// The correction of an issued retail invoice in its viewer (TFRavudu_NE): the start (the
// work check, the right, the year, the payment, CanED_Factor;1, the copy and its receipt in
// one unit of work), the copy's header and lines, the totals after every line change, the
// checks before saving, the save with the payment form or in cash, and the issue through
// Correction_F_Store;1 (0 a success, every listed code its text and box, the shortage
// codes their question and list, any other value a failure with its number).

#include "ravudu/URavudu_NE.h"

#include "branch/UDM_Branch.h"
#include "core/GeneralUnit.h"
#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UYearRule.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/grid/GridFormat.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "ravudu/UR_VajhFactor.h"
#include "ravudu/URetailPrint.h"
#include "warehouse/documents/UEditGhabzAnbar.h"
#include "warehouse/documents/ULessMojodi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Passed as the source name to each database call here and to the final issue, so errors from the
// whole correction carry the same name.
const QString kCorrWho = QStringLiteral("FRavudu_NE");
const QString kCorrMoney = QStringLiteral("###,###,###,###,###.ريال");
// Rounds half to even before formatting, so 2.5 shows as 2 and 3.5 as 4. The rounding affects the
// text alone; the Currency members keep their full value for later arithmetic.
QString corrMoney(const Currency& c) { return grid::FormatNumber(kCorrMoney, QString::number(c.RoundHalfEven())); }

db::Connection& corrConn() { return FDM1->MSConnection1; }
// A NULL column becomes zero, so the sums built from the header and from the percentage rows need
// no null check of their own.
Currency corrAmount(const QVariant& v) { return v.isNull() ? Currency() : Currency::FromString(v.toString()); }

// The goods strip's sections (as the viewer lays them out).
enum { kCorrModels, kCorrExpiry, kCorrSerials, kCorrF4, kCorrF3, kCorrF2 };

// While the payment form is open, the station's context it reads is the invoice's, with
// the switch for work on the company database on; the one before comes back after.
class TPaymentContext {
public:
    // The member initialiser takes the copy before the body overwrites the global context, so the
    // saved value is the one from before the form. The global is then a copy of ctx with a single
    // field changed; ctx itself stays as it was.
    explicit TPaymentContext(const TPosCashierContext& ctx) : kept_(PosCashierContext)
    {
        PosCashierContext = ctx;
        PosCashierContext.WorkOnCompanyDb = true;
    }
    // Restoring in the destructor covers every way out of the block, including an exception thrown
    // while the form is open.
    ~TPaymentContext() { PosCashierContext = kept_; }

private:
    // Held by value: a reference to the global would see the replacement and there would be
    // nothing left to restore.
    TPosCashierContext kept_;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// The start

bool TFRavudu_NE::StartCorrection()
{
    // Starts the correction of the shown invoice. The checks run from cheap to costly and each
    // returns false before anything is written; the copy is created after all of them pass.
    // Refused at once when no invoice is shown, when a correction is already running, or when the
    // goods list is closed or empty.
    if (!Showing() || Correcting() || !MsKala.Active() || MsKala.IsEmpty())
        return false;
    // An empty context grants nothing: refused before anything reaches the database.
    if (Context.IsEmpty()) {
        ShowMsg(kMsgRavuduNoCorrectRight);
        return false;
    }
    // Filled by the shift check but not used here: its true or false answer decides, and a refusal
    // ends the start with no message from this method.
    qint16 code = 0;
    int previous = 0;
    if (!FDM_Branch || !FDM_Branch->ChkCashierShift(Context, code, previous))
        return false;
    if (!may(0)) {
        ShowMsg(kMsgRavuduNoCorrectRight);
        return false;
    }
    if (!YearTakesChanges()) {
        ShowMsg(kMsgYearClosed);
        return false;
    }
    // Both flags start at the refusing value. If the editability query returns no row, can stays
    // false, canCode stays 0, and the correction stops in the default branch below.
    bool paid = true, can = false;
    int canCode = 0;
    if (!TryDatabase(kCorrWho, kMsgDbError, [&] {
            const QVariant p = corrConn().ExecuteValue(QStringLiteral("SELECT Is_Paid FROM dbo.H_Ravudu WHERE R_ID = $1"), {R_ID});
            // A NULL answer, which is also what a missing invoice row would give, counts as paid
            // and is refused. A paid invoice leaves the block here, so the second query is not run
            // for it.
            paid = p.isNull() || p.toBool();
            if (paid)
                return;
            // The function is called as a table, so its answer and its reason code arrive as two
            // columns of one row. The code matters only when the answer is false.
            const db::Result r = corrConn().Execute(QStringLiteral("SELECT CanED, return_value FROM dbo.CanED_Factor(4, $1)"), {R_Nu});
            if (!r.rows.isEmpty()) {
                can = r.rows.first().value(0).toBool();
                canCode = r.rows.first().value(1).toInt();
            }
        }))
        return false;
    if (paid) {
        ShowMsg(kMsgRavuduPaid);
        return false;
    }
    if (!can) {
        switch (canCode) {
        case -4:
            ShowMsg(QStringLiteral("این فاکتور بعنوان فاکتور مرجع ارسال یا برگشت کالا از شعبه می باشد\r\n"
                                   "شما نميتوانيد اين فاکتور را ابطال يا اصلاح نماييد"));
            break;
        case -3:
            ShowMsg(QStringLiteral("سند حاوي اين فاکتور ثبت شده است\r\rشما نميتوانيد اين فاکتور را ابطال يا اصلاح نماييد"));
            break;
        case -2:
            ShowMsg(QStringLiteral("پورسانتهاي مربوط به اين فاکتور ثبت شده اند\r\nابتدا بايد پورسانتهاي مربوط به فاکتور را حذف نماييد"));
            break;
        default: break;   // any other answer stops without a word
        }
        return false;
    }

    // The copy and its temporary receipt: one unit of work.
    int tmp = 0, vajh = 0;
    // Both numbers are declared outside the lambda because the refusal switch below reads them
    // after the transaction has ended. The second lambda shows the server's SQLSTATE and message,
    // more detail than the plain database text used elsewhere in this method.
    const bool ran = TryDatabaseTold(
        kCorrWho,
        [&] {
            // Commit is reached only when the copy and its receipt both have positive numbers. If
            // tmp comes back as -3, or tmp is 512 and vajh is 0, the block ends without Commit, so
            // a copy without a receipt is not kept.
            db::Transaction work(corrConn());
            tmp = corrConn().ExecuteValue(QStringLiteral("SELECT dbo.Create_View_Ravudu($1, $2, $3, 0)"),
                                      {R_Nu, Context.ChCode, Context.ChrCode})
                      .toInt();
            if (tmp <= 0)
                return;
            // The receipt is created from the number of the copy, so this call has to follow the
            // first one and run in the same transaction.
            vajh = corrConn().ExecuteValue(QStringLiteral("SELECT dbo.New_TmpH_Daryaft_VajhPOS($1, $2, $3)"),
                                       {tmp, Context.ChCode, Context.ChrCode})
                       .toInt();
            if (vajh > 0)
                work.Commit();
        },
        [](const db::Error& e) { ShowMsg(kMsgDbError + QStringLiteral("\r\n") + e.SqlState() + QStringLiteral("\r\n") + e.Message()); });
    if (!ran)
        return false;
    if (tmp <= 0 || vajh <= 0) {
        // The switch looks at tmp, not vajh. A positive tmp with a failed receipt therefore lands
        // in the default branch and gets the general text, and the window is cleared for another
        // number.
        switch (tmp) {
        case -3: ShowMsg(QStringLiteral("وجه مربوط به اين فاکتور با صندوقدار تسويه شده است.")); break;
        case -2: ShowMsg(QStringLiteral("فاکتور مورد نظر فاقد اطلاعات است")); break;
        case -1: ShowMsg(QStringLiteral("شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد")); break;
        default: ShowMsg(QStringLiteral("خطا در هنگام ايجاد نمايش فاکتور")); break;   // -5, or no receipt
        }
        ClearWindow();
        Edit1->setFocus();
        return false;
    }
    // From here on the temporary numbers identify the work: the header, the lines, the totals and
    // the final issue all address the copy through them, while R_Nu keeps the number of the issued
    // invoice.
    TmpNumber = tmp;
    TmpFactorVajhID = vajh;
    Label12->setText(QString::number(tmp));

    Sodor_Chap->setText(QStringLiteral("ذخيره و چاپ   F5"));
    // Header before lines: ShowTempHeader also fills TotPrice, which is taken as the starting
    // payable just below.
    TryDatabase(kCorrWho, kMsgDbError, [this] {
        ShowTempHeader();
        ShowTempLines();
    });
    // The baseline for RecomputeTotals. With a start of 1,200,000, a line change that brings the
    // payable to 1,350,000 is enough to enable saving.
    StartPayable = TotPrice;
    Label16->setVisible(true);
    Edit->setEnabled(false);
    // Saving stays off until something changes. SaveClick and SaveInCash both test whether Save is
    // enabled, so this state also blocks calls that do not come from the button.
    Sodor_Chap->setEnabled(false);
    Save->setEnabled(false);
    ShowMsg(kMsgRavuduCorrecting);

    // The warehouse: the station's default, or the user's only one.
    cxLookupAnbar->setEnabled(true);
    cxLookupAnbar->Reload();
    const QString station = Context.DefaultAnbar.trimmed();
    // The station's warehouse is used if the lookup accepts it. Otherwise a list with exactly one
    // entry is selected without asking; with several entries SelectedAnbarCode is left alone and
    // the cashier chooses.
    if (!station.isEmpty() && cxLookupAnbar->SetKeyValue(station))
        SelectedAnbarCode = station;
    else if (cxLookupAnbar->count() == 1) {
        cxLookupAnbar->setCurrentIndex(0);
        SelectedAnbarCode = cxLookupAnbar->KeyValue().toString();
    }
    cxHeader2->setEnabled(false);
    // The invoice number becomes read-only because the correction is issued under that same
    // number.
    Edit1->setReadOnly(true);
    for (int s : {kCorrF2, kCorrF3, kCorrF4})
        cxHeader1->SetClickable(s, true);
    Ed_SearchKala->setFocus();
    return true;
}

// ---------------------------------------------------------------------------------------
// The copy on the screen

void TFRavudu_NE::ShowTempHeader()
{
    // Reloads the money members and their boxes from the copy. The columns are read by position
    // further down, so a change in the order of this list must be matched in the indexes.
    const db::Result r = corrConn().Execute(QStringLiteral("SELECT Items, Un_Takhfif, Tot_Price, Tarikh_faktor, NuGhabz, Sum_Tax, "
                                                       "Sum_Afzayandeh, Sum_Kahandeh, Sum_Price, Sum_Takhfif "
                                                       "FROM dbo.TmpHFactor WHERE Id = $1"),
                                        {TmpNumber});
    // With no row the members and the boxes keep their previous values instead of dropping to
    // zero.
    if (r.rows.isEmpty())
        return;
    const QVariantList& h = r.rows.first();
    auto cur = [&](int i) { return corrAmount(h.value(i)); };
    UnTakhfif = cur(1);
    TotPrice = cur(2);
    SumTax = cur(5);
    SumTakhfif = cur(9);
    // Goods total with tax and after line discounts, but before the invoice discount. For example
    // 1,000,000 + 90,000 tax - 50,000 discount = 1,040,000. RecomputeTotals subtracts UnTakhfif
    // from it separately, so it must not be taken off here as well.
    GoodsTotal = cur(8) + SumTax - SumTakhfif;
    InvoiceDate = h.value(3).toDateTime();
    Label16->setText(QString::number(h.value(0).toInt()));
    CxTakhfif->setText(corrMoney(UnTakhfif));
    cxTotPrice->setText(corrMoney(TotPrice));
    LDate->setText(DateToFarsiStr(InvoiceDate));
    LHavaleh->setText(h.value(4).toString());
    CxEzafat->setText(corrMoney(cur(6)));
    cxKosorat->setText(corrMoney(cur(7)));
    cxKalasPrice->setText(corrMoney(GoodsTotal));
}

// Reopens the goods list from the copy. A positive row puts the cursor back on that line, so the
// cashier keeps the place after an edit; zero leaves it where opening puts it.
void TFRavudu_NE::ShowTempLines(qint64 row)
{
    MsKala.Close();
    // Lines without a known unit or warehouse still appear through the left joins, but a line
    // needs its goods record. The Sum_Price shown is the line's net amount: price less discount
    // plus tax and duty. RowID is renamed to K_KalaRowId, the name Locate searches by.
    MsKala.SetSQL(QStringLiteral(
        "SELECT d.RowID AS K_KalaRowId, d.A_Code, d.K_Code, d.K_Desc, d.K_Qty1, d.K_Qty2, d.Price, d.Takhfif, d.CtrMojodi, "
        "d.Sum_Price - d.Takhfif + d.K_Tax + d.K_Duty AS Sum_Price, k.K_Name1, u.Name, a.A_Name, d.K_Tax AS Tax, "
        "d.K_Duty AS Duty, d.K_Profit "
        "FROM dbo.TmpDFactor d JOIN dbo.KalaId k ON k.K_Code = d.K_Code LEFT JOIN dbo.Unit1 u ON u.U_Code1 = k.U_Code1 "
        "LEFT JOIN dbo.AnbarID a ON a.A_Code = d.A_Code WHERE d.Id = :Id ORDER BY d.RowID"));
    MsKala.ParamByName(u"Id").SetAsInteger(TmpNumber);
    MsKala.Open();
    if (row > 0)
        MsKala.Locate(u"K_KalaRowId", row);
}

// ---------------------------------------------------------------------------------------
// The totals

void TFRavudu_NE::RecomputeTotals(bool edited)
{
    // Brings discount, percentages and screen back in line after a line change. The order matters:
    // the rule's discount is written first, the header is reloaded so GoodsTotal and UnTakhfif are
    // current, and the percentage amounts are then computed from those members.
    if (!Correcting())
        return;
    TryDatabase(kCorrWho, kMsgDbError, [&] {
        db::Transaction work(corrConn());
        // An invoice rule gives the invoice discount.
        if (Rule.IsInvoiceRule()) {
            const db::Result s =
                corrConn().Execute(QStringLiteral("SELECT Sum_Price, Sum_Tax FROM dbo.TmpHFactor WHERE Id = $1"), {TmpNumber});
            if (!s.rows.isEmpty()) {
                const Currency un = ApplyInvoiceRule(corrAmount(s.rows.first().value(0)),
                                                     corrAmount(s.rows.first().value(1)), Rule);
                // The amount is sent as plain text and cast to numeric by the server, as in the
                // other money updates here.
                corrConn().Execute(QStringLiteral("UPDATE dbo.TmpHFactor SET Un_Takhfif = $1::numeric WHERE Id = $2"),
                               {un.ToPlainString(), TmpNumber});
            }
        }
        ShowTempHeader();
        // The percentage additions and deductions follow the payable before them.
        bool percentages = false;
        // With a payable of zero the percentage rows are not recalculated and keep the amounts
        // they had.
        if (TotPrice != Currency()) {
            // One base serves all percentage rows, so they do not compound. With goods of
            // 1,040,000 and an invoice discount of 40,000 the base is 1,000,000; rows of 3 and 2
            // percent give 30,000 and 20,000, the second not computed on 1,030,000.
            const Currency base = GoodsTotal - UnTakhfif;
            const db::Result rows = corrConn().Execute(
                QStringLiteral("SELECT RowID, OU_DefValue FROM dbo.TmpFOU WHERE H_Id = $1 AND OU_DefKind = 'D' ORDER BY RowID"),
                {TmpNumber});
            for (const QVariantList& f : rows.rows) {
                // Rounded to whole rials before storing, so the stored row amounts carry no
                // fractions.
                const Currency amount = (base * corrAmount(f.value(1)) / 100).RoundedToRial();
                corrConn().Execute(QStringLiteral("UPDATE dbo.TmpFOU SET OU_Price = $1::numeric WHERE RowID = $2"),
                               {amount.ToPlainString(), f.value(0)});
                percentages = true;
            }
        }
        work.Commit();
        // The first reload came before the percentage amounts were written, so the header is read
        // again when at least one row was updated.
        if (percentages)
            ShowTempHeader();
    });
    // The edited flag covers changes that leave the payable equal, such as swapping goods of the
    // same price. Buttons are switched on here but not off again, so returning to the starting
    // payable leaves saving available. Printing needs the right may(1) in addition to may(0).
    if ((edited || TotPrice != StartPayable) && may(0)) {
        Save->setEnabled(true);
        if (may(1))
            Sodor_Chap->setEnabled(true);
    }
}

// ---------------------------------------------------------------------------------------
// Saving

QList<TIssueCheck> TFRavudu_NE::saveChecks()
{
    // The checks shared by both ways of saving. They are built anew for each save because the date
    // text, line count, party and number are read from the window at this moment. A closed goods
    // list counts as zero lines.
    const QString date = LDate->text().trimmed();
    return {issue::BeforeYear(date, TvKala, QStringLiteral("تاريخ فاکتور نميتوان قبل از تاريخ شروع سال مالي باشد")),
            issue::AfterYear(date, TvKala, QStringLiteral("تاريخ فاکتور نميتوان بزرگتر از تاريخ پايان سال مالي باشد")),
            issue::NoLines(MsKala.Active() ? MsKala.RecordCount() : 0, Ed_SearchKala),
            issue::Blank(BestanCodeTarafHesab, TvKala, QStringLiteral("لطفا\" طرف حساب فاکتور را انتخاب نماييد")),
            issue::Blank(Edit1->text(), Edit1, QStringLiteral("لطفا\" شماره فاکتور را وارد نماييد")),
            issue::NotPositive(Edit1->text(), Edit1,
                               QStringLiteral("همينطوريش هم دو ميليارد و خرده اي شماره فاکتور مثبت براي انتخاب وجود دارد\r"
                                              "ميشه بي خيال شماره فاکتور کوچکتر از صفر بشين"))};
}

namespace {

// The money header of the correction: the party, the invoice date and the note; every
// money line dated the invoice date.
QList<TOperation> moneyHeader()
{
    // The parameters are named after record fields that issueCorrection fills (Acc, Date, Note,
    // VajhId). The second statement reaches the lines that exist when it runs, so a line added
    // after it must bring its own date.
    return {TOperation{.statement = QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = :Acc, Tarikh_Vajh = :Date, "
                                                   "Note_Vajh = :Note WHERE Id_Vajh = :VajhId")},
            TOperation{.statement = QStringLiteral("UPDATE dbo.TmpDVajh SET V_Date = :Date WHERE V_Id = :VajhId")}};
}

}  // namespace

// Saves through the payment form. The form works on the temporary receipt and the copy; after OK
// its answers become update statements that issueCorrection runs ahead of the issuing procedure.
void TFRavudu_NE::SaveClick()
{
    if (!Correcting() || !Save->isEnabled())
        return;
    if (!PassIssueChecks(saveChecks()))
        return;
    QString marketer;
    Currency commission;
    // The marketer and commission already on the copy prefill the form. Without a row, marketer
    // stays empty and the form opens with neither set.
    TryDatabase(kCorrWho, kMsgDbError, [&] {
        const db::Result r = corrConn().Execute(
            QStringLiteral("SELECT PCode_MarketMan, MarketManPrice FROM dbo.TmpHFactor WHERE Id = $1"), {TmpNumber});
        if (!r.rows.isEmpty()) {
            marketer = r.rows.first().value(0).toString().trimmed();
            commission = corrAmount(r.rows.first().value(1));
        }
    });
    int answer = 0;
    Currency discount;
    QString chosenMarketer, messenger;
    {
        // Declared before the form, so it is destroyed after it and the form sees the invoice's
        // context for its whole life. The form's answers are copied to the outer variables because
        // both objects end with this block.
        const TPaymentContext station(Context);
        TFR_VajhFactor f(this);
        f.FR_TmpVajhID = TmpFactorVajhID;
        f.FR_TmpHFID = TmpNumber;
        f.FR_TmpVajhDate = InvoiceDate;
        f.FR_BestanCodeTarafHesab = BestanCodeTarafHesab;
        f.FR_GuyCode = GuyCodeTarafHesab;
        f.Ed_TotKalaPrice->SetValue(GoodsTotal);
        f.Ed_Mandeh->SetValue(TotPrice);
        f.Ed_Takhfif->SetValue(UnTakhfif);
        // The discount box: typed only without a rule and by a cashier who may give
        // discounts; a goods rule's 0 hidden, an invoice rule's shown but fixed.
        if (!Rule.InForce()) {
            f.Ed_Takhfif->setEnabled(may(3));
            f.Ed_Takhfif->setVisible(may(3));
        } else {
            // A goods rule has already worked on the lines, so the form starts from an invoice
            // discount of zero.
            if (Rule.IsGoodsRule())
                f.Ed_Takhfif->SetValue(Currency());
            f.Ed_Takhfif->setEnabled(false);
            f.Ed_Takhfif->setVisible(Rule.IsInvoiceRule());
        }
        if (!marketer.isEmpty()) {
            f.SetMarketMan(marketer);
            f.Cx_PorsantPrice->SetValue(commission);
        }
        answer = f.ShowModal();
        discount = f.Ed_Takhfif->Value();
        chosenMarketer = f.MarketMan().trimmed();
        commission = f.Cx_PorsantPrice->Value();
        messenger = f.MessangerMan().trimmed();
    }
    if (answer != mrOk) {
        // Back: the form saved its additions and deductions; show them.
        TryDatabase(kCorrWho, kMsgDbError, [this] { ShowTempHeader(); });
        return;
    }
    // The statement grows with what applies. Under a rule Un_Takhfif is left out, so the value
    // already on the copy, such as the one RecomputeTotals wrote for an invoice rule, is not
    // replaced by the box.
    QString header = QStringLiteral("UPDATE dbo.TmpHFactor SET Tarikh_faktor = :Date, PCode_Messenger = :Messenger");
    if (!Rule.InForce())
        header += QStringLiteral(", Un_Takhfif = :Discount");
    // Marketer and commission are written as a pair, so a commission is not stored without the
    // person it belongs to.
    if (!chosenMarketer.isEmpty() && commission > Currency())
        header += QStringLiteral(", PCode_MarketMan = :MarketMan, MarketManPrice = :Commission");
    header += QStringLiteral(" WHERE Id = :TmpId");
    QList<TOperation> prepare{TOperation{.statement = header}};
    prepare += moneyHeader();
    // The record may hold fields the statement does not mention, such as Discount under a rule. An
    // empty messenger is passed as NULL, not as an empty code.
    TRecord rec{{QStringLiteral("Discount"), discount.ToPlainString()},
                {QStringLiteral("Messenger"), messenger.isEmpty() ? QVariant() : QVariant(messenger)},
                {QStringLiteral("MarketMan"), chosenMarketer},
                {QStringLiteral("Commission"), commission.ToPlainString()}};
    issueCorrection(false, prepare, rec);
}

// Saves without the payment form: the receipt is replaced by a single cash line for the whole
// payable and the invoice is printed after the issue. Returns true only when the issue succeeded.
bool TFRavudu_NE::SaveInCash()
{
    if (!Correcting() || !Save->isEnabled())
        return false;
    QList<TIssueCheck> checks = saveChecks();
    // The cash line needs an account to debit, so a blank default cash box stops the save before
    // any statement is prepared.
    checks << TIssueCheck{.fails = [this] { return Context.D_Sandogh.trimmed().isEmpty(); }, .message = kMsgRavuduNoCashBox};
    if (!PassIssueChecks(checks))
        return false;
    // One cash line of the payable on the default cash box, dated the invoice date (the
    // day the invoice is, not the day the program was started).
    QList<TOperation> prepare{
        // The receipt's lines go (a card deduction taken on one and not committed given back).
        TOperation{.statement = QStringLiteral("SELECT dbo.Clear_RavuduCorrectionMoney(:VajhId)")},
        TOperation{.statement = QStringLiteral("UPDATE dbo.TmpHFactor SET Tarikh_faktor = :Date WHERE Id = :TmpId")}};
    prepare += moneyHeader();
    // TArg ties a procedure argument to a record field and Const gives it a fixed value. The
    // party's account goes to Se_Acc and the cash box to Dt_Acc; the cheque arguments are NULL
    // because this line is cash. A returned -1 and an unlisted failure show the same text.
    prepare << TOperation{.procedure = QStringLiteral("N_TmpVajh_Record;1"),
                          .args = {TArg("V_Id", "VajhId"), Const("V_kind", QStringLiteral("0")), TArg("V_Price", "Payable"),
                                   TArg("V_Desc", "CashDesc"), Const("V_No", QVariant()), Const("Ch_Jary", QVariant()),
                                   TArg("V_Date", "Date"), Const("Ch_UserCode", QVariant()),
                                   Const("AutoId_SelectedExistsCheqe", QVariant()), TArg("Se_Acc", "Acc"),
                                   TArg("Dt_Acc", "CashBox"), Const("Ch_Place", QVariant())},
                          .outcomes = {{-1, QStringLiteral("خطا در ثبت وجه نقد")}},
                          .failure = QStringLiteral("خطا در ثبت وجه نقد")};
    const QString date = DateToFarsiStr(InvoiceDate);
    TRecord rec{{QStringLiteral("Payable"), TotPrice.ToPlainString()},
                {QStringLiteral("CashDesc"), QStringLiteral(" دريافت نقدي  ") + QString::number(R_Nu) + QStringLiteral(" ")
                                                 + QStringLiteral(" تاريخ (") + date + QStringLiteral(")")},
                {QStringLiteral("CashBox"), Context.D_Sandogh.trimmed()}};
    return issueCorrection(true, prepare, rec);
}

// The common end of both saves. It adds the fields every statement shares to the caller's own,
// describes the call and its outcomes, and leaves the running to IssueDocument.
bool TFRavudu_NE::issueCorrection(bool print, const QList<TOperation>& prepare, const TRecord& extra)
{
    TRecord rec = extra;
    rec.Set(QStringLiteral("Number"), R_Nu);
    rec.Set(QStringLiteral("TmpId"), TmpNumber);
    rec.Set(QStringLiteral("VajhId"), TmpFactorVajhID);
    rec.Set(QStringLiteral("Date"), InvoiceDate);
    rec.Set(QStringLiteral("Acc"), BestanCodeTarafHesab);
    rec.Set(QStringLiteral("Note"), QStringLiteral("وجه فاکتور خرده فروشي شماره ") + QString::number(R_Nu));

    // Attaches the kind of shortage to an outcome, so each code opens the list for its own kind:
    // goods, model, colour, expiry date or serial.
    const auto shortage = [](TLessMojodiKind k) { return TIssueShortage{.kinds = {int(k)}}; };
    TDocumentIssue d;
    d.who = kCorrWho;
    d.owner = this;
    // These statements come before the issuing call because the procedure receives only the
    // numbers of the copy and the receipt, and must find the final values stored there.
    d.prepare = prepare;
    d.call = TOperation{.procedure = QStringLiteral("Correction_F_Store;1"),
                        .args = {TArg("R_Nu", "Number"), TArg("F_TmpID", "TmpId"), TArg("V_TmpID", "VajhId")},
                        .success = TSuccess::Zero};
    QWidget* const number = Edit1;
    QWidget* const search = Ed_SearchKala;
    QWidget* const grid = TvKala;
    // Each entry pairs a return code with its text and the box that gets the focus. The designated
    // initialisers must follow the order in which the struct declares its fields.
    d.outcomes = {
        {.code = -1, .text = QStringLiteral("شماره فاکتور اصلاحي اشتباه است و قبلا\" فاکتوري با اين شماره ثبت نشده است"), .focus = number},
        {.code = -2, .text = QStringLiteral("سند حاوي فاکتور صادر شده است. شما قادر به اصلاح فاکتور نيستيد"), .focus = number},
        {.code = -3, .text = QStringLiteral("هيچ موردي براي صدور وجود ندارد"), .focus = search},
        {.code = -4, .text = QStringLiteral("سرفصل فروش در جدول کدها خالي است.شما نمي توانيد فاکتور را صادر نماييد"), .focus = grid},
        {.code = -7, .text = QStringLiteral("تعداد طرح کالاي انتخاب شده با تعداد کالا همخواني ندارد "), .focus = grid},
        {.code = -10, .text = kMsgRavuduIssueFailed, .focus = search},
        {.code = -12, .text = QStringLiteral("برخي از کالاهاي به مقدار کافي موجودي ندارند"), .focus = grid,
         .shortage = shortage(TLessMojodiKind::LK_OnForosh)},
        {.code = -13, .text = QStringLiteral("برخي از طرح کالاهايي که جهت فروش انتخاب شده اند موجودي ندارند"), .focus = grid,
         .shortage = shortage(TLessMojodiKind::LM_OnForosh)},
        {.code = -14, .text = QStringLiteral("برخي از رنگ کالاهايي که جهت فروش انتخاب شده اند موجودي ندارند"), .focus = grid,
         .shortage = shortage(TLessMojodiKind::LC_OnForosh)},
        {.code = -15,
         .text = QStringLiteral("کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن صفر است!\r"
                                "براي صدور فاکتور تمامي کالاها بايد داراي مقدار و مبلغ بزرگتر از صفر باشند"),
         .focus = grid},
        {.code = -17, .text = QStringLiteral("برخي از تاريخ انقضا هايي که جهت فروش انتخاب شده اند موجودي ندارند"), .focus = grid,
         .shortage = shortage(TLessMojodiKind::LE_OnForosh)},
        {.code = -18, .text = QStringLiteral("تعداد کالاي انتخاب شده با تعداد تاريخ انقضاي انتخاب  شده همخواني ندارد "), .focus = grid},
        {.code = -20, .text = QStringLiteral("حساب تخفيف کلي فاکتور تعريف نشده است"), .focus = grid},
        {.code = -21, .text = QStringLiteral("برخي از سريال هايي که جهت فروش انتخاب شده اند موجودي ندارند"), .focus = grid,
         .shortage = shortage(TLessMojodiKind::LS_OnForosh)},
        {.code = -22, .text = QStringLiteral("تعداد کالاي انتخاب شده با تعداد سريال انتخاب  شده همخواني ندارد "), .focus = grid},
        {.code = -23, .text = QStringLiteral("شماره موقت جدول دريافت وجه اشتباه است"), .focus = search},
        {.code = -24, .text = QStringLiteral("رکوردي در جدول موقت وجود دارد که داراي کدهاي حسابداري صحيحي نمي باشد."), .focus = search},
        {.code = -25, .text = QStringLiteral("كد طرف حساب در جدول موقت وجود ندارد"), .focus = search},
        {.code = -26, .text = QStringLiteral("تعداد کالای دارای شرایط فروش بیش از مقدار تعیین شده است. "), .focus = search},
        {.code = -40,
         .text = QStringLiteral("در لیست کالاها،کالایی وجود دارد که دارای منبع تامین خارجی می باشد ولی قرارداد ندارد."),
         .focus = grid},
    };
    d.failure = kMsgRavuduIssueFailed;
    d.failureCode = true;
    d.tempId = TmpNumber;
    // Copied into a local because the lambdas below run later and capture the number by value,
    // independent of what happens to R_Nu.
    const int nu = R_Nu;
    d.success = [nu](const TIssueResult& r) {
        return QStringLiteral("فاکتور مورد نظر صادر شد\rشماره فاکتور = ") + QString::number(nu) + QStringLiteral("\r")
               + QStringLiteral("شماره سند  = ") + QString::number(r.code);
    };
    d.activity = {AcKindEdit, QStringLiteral("اصلاح فاکتور POS"), QStringLiteral("Number")};
    // The temporary numbers are cleared first, so nothing that runs afterwards in this window can
    // address them. Printing uses the invoice number and the station context and comes before the
    // screen is closed.
    d.issued = [this, print, nu](const TIssueResult&) {
        // The issue consumed the copy and its receipt.
        TmpNumber = 0;
        TmpFactorVajhID = 0;
        if (print)
            PrintRetailInvoice(nu, false, Context, QStringLiteral("Fretail_NE"), QStringLiteral("Erro in Chap"));
        CloseScreen();
    };
    return IssueDocument(d, rec).Ok();
}
