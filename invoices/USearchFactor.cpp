/*
 * Looks up an invoice through its party and returns its number. B_GCodePlusClick takes the account
 * from SelectTarafHesab and hands it to LoadInvoices, which runs MSRep for that account and kind_
 * and moves to the last row. Chosen reads the number from the current row; Validate and
 * SearchFactorByParty both build on it and take 0 as no choice.
 */
#include "invoices/USearchFactor.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UTarafHesab.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// LoadInvoices compares this with the kind column by exact text, so it must match the database's
// value letter for letter.
const QString kWholesale = QStringLiteral("ف.عمده");
const QString kMsgNoParties =
    QStringLiteral("لطفا") + u'"' + QStringLiteral(" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد");

} // namespace

TFSearchFactor::TFSearchFactor(QWidget* owner, TInvoiceKind kind)
    : TEditDialog(owner), MSRep(&FDM1->MSConnection1), kind_(kind)
{
    setObjectName(QStringLiteral("FSearchFactor"));
    setWindowTitle(QStringLiteral("جستجوي فاکتور بر اساس نام شخص"));
    resize(560, 420);
    BE_GCode = ui::Named(new QLineEdit(this), "BE_GCode");
    // Read only, so an account gets here through the picker alone.
    BE_GCode->setReadOnly(true);
    BE_GCode->setLayoutDirection(Qt::LeftToRight);
    B_GCodePlus = ui::Named(new QPushButton(QStringLiteral("+"), this), "B_GCodePlus");
    B_GCodePlus->setAutoDefault(false);
    Cx_GName = ui::Named(new QLineEdit(this), "Cx_GName");
    Cx_GName->setReadOnly(true);
    auto* party = new QWidget(this);
    auto* row = new QHBoxLayout(party);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(BE_GCode);
    row->addWidget(B_GCodePlus);
    row->addWidget(Cx_GName, 1);
    AddRow(QStringLiteral("کد طرف حساب :"), party);
    View1 = ui::Named(new grid::GridView(this), "View1");
    View1->SetColumns({{.field = QStringLiteral("NuFactor"), .caption = QStringLiteral("ش.فاکتور"), .width = 80},
                       {.field = QStringLiteral("ShDate"), .caption = QStringLiteral("تاريخ"), .width = 90},
                       {.field = QStringLiteral("SumPrice"), .caption = QStringLiteral("جمع کل"), .width = 120},
                       {.field = QStringLiteral("SumTakhfif"), .caption = QStringLiteral("جمع تخفيف"), .width = 120}});
    // The query is only set up here. It stays closed until a party is picked, and Chosen gives 0
    // until then.
    MSRep.SetSQL(QStringLiteral("SELECT * FROM dbo.usp_RepFactor(FactorKind => :FactorKind, Acc_Code => :Acc_Code)"));
    View1->SetDataSet(&MSRep);
    View1->setMinimumHeight(260);
    AddRow({}, View1, true);
    connect(B_GCodePlus, &QPushButton::clicked, this, &TFSearchFactor::B_GCodePlusClick);
    connect(View1, &QAbstractItemView::doubleClicked, this, [this] { Confirm(); });
    BE_GCode->installEventFilter(this);
    View1->installEventFilter(this);
    SetFirstBox(BE_GCode);
}

void TFSearchFactor::B_GCodePlusClick()
{
    TSelectTarafHesabOpen o;
    o.demandCode = kind_ == TInvoiceKind::Purchase ? CompanyOptions().Acc_Bestan : CompanyOptions().Acc_Bedeh;
    const std::optional<TTarafHesabValue> th = SelectTarafHesab(this, o);
    // A cancelled picker, a value marked as not selected and a blank account all clear the party;
    // the cancelled one passes without a message.
    if (!th || th->TH_SelectedKind == SK_NonSelected || th->TH_Dem_AccCode.trimmed().isEmpty()) {
        // A confirmed choice of no party: there are none to choose from.
        if (th)
            ShowMsg(kMsgNoParties);
        BE_GCode->clear();
        Cx_GName->clear();
    } else {
        BE_GCode->setText(th->TH_Dem_AccCode.trimmed());
        Cx_GName->setText(th->TH_Name);
        LoadInvoices(th->TH_Dem_AccCode.trimmed());
    }
    View1->setFocus();
}

void TFSearchFactor::LoadInvoices(const QString& account)
{
    TryDatabase(objectName(), kMsgDbError, [&] {
        MSRep.Close();
        // The filter left by the previous party is taken off before the query runs again, and set
        // afresh below for a sale.
        MSRep.SetFiltered(false);
        MSRep.OnFilterRecord = nullptr;
        MSRep.ParamByName(u"FactorKind").SetAsInteger(invoice_kind::ServerKind(kind_));
        MSRep.ParamByName(u"Acc_Code").SetAsString(account);
        MSRep.Open();
        if (kind_ == TInvoiceKind::Sale) {
            MSRep.OnFilterRecord = [](db::DataSet& d) { return d.FieldByName(u"kind").AsString() == kWholesale; };
            MSRep.SetFiltered(true);
        }
        // Last follows the filter so that it lands on a row that passes: of invoices 5, 6 and 7
        // with 7 not wholesale, 6 becomes current.
        MSRep.Last();
    });
}

bool TFSearchFactor::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (o == BE_GCode && (key == Qt::Key_F2 || key == Qt::Key_Plus)) {
            B_GCodePlusClick();
            return true;
        }
        if (o == View1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            Confirm();
            return true;
        }
    }
    return TEditDialog::eventFilter(o, e);
}

bool TFSearchFactor::Validate() { return Chosen() > 0; }

// A closed or empty list, or one past its end, has no current row to read, so these are tested
// before the field.
int TFSearchFactor::Chosen() const
{
    if (!MSRep.Active() || MSRep.IsEmpty() || MSRep.Eof())
        return 0;
    return MSRep.FieldByName(u"NuFactor").AsInteger();
}

// The record is here because Edit takes one; the number itself comes from the list and is read
// while dlg still exists.
std::optional<int> SearchFactorByParty(QWidget* owner, TInvoiceKind kind)
{
    TFSearchFactor dlg(owner, kind);
    TRecord r;
    if (!dlg.Edit(r) || dlg.Chosen() <= 0)
        return std::nullopt;
    return dlg.Chosen();
}
