/*
 * Turns the rows of dbo.MonthLy_AccCode, one per account and month, into a grid whose month
 * columns are unknown until the query has run. SelectAccount stores the choice in the two labels
 * and SelectedAccHasChild and then opens the period step; Compute works from these and not from
 * the picker's cursor, so they must be filled first. Compute rebuilds Result's fields and Grid1's
 * columns together on each run, since the columns name the fields by month key. Print and the
 * export name read the same name label.
 */
#include "reports/accounting/UCompareMonthForAcc.h"

#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/report/GridPrint.h"
#include "platform/widgets/Boxes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

TLedgerKind monthlyKind()
{
    // The 4 here is the same index as the F2 key's level below and the LbCode and LbName slots
    // that the constructor points at its own labels.
    TLedgerKind k{.name = QStringLiteral("FCompareMonthForAcc"), .caption = QStringLiteral("گزارش مقايسه مانده يک حساب در چندين ماه"),
                  .level = 4, .chain = {4}, .function = QStringLiteral("MonthLy_AccCode"), .resultTable = QStringLiteral("MonthLy_AccCode"),
                  .emptyMessage = QStringLiteral("لطفا\" کد ديگري انتخاب کنيد")};
    k.keys = {{Qt::Key_F3, QStringLiteral("F3 = انتخاب محدوده تاريخي"), TLedgerKey::Period},
              {Qt::Key_F2, QStringLiteral("F2 = انتخاب حساب "), TLedgerKey::Picker, 4}};
    return k;
}

} // namespace

// Trims the label's text, reads it as a Solar date and writes the Gregorian one with a zero-padded
// month and day: 1403/01/01 gives "2024/03/20".
QString MonthlyPeriodText(const QString& solar) { return FarsiStrToDate(solar.trimmed()).toString(QStringLiteral("yyyy/MM/dd")); }

TFCompareMonthForAcc::TFCompareMonthForAcc(QWidget* owner) : TFAccountReport(monthlyKind(), owner)
{
    // The account's two labels in place of the frame's level rows; no display options, no totals.
    AccountsBox->hide();
    ShownBox->hide();
    TotalsPanel->hide();
    auto* box = ui::Named(new QGroupBox(QStringLiteral(" انتخاب حساب "), this), "GbAccount");
    auto* g = new QGridLayout(box);
    LbCodeAcc = ui::FramedLabel(box, "LbCodeAcc", 120);
    LbNameAcc = ui::FramedLabel(box, "LbNameAcc", 220);
    g->addWidget(new QLabel(QStringLiteral("کد حساب :"), box), 0, 0);
    g->addWidget(LbCodeAcc, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("نام حساب :"), box), 1, 0);
    g->addWidget(LbNameAcc, 1, 1);
    g->setColumnStretch(1, 1);
    TopBar->insertWidget(0, box, 1);
    for (QLabel* l : {LbCodeAcc, LbNameAcc}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);   // beside its caption, a code too
        l->installEventFilter(this);
    }
    // Code that goes through the frame's slot 4 now reaches these two labels.
    LbCode[4] = LbCodeAcc;
    LbName[4] = LbNameAcc;

    // The picker: every level in one list.
    for (QLabel* l : P_code->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("عنوان حساب :"))
            l->setText(QStringLiteral("عنوان حساب (F6):"));
    // The picker's query is closed before its statement is replaced. Acc_Level and Has_Child have
    // no grid column but must stay in the SELECT, because SelectAccount reads them from the
    // current row.
    MsCode.Close();
    MsCode.SetSQL(QStringLiteral("SELECT p.Acc_Code, p.Acc_Name, p.P_Name, p.Lvl, p.Acc_Level, a.Has_Child, p.Status "
                                 "FROM dbo.AccountBookPickList() p JOIN dbo.Accounting_Code a ON a.Acc_Code = p.Acc_Code "
                                 "ORDER BY p.Acc_Code"));
    DbGrid1->SetColumns({{QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 120, true, true},
                         {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 220, true, true},
                         {QStringLiteral("P_Name"), QStringLiteral("حساب والد"), 180, true, true},
                         {QStringLiteral("Lvl"), QStringLiteral("سطح"), 60, true, true}});
    P_code->resize(620, 440);

    // A first structure without months, so that Result has its two fixed fields before a run;
    // Compute replaces it.
    Result.ClearFields();
    Result.AddField(QStringLiteral("Acc_Code"), db::FieldKind::String);
    Result.AddField(QStringLiteral("Acc_Name"), db::FieldKind::String);
    Result.CreateTable();
    Grid1->SetColumns({});
    Grid1->SetFooterVisible(false);
    Grid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The name is put together when the export asks for it, so it carries the account chosen by
    // then and not the empty label of this moment.
    Grid1->SetExportName([this] { return QStringLiteral(" مقايسه مانده حساب ماه ها براي حساب  ") + LbNameAcc->text(); });
}

// Not positioned on the account chosen before.
void TFCompareMonthForAcc::OpenPicker(int) { OpenListPicker(); }

