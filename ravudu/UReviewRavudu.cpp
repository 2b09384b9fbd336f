/*
 * Shows one issued retail invoice in a read-only dialog and prints it on request. The opener gives
 * R_Nu to the header query and opens MSH first, which fills the labels through ShowHeader; opening
 * MSD afterwards takes R_ID from that header row and fills the grid. Neither query is opened in
 * this code, so the dialog stays blank until the opener has opened both, in that order. Printing
 * uses the report object of the shared data module FDM1, whose preview setting is borrowed and put
 * back.
 */
#include "ravudu/UReviewRavudu.h"

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UServerIni.h"
#include "platform/grid/GridFormat.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Placement.h"
#include "ravudu/URetailPrint.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Amounts are shown as whole numbers, an exact half going to the even neighbour: 1234.5 becomes
// 1234 and 1235.5 becomes 1236 before the thousands are grouped.
QString grouped(const Currency& c) { return grid::FormatNumber(QStringLiteral("###,###,###,###,###"), QString::number(c.RoundHalfEven())); }


}  // namespace

TFReviewRavudu::TFReviewRavudu(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FReviewRavudu"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("نمايش فاكتور خرده فروشي"));
    MSH = ui::Named(new db::Query(&FDM1->MSConnection1, this), "MSH");
    // R_Nu finds the header, but the lines hang on that row's R_ID, so the two parameters are not
    // interchangeable.
    MSH->SetSQL(QStringLiteral("SELECT * FROM dbo.H_Ravudu WHERE R_Nu = :R_Nu"));
    MSD = ui::Named(new db::Query(&FDM1->MSConnection1, this), "MSD");
    // Sum_Price is the line's net amount here, not the stored column of that name: 1000 with a
    // discount of 100 and a tax of 81 comes out as 981. The joins are inner ones, so a line
    // appears only when both its A_Code and its K_Code find a match.
    MSD->SetSQL(QStringLiteral(
        "SELECT d.K_Qty1, d.K_Qty2, d.R_Unit1_2, d.Price_Ravudu, d.Price_Takhfif, d.Sum_Price - d.Sum_Takhfif + d.Tax AS Sum_Price, "
        "d.Sum_Takhfif, a.A_Name, k.K_Name1, d.Id_R, d.Tax FROM dbo.D_Ravudu d JOIN dbo.AnbarID a ON a.A_Code = d.A_Code "
        "JOIN dbo.KalaId k ON k.K_Code = d.K_Code WHERE d.Id_R = :R_ID ORDER BY d.RowID"));
    // The lines follow the header's R_ID.
    MSD->BeforeOpen = [this](db::DataSet&) {
        // Without a header row the lines are asked for R_ID 0 instead of a key left from an
        // earlier invoice. The value is taken only at the moment MSD opens, so after MSH moves to
        // another invoice MSD must be closed and opened again.
        MSD->ParamByName(u"R_ID").SetValue(MSH->Active() && !MSH->IsEmpty() ? QVariant(MSH->FieldByName(u"R_ID").AsInteger())
                                                                             : QVariant(0));
    };
    // Each opening of MSH rewrites the labels, also one that finds no row, so the text of a
    // previous invoice cannot stay on screen.
    MSH->AfterOpen = [this](db::DataSet&) { ShowHeader(); };

    auto* root = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    root->addLayout(head);
    L_RNu = ui::FramedValueLabel(this, "L_RNu", 90);
    L_FDate = ui::FramedValueLabel(this, "L_FDate", 90);
    L_BName = ui::FramedValueLabel(this, "L_BName", 200);
    L_AccCode = ui::FramedValueLabel(this, "L_AccCode", 120);
    L_Note = ui::FramedValueLabel(this, "L_Note", 200);
    L_NuSanad = ui::FramedValueLabel(this, "L_NuSanad", 90);
    L_Havaleh = ui::FramedValueLabel(this, "L_Havaleh", 90);
    auto caption = [this](const QString& t) { return new QLabel(t, this); };
    head->addWidget(caption(QStringLiteral("شماره توالي :")), 0, 0);
    head->addWidget(L_RNu, 0, 1);
    head->addWidget(caption(QStringLiteral("تاريخ  :")), 0, 2);
    head->addWidget(L_FDate, 0, 3);
    head->addWidget(caption(QStringLiteral("شماره سند :")), 0, 4);
    head->addWidget(L_NuSanad, 0, 5);
    head->addWidget(caption(QStringLiteral("شماره حواله :")), 0, 6);
    head->addWidget(L_Havaleh, 0, 7);
    head->addWidget(caption(QStringLiteral("طرف حساب :")), 1, 0);
    head->addWidget(L_BName, 1, 1, 1, 3);
    head->addWidget(caption(QStringLiteral("كد حسابداري :")), 1, 4);
    head->addWidget(L_AccCode, 1, 5, 1, 3);
    head->addWidget(caption(QStringLiteral("شرح :")), 2, 0);
    head->addWidget(L_Note, 2, 1, 1, 7);

    DBFactor = ui::Named(new grid::GridView(this), "DBFactor");
    DBFactor->SetDataSet(MSD);
    // The columns K_Qty2 and R_Unit1_2 appear together or not at all. P_WithR2 is read once, here,
    // so a changed option shows only in a dialog built afterwards.
    DBFactor->SetColumns({
        {.field = QStringLiteral("A_Name"), .caption = QStringLiteral("نام انبار"), .width = 100},
        {.field = QStringLiteral("K_Name1"), .caption = QStringLiteral("نام كالا"), .width = 200},
        {.field = QStringLiteral("K_Qty1"), .caption = QStringLiteral("تعداد"), .width = 60},
        {.field = QStringLiteral("K_Qty2"), .caption = QStringLiteral("تعداد در کارتن"), .width = 80, .visible = CompanyOptions().P_WithR2},
        {.field = QStringLiteral("R_Unit1_2"), .caption = QStringLiteral("R_Unit1_2"), .width = 60, .visible = CompanyOptions().P_WithR2},
        {.field = QStringLiteral("Price_Ravudu"), .caption = QStringLiteral("قيمت"), .width = 90},
        {.field = QStringLiteral("Sum_Takhfif"), .caption = QStringLiteral("تخفيف"), .width = 80},
        {.field = QStringLiteral("Tax"), .caption = QStringLiteral("ماليات"), .width = 80},
        {.field = QStringLiteral("Sum_Price"), .caption = QStringLiteral("جمع مبلغ"), .width = 110},
    });
    DBFactor->SetEditable(false);
    DBFactor->horizontalHeader()->setStretchLastSection(true);
    DBFactor->setMinimumSize(760, 260);
    root->addWidget(DBFactor, 1);

    auto* foot = new QGridLayout;
    root->addLayout(foot);
    L_Takhfif = ui::FramedValueLabel(this, "L_Takhfif", 130);
    L_Total = ui::FramedValueLabel(this, "L_Total", 130);
    L_Tax = ui::FramedValueLabel(this, "L_Tax", 130);
    L_Ezafat = ui::FramedValueLabel(this, "L_Ezafat", 130);
    L_Kosorat = ui::FramedValueLabel(this, "L_Kosorat", 130);
    foot->addWidget(caption(QStringLiteral("جمع تخفيف :")), 0, 0);
    foot->addWidget(L_Takhfif, 0, 1);
    foot->addWidget(caption(QStringLiteral("مبلغ مـاليات :")), 0, 2);
    foot->addWidget(L_Tax, 0, 3);
    foot->addWidget(caption(QStringLiteral("مبلغ اضافــات :")), 0, 4);
    foot->addWidget(L_Ezafat, 0, 5);
    foot->addWidget(caption(QStringLiteral("مبلغ کسورات :")), 1, 0);
    foot->addWidget(L_Kosorat, 1, 1);
    foot->addWidget(caption(QStringLiteral("جمع مبلغ :")), 1, 2);
    foot->addWidget(L_Total, 1, 3);

    auto* bar = new QHBoxLayout;
    root->addLayout(bar);
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Back");
    B_Print = ui::Named(new QPushButton(QStringLiteral("چاپ  Ctrl+P"), this), "B_Print");
    // Push buttons in a QDialog are auto-default, and Enter would then press one of them; with
    // this off, Enter neither starts a print nor closes the window.
    for (QPushButton* b : {B_Back, B_Print})
        b->setAutoDefault(false);
    bar->addStretch(1);
    bar->addWidget(B_Print);
    bar->addWidget(B_Back);
    // The button ends in the same reject that QDialog itself runs on Esc, so both ways out give
    // the same result.
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    connect(B_Print, &QPushButton::clicked, this, &TFReviewRavudu::Print);
}

