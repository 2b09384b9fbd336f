/*
 * Builds the statement of one level-4 account on the shared account report frame. Control runs
 * from OpenStart, once the window is up, to OpenPicker, which fills the account's code and name
 * labels and then hands over to the frame's OpenPeriod. Compute lets the frame do its work first
 * and then copies the turnover's nature from Label22 into the footer of the "Tash" column. A
 * cancelled picker leaves the account and the period as they were.
 */
#include "reports/accounting/URepFreeTafzil.h"

#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UOperation.h"
#include "ledger/USearchFreeTafzil.h"
#include "platform/grid/GridView.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

namespace {

// The level, the one-entry chain and the F2 key all carry 4, the number under which OpenPicker
// looks up LbCode and LbName; change them together.
TLedgerKind freeTafzilKind()
{
    TLedgerKind k{.name = QStringLiteral("FRepFreeTafzil"), .caption = kFreeTafzilCaption, .level = 4, .chain = {4},
                  .function = QStringLiteral("usp_RepTafzil"), .resultTable = QStringLiteral("RepFreeTafzil")};
    k.searchEdits = true;
    k.keys = {{Qt::Key_F3, QStringLiteral("F3 = انتخاب محدوده تاريخي"), TLedgerKey::Period},
              {Qt::Key_F2, QStringLiteral("F2 = انتخاب حساب تفضيل"), TLedgerKey::Picker, 4}};
    k.report = QStringLiteral("Rep_FreeTafzil");
    k.reportQuery = QStringLiteral("Tafzil");
    k.pCode = QStringLiteral("TafzilCode");
    k.pMode = QStringLiteral("S_Kind");
    k.tFrom = QStringLiteral("AzDate");
    k.tTo = QStringLiteral("TaDate");
    k.tName = QStringLiteral("TName");
    k.tCode = QStringLiteral("TCode");
    return k;
}

} // namespace

TFRepFreeTafzil::TFRepFreeTafzil(QWidget* owner) : TFAccountReport(freeTafzilKind(), owner)
{
    // The closing vouchers are always counted: no choice is offered.
    chkWithCloseSanad->setChecked(true);
    chkWithCloseSanad->hide();
    const QString sumFormat = QStringLiteral("###,###,###,###,###,###,###.ريال");
    Grid1->SetColumns({{QStringLiteral("Tash"), QStringLiteral("تشخيص"), 70, true, true, grid::SummaryKind::Count},
                       {QStringLiteral("Mandeh"), QStringLiteral("مانده"), 120, true, true, grid::SummaryKind::Sum, sumFormat},
                       {QStringLiteral("S_Bestan"), QStringLiteral("بستانکار"), 120, true, true, grid::SummaryKind::Sum, sumFormat},
                       {QStringLiteral("S_Bedeh"), QStringLiteral("بدهکار"), 120, true, true, grid::SummaryKind::Sum, sumFormat},
                       {QStringLiteral("NOTE"), QStringLiteral("شرح"), 300, true, true},
                       {QStringLiteral("ShDate"), QStringLiteral("تاريخ صدور"), 80, true, true},
                       {QStringLiteral("M_Num"), QStringLiteral("سند"), 60, true, true}});
    // The nature of the period turnover under "تشخيص".
    showStatus();
    // The name is built when it is asked for, so it carries the account chosen by then and not the
    // one at construction.
    Grid1->SetExportName([this] {
        return QStringLiteral("گزارش تفصيل يگانه  ") + AccountName() + QStringLiteral("در يک مرکز هزينه");
    });
}

void TFRepFreeTafzil::OpenStart()
{
    // After the show: the picker is modal.
    QTimer::singleShot(0, this, [this] { OpenPicker(4); });
}

// The level argument is ignored: this screen picks at level 4 only.
void TFRepFreeTafzil::OpenPicker(int)
{
    const auto choice = ChooseFreeTafzil(this);
    if (!choice)
        return;
    TEST_MOD = true;
    const QString code = choice->Acc_Code.trimmed();
    LbCode.value(4)->setText(code);
    TryDatabase(objectName(), {}, [&] {
        const auto rows = FDM1->MSConnection1.Execute(QStringLiteral("SELECT dbo.AccFullName($1) AS Full_AccName"), {code}).rows;
        if (!rows.isEmpty() && !rows.first().at(0).isNull())
            LbName.value(4)->setText(rows.first().at(0).toString().trimmed());
    });
    OpenPeriod();
}

void TFRepFreeTafzil::Compute()
{
    // The frame's Compute must come first, since Label22 is read right after it.
    TFAccountReport::Compute();
    varStringStatus = Label22->text();
    showStatus();
}

// The footer function holds its own copy of varStringStatus, so changing the field alone does not
// alter the footer; call this again after each change. The constructor's call installs it before
// anything is computed.
void TFRepFreeTafzil::showStatus()
{
    Grid1->SetSummaryFunction(QStringLiteral("Tash"), [s = varStringStatus](const db::DataSet&) { return QVariant(s); });
}

void RegisterCostCentreReportScreens()
{
    RegisterScreen<TFRepFreeTafzil>(QStringLiteral("TFRepFreeTafzil"));
}