// Takes the picker's current row as the account and moves on to the period. Without a row it shows
// the message and opens the picker again; a refused level returns before the labels are touched,
// so an earlier choice stands.
void TFCompareMonthForAcc::SelectAccount()
{
    if (!MsCode.Active() || MsCode.IsEmpty()) {
        ShowMsg(Kind.emptyMessage);
        OpenPicker(4);
        return;
    }
    const int level = MsCode.FieldByName(u"Acc_Level").AsInteger();
    // An account at level 2 stops here with the message; one at level 3 goes on.
    if (level < 3) {
        ShowMsg(kMsgMonthlyLevel);
        return;
    }
    LbCodeAcc->setText(MsCode.FieldByName(u"Acc_Code").AsString().trimmed());
    LbNameAcc->setText(MsCode.FieldByName(u"Acc_Name").AsString().trimmed());
    // Kept beside the code because Compute chooses the query's parameter by it after the picker is
    // closed.
    SelectedAccHasChild = MsCode.FieldByName(u"Has_Child").AsBoolean();
    hidePanel(P_code, false);
    OpenPeriod();
}

// Works in three passes: the rows are gathered by account and month, Result is rebuilt with one
// numeric field per month key, then the grid gets matching columns. A period without rows leaves
// the code and name columns and no months.
void TFCompareMonthForAcc::Compute()
{
    const QString code = LbCodeAcc->text().trimmed();
    if (code.isEmpty()) {
        ShowMsg(kMsgMonthlyNoAccount);
        OpenPicker(4);
        return;
    }
    // The long form: the accounts in order, each month key once, in order.
    QStringList codes, keys;
    QHash<QString, QString> names;
    QHash<QString, QHash<QString, QVariant>> values;
    // The old month columns go before Result's fields are replaced, as they refer to fields that
    // the new period may not have.
    Grid1->SetColumns({});
    TryDatabase(objectName(), {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("SELECT Acc_Code, Acc_Name, Month_Key, Balance FROM dbo.MonthLy_AccCode(CAST(:Special AS text), "
                                "CAST(:Parent AS text), CAST(:AzDate AS text), CAST(:TaDate AS text), CAST(:S_Kind AS integer))"));
        // One of the two carries the code and the other is NULL: an account with children goes in
        // as Parent, one without as Special.
        q.ParamByName(u"Special").SetValue(SelectedAccHasChild ? QVariant() : QVariant(code));
        q.ParamByName(u"Parent").SetValue(SelectedAccHasChild ? QVariant(code) : QVariant());
        q.ParamByName(u"AzDate").SetAsString(MonthlyPeriodText(AzLb->text()));
        q.ParamByName(u"TaDate").SetAsString(MonthlyPeriodText(TaLb->text()));
        // With no mode selected an index of -1 would be sent as 0.
        q.ParamByName(u"S_Kind").SetAsInteger(qMax(0, RadioGroup1->ItemIndex()));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const QString c = q.FieldByName(u"Acc_Code").AsString(), k = q.FieldByName(u"Month_Key").AsString();
            // The code list holds the server's order of first appearance, which the hashes would
            // lose; the name comes from the account's first row.
            if (!names.contains(c)) {
                codes << c;
                names.insert(c, q.FieldByName(u"Acc_Name").AsString().trimmed());
            }
            if (!keys.contains(k))
                keys << k;
            // A second row for the same account and month would replace the balance, not add to
            // it.
            values[c].insert(k, QVariant::fromValue(q.FieldByName(u"Balance").AsCurrency()));
        }
    });
    // This is text order, so zero-padded keys such as 1403/02 and 1403/10 come out as the calendar
    // has them.
    keys.sort();
    Result.ClearFields();
    Result.AddField(QStringLiteral("Acc_Code"), db::FieldKind::String);
    Result.AddField(QStringLiteral("Acc_Name"), db::FieldKind::String);
    for (const QString& k : keys)
        Result.AddField(k, db::FieldKind::Numeric);
    Result.CreateTable();
    for (const QString& c : codes) {
        // The values must follow the order in which the fields were added: code, name, then the
        // sorted keys. A month the server gave no row for becomes a zero amount, so an account
        // with balances in two of three months still gets three figures.
        QVariantList row{c, names.value(c)};
        for (const QString& k : keys)
            row << values.value(c).value(k, QVariant::fromValue(Currency()));
        Result.AppendRecord(row);
    }
    // The code at the leading edge (the right, in this right-to-left grid), then the name,
    // then the months in their order: the latest month at the far end.
    QList<grid::GridColumn> columns{{QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 120, true, true},
                                    {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 200, true, true}};
    for (const QString& k : keys)
        columns.append({k, k, 110, true, true});
    Grid1->SetColumns(columns);
    // Comes after SetColumns, since a saved layout needs the new columns to apply to.
    Grid1->RestoreLayout();
    if (!Result.IsEmpty())
        Result.First();
    Grid1->SyncSelection();
}

void TFCompareMonthForAcc::Print()
{
    // Before the first run Result has fields but no records, so the empty test is what stops the
    // print then.
    if (!Result.Active() || Result.IsEmpty()) {
        ShowMsg(kMsgLedgerNothingToPrint);
        return;
    }
    report::GridPrintOptions o;
    o.title = Kind.caption + QStringLiteral(" ") + LbNameAcc->text();
    report::PreviewGrid(*Grid1, o, this);
}

// While the picker is visible F6 moves to its name box and goes no further; otherwise the frame
// gets the key.
void TFCompareMonthForAcc::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F6 && P_code->isVisible()) {
        SEdit2->setFocus();
        return;
    }
    TFAccountReport::keyPressEvent(e);
}

void RegisterCompareMonthForAccScreen()
{
    RegisterScreen<TFCompareMonthForAcc>(QStringLiteral("TFCompareMonthForAcc"));
}