QString TFReviewRavudu::TemplateName()
{
    // The settings are read at each call, and any kind other than exactly "Store", an empty one
    // included, takes the second template.
    return InstallSettings::Read().ravuduKind == u"Store" ? QStringLiteral("P_Fo_Pos_a5.fr3") : QStringLiteral("P_Fo_Ravudu_a5.fr3");
}

void TFReviewRavudu::ShowHeader()
{
    if (!MSH->Active() || MSH->IsEmpty()) {
        for (QLabel* l : {L_RNu, L_FDate, L_BName, L_AccCode, L_Note, L_NuSanad, L_Havaleh, L_Takhfif, L_Total, L_Tax, L_Ezafat,
                          L_Kosorat})
            l->clear();
        return;
    }
    auto cur = [this](const char16_t* f) { return MSH->FieldByName(QStringView(f)).AsCurrency(); };
    L_RNu->setText(MSH->FieldByName(u"R_Nu").AsString());
    L_FDate->setText(MSH->FieldByName(u"R_FDate").AsString());
    L_BName->setText(MSH->FieldByName(u"B_Name").AsString());
    L_AccCode->setText(MSH->FieldByName(u"Debit_AccCode").AsString());
    L_Note->setText(MSH->FieldByName(u"R_Note").AsString());
    L_NuSanad->setText(MSH->FieldByName(u"NuSanad").AsString());
    L_Havaleh->setText(MSH->FieldByName(u"Nu_Havaleh").AsString());
    // The discount label joins two parts, the one summed from the lines and the one given on the
    // whole invoice, and the same sum is taken off the total below.
    const Currency discount = cur(u"SumTakhfif") + cur(u"UnTakhfif"), tax = cur(u"Sum_Tax"), af = cur(u"Tot_Af"),
                   ka = cur(u"Tot_Ka");
    L_Takhfif->setText(grouped(discount));
    L_Tax->setText(grouped(tax));
    L_Ezafat->setText(grouped(af));
    L_Kosorat->setText(grouped(ka));
    // With sales 1000, tax 90, additions 50, deductions 30 and discounts 100 + 20, this gives 90 +
    // 1000 + 50 - (30 + 120) = 990. The unrounded amounts are added and rounded once, so the
    // figure may differ by a unit from adding up the displayed labels.
    L_Total->setText(grouped(tax + cur(u"SumPrice") + af - (ka + discount)));
}

void TFReviewRavudu::Print()
{
    // The lines decide, not the header: an invoice with a header but no lines returns before the
    // question is even asked.
    if (!MSD->Active() || MSD->IsEmpty())
        return;
    // No and Cancel have the same effect; only Yes goes on.
    if (AskMsg(kMsgRetailAskReprint, mtConfirmation, {mbYes, mbNo, mbCancel}) != mrYes)
        return;
    // A template that does not load ends the print before the shared report's variables or preview
    // settings are touched.
    if (!FDM1->LoadReport(TemplateName()))
        return;
    report::Report& r = FDM1->frxReport1;
    r.SetVariable(QStringLiteral("NuRavudu"), MSH->FieldByName(u"R_Nu").AsInteger());
    r.SetVariable(QStringLiteral("PrintNum"), 1);
    // The report belongs to FDM1 and outlives this dialog, so the previous modal flag is kept and
    // written back after the preview; otherwise later reports from other windows would inherit
    // this one's choice.
    const bool modal = r.PreviewSettings().modal;
    r.PreviewSettings().modal = true;
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
    r.PreviewSettings().modal = modal;
}

void TFReviewRavudu::keyPressEvent(QKeyEvent* e)
{
    // The modifiers are compared for equality, so Ctrl+Shift+P is not a print command and goes to
    // the base class, which also has to receive Esc.
    if (e->key() == Qt::Key_P && e->modifiers() == Qt::ControlModifier) {
        Print();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFReviewRavudu::showEvent(QShowEvent* e)
{
    // The window is centred again on each show, not only the first.
    QDialog::showEvent(e);
    ui::CentreInWorkArea(this);
}

void RegisterReviewRavuduScreens() { RegisterScreen<TFReviewRavudu>(QStringLiteral("TFReviewRavudu")); }
