#include "drafts/UCDF.h"
#include "drafts/UDelTempFactor.h"
#include "drafts/USaleCondition.h"
#include "drafts/UKalaS.h"
#include "drafts/UEditBill_S.h"
#include "drafts/URepServiceS.h"
#include "drafts/UFactor_S.h"
#include "drafts/UPishFactor.h"
#include "drafts/UEditDraft.h"
#include "drafts/UListCDF.h"

#include "core/UBaseForm.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FCDF");

// Notes entered without an invoice (GH_Kind 7 dispatch notes, 8 receipts) of the party or
// of none, and the rows of one.
const QString kNoteHeads = QStringLiteral(
    "SELECT ltrim(a.Acc_Name) AS Acc_Name, g.NuGhabz, g.Id_Ghabz, g.Items, g.HG_ShDate AS Sh_Date, g.SenderName, "
    "g.ReceiverName, g.Note, g.Taraf_AccCode FROM dbo.H_Ghabz g LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = g.Taraf_AccCode "
    "WHERE g.GH_Kind = :Kind AND (:Acc = '' OR g.Taraf_AccCode = :Acc OR g.Taraf_AccCode IS NULL) ORDER BY g.NuGhabz");
const QString kNoteLines = QStringLiteral(
    "SELECT m.RowID, m.K_Desc, m.K_Qty1, m.K_Qty2, k.K_Name1, a.A_Name FROM dbo.Stock_Move m "
    "LEFT JOIN dbo.KalaId k ON k.K_Code = m.K_Code LEFT JOIN dbo.AnbarId a ON a.A_Code = m.A_Code "
    "WHERE m.Id_Ghabz = :Id ORDER BY m.Move_ID");
// Kept temporary invoices (D_Kind 0) and cancelled invoices (4) of one kind, any party.
const QString kDraftHeads = QStringLiteral(
    "SELECT h.Id, h.NuDraft, h.Draft_ShDate AS shDate, h.Items, h.Tot_Price, h.Note, h.TDesc, h.NuLastStatus, "
    "CASE h.D_Type WHEN 1 THEN 'فاکتور فروش' WHEN 0 THEN 'فاکتور خريد' WHEN 2 THEN 'ف برگشت از فروش' "
    "WHEN 3 THEN 'ف برگشت از خريد' END AS F_Type, ltrim(a.Acc_Name) AS Taraf_Name, h.Draftt_AccCode AS Taraf_AccCode "
    "FROM dbo.H_Draft h LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = h.Draftt_AccCode "
    "WHERE h.D_Kind = :Kind AND h.D_Type = :Type ORDER BY h.NuDraft");
// Proformas of one side (converted ones too) and sales orders not yet converted, of the
// party when it is given; the orders by origin.
const QString kProformaHeads = QStringLiteral(
    "SELECT h.Id, h.D_Type, h.NuDraft, ltrim(a.Acc_Name) AS Taraf, h.Draftt_AccCode AS Taraf_AccCode, "
    "h.Draft_ShDate AS sh_date, h.Note, h.TDesc, h.Items, h.Tot_Price, h.NuLastStatus, "
    "CASE h.D_Type WHEN 0 THEN 'خريد' WHEN 1 THEN 'فروش' END AS P_Type, h.V_Code, h.PCode_MarketMan "
    "FROM dbo.H_Draft h JOIN dbo.Accounting_Code a ON a.Acc_Code = h.Draftt_AccCode "
    "LEFT JOIN dbo.H_PreFactor p ON p.D_Id = h.Id "
    "WHERE h.D_Kind = :Kind AND h.D_Type = :Type AND (:Acc = '' OR h.Draftt_AccCode = :Acc) "
    "AND (h.D_Kind <> 2 OR h.NextStatusKind IS NULL) AND (:Origin = '' OR h.Exporter = :Origin) ORDER BY h.NuDraft");
const QString kDraftLines = QStringLiteral(
    "SELECT d.RowID, d.Id AS D_Id, a.A_Name, k.K_Name1, d.K_Qty1, d.K_Qty2, d.R_Unit1_2, d.Price, d.Takhfif, d.Hazineh, "
    "d.Sum_Price, i.Mojodi, CASE dbo.WhichKalaCode() WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani "
    "WHEN 'BC' THEN k.Barcode ELSE k.K_Code END AS K_UserCode, k.Barcode FROM dbo.D_Draft d "
    "LEFT JOIN dbo.KalaId k ON k.K_Code = d.K_Code LEFT JOIN dbo.AnbarId a ON a.A_Code = d.A_Code "
    "LEFT JOIN dbo.Inventory i ON i.A_Code = d.A_Code AND i.K_Code = d.K_Code WHERE d.Id = :Id ORDER BY d.RowID");

struct TModeFace {
    QString title;
    QString box;        // the check box's caption
};
TModeFace face(TCDFType t)
{
    switch (t) {
    case TCDFType::CDF_Havaleh: return {QStringLiteral("انتخاب حواله انبار جهت قيمت گذاري و صدور فاکتور"), {}};
    case TCDFType::CDF_Resid: return {QStringLiteral("انتخاب رسيد انبار جهت قيمت گذاري و صدور فاکتور"), {}};
    case TCDFType::CDF_Draft:
        return {QStringLiteral("انتخاب فاکتور موقت جهت تکميل و صدور آن"), QStringLiteral("حذف فاکتور موقت پس از صدور فاکتور مربوطه")};
    case TCDFType::CDF_PishFactor:
        return {QStringLiteral("انتخاب پيش فاکتور ، جهت تکميل و صدور فاکتور رسمي از روي آن"),
                QStringLiteral("حذف پيش فاکتور پس از صدور فاکتور مربوطه")};
    case TCDFType::CDF_Sefaresh:
        return {QStringLiteral("انتخاب سفارش فروش جهت تکميل و صدور آن"), QStringLiteral("حذف سفارش فروش پس از صدور فاکتور مربوطه")};
    case TCDFType::CDF_Deleted:
        return {QStringLiteral("انتخاب فاکتور باطل شده جهت تکميل و صدور آن"),
                QStringLiteral("حذف فاکتور ابطال شده پس از صدور فاکتور مربوطه")};
    }
    return {};
}

// The draft type of the temporary and cancelled invoices listed.
int movaghatType(TMovaghatType t)
{
    switch (t) {
    case TMovaghatType::TPM_Kharid: return 0;
    case TMovaghatType::TPM_Forosh: return 1;
    case TMovaghatType::TPM_BFO: return 2;
    case TMovaghatType::TPM_BKH: return 3;
    }
    return 1;
}

QString text(const db::Query& q, const char16_t* field)
{
    return q.Active() && !q.IsEmpty() && const_cast<db::Query&>(q).FindField(QStringView(field)) ? q.FieldByName(QStringView(field)).AsString().trimmed()
                                                                          : QString();
}

QLabel* fieldRow(QVBoxLayout* into, QWidget* parent, const QString& caption, const char* name)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption, parent));
    auto* value = ui::Named(new QLabel(parent), name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(value, 1);
    into->addLayout(row);
    return value;
}

} // namespace

TFCDF::TFCDF(QWidget* owner, const TSourceChooserOpen& open) : QDialog(owner ? owner : ui::DialogParent()), Open(open)
{
    setObjectName(QStringLiteral("FCDF"));
    setWindowTitle(QStringLiteral("انتخاب کالا جهت صدور فاکتور"));
    setLayoutDirection(Qt::RightToLeft);
    const TModeFace f = face(Open.TypeCDF);
    auto* root = new QVBoxLayout(this);
    Label1 = ui::Named(new QLabel(f.title, this), "Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    Label1->setFont(bold);
    Label1->setAlignment(Qt::AlignCenter);
    root->addWidget(Label1);

    // The sales orders' origin.
    P_Origin = ui::Named(new QWidget(this), "P_Origin");
    auto* ol = new QHBoxLayout(P_Origin);
    ol->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(P_Origin);
    R_All = ui::Named(new QRadioButton(QStringLiteral("همه موارد"), P_Origin), "R_All");
    R_App = ui::Named(new QRadioButton(QStringLiteral("صادر شده از برنامه"), P_Origin), "R_App");
    R_Web = ui::Named(new QRadioButton(QStringLiteral("صادر شده از وب"), P_Origin), "R_Web");
    R_Apk = ui::Named(new QRadioButton(QStringLiteral("صادر شده از اندروید"), P_Origin), "R_Apk");
    R_All->setChecked(true);
    for (QRadioButton* r : {R_All, R_App, R_Web, R_Apk}) {
        group->addButton(r);
        ol->addWidget(r);
    }
    ol->addStretch();
    P_Origin->setVisible(Open.TypeCDF == TCDFType::CDF_Sefaresh);
    root->addWidget(P_Origin);

    G_Heads = ui::Named(new grid::GridView(this), "G_Heads");
    root->addWidget(G_Heads, 3);

    P_Fields = ui::Named(new QStackedWidget(this), "P_Fields");
    auto* notePage = new QWidget(P_Fields);
    auto* nl = new QVBoxLayout(notePage);
    L_Sender = fieldRow(nl, notePage, QStringLiteral("نام فرستنده :"), "L_Sender");
    L_Receiver = fieldRow(nl, notePage, QStringLiteral("نام گيرنده :"), "L_Receiver");
    L_GhabzNote = fieldRow(nl, notePage, QStringLiteral("شـــــــــــرح : "), "L_GhabzNote");
    auto* draftPage = new QWidget(P_Fields);
    auto* dl = new QVBoxLayout(draftPage);
    L_Total = fieldRow(dl, draftPage, QStringLiteral("جمــع فاکتور :"), "L_Total");
    L_TDesc = fieldRow(dl, draftPage, QStringLiteral("توضيح :"), "L_TDesc");
    L_Note = fieldRow(dl, draftPage, QStringLiteral("شـرح :"), "L_Note");
    L_Items = fieldRow(dl, draftPage, QStringLiteral("تعداد کالا ها :"), "L_Items");
    P_Fields->addWidget(notePage);
    P_Fields->addWidget(draftPage);
    P_Fields->setCurrentWidget(notes() ? notePage : draftPage);
    P_Fields->setFixedHeight(P_Fields->currentWidget()->sizeHint().height());
    root->addWidget(P_Fields);

    G_Lines = ui::Named(new grid::GridView(this), "G_Lines");
    root->addWidget(G_Lines, 2);

    auto* buttons = new QHBoxLayout;
    Chk_DelResource = ui::Named(new QCheckBox(f.box, this), "Chk_DelResource");
    Chk_DelResource->setVisible(Open.TypeCDF == TCDFType::CDF_Draft);
    Chk_DelResource->setChecked(Open.TypeCDF == TCDFType::CDF_Draft);
    buttons->addWidget(Chk_DelResource);
    buttons->addStretch();
    B_Ok = ui::Named(new QPushButton(QStringLiteral("تائید"), this), "B_Ok");
    B_Cancel = ui::Named(new QPushButton(QStringLiteral("انصراف  Esc"), this), "B_Cancel");
    for (QPushButton* b : {B_Ok, B_Cancel}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    MsQ1.SetConnection(&FDM1->MSConnection1);
    MSQD.SetConnection(&FDM1->MSConnection1);
    const QString acc = Open.Taraf_AccCode.trimmed();
    switch (Open.TypeCDF) {
    case TCDFType::CDF_Havaleh:
    case TCDFType::CDF_Resid:
        MsQ1.SetSQL(kNoteHeads);
        MsQ1.ParamByName(u"Kind").SetValue(Open.TypeCDF == TCDFType::CDF_Havaleh ? 7 : 8);
        MsQ1.ParamByName(u"Acc").SetValue(acc);
        MSQD.SetSQL(kNoteLines);
        G_Heads->SetColumns({{QStringLiteral("Sh_Date"), QStringLiteral("تاريخ"), 100},
                             {QStringLiteral("NuGhabz"), QStringLiteral("شماره قبض"), 100},
                             {QStringLiteral("Acc_Name"), QStringLiteral("ارسالي"), 260},
                             {QStringLiteral("Note"), QStringLiteral("شرح"), 200, false},
                             {QStringLiteral("SenderName"), QStringLiteral("تحويل دهنده"), 120, false},
                             {QStringLiteral("ReceiverName"), QStringLiteral("تحويل گيرنده"), 120, false},
                             {QStringLiteral("Items"), QStringLiteral("تعداد اقلام"), 80, false}});
        G_Lines->SetColumns({{QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 120},
                             {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 240},
                             {QStringLiteral("K_Qty1"), QStringLiteral("تعداد کالا"), 90},
                             {QStringLiteral("K_Qty2"), QStringLiteral("تعداد در جعبه"), 90, CompanyOptions().P_WithR2},
                             {QStringLiteral("K_Desc"), QStringLiteral("شرح"), 200}});
        break;
    case TCDFType::CDF_Draft:
    case TCDFType::CDF_Deleted:
        MsQ1.SetSQL(kDraftHeads);
        MsQ1.ParamByName(u"Kind").SetValue(Open.TypeCDF == TCDFType::CDF_Draft ? 0 : 4);
        MsQ1.ParamByName(u"Type").SetValue(movaghatType(Open.TypeMovaghat));
        G_Heads->SetColumns({{QStringLiteral("NuDraft"), QStringLiteral("شماره"), 90},
                             {QStringLiteral("F_Type"), QStringLiteral("نوع"), 130},
                             {QStringLiteral("shDate"), QStringLiteral("تاريخ"), 100},
                             {QStringLiteral("Taraf_Name"), QStringLiteral("طرف فاکتور"), 220,
                              Open.TypeCDF == TCDFType::CDF_Deleted},
                             {QStringLiteral("NuLastStatus"), QStringLiteral("آخرين عملکرد"), 100},
                             {QStringLiteral("Tot_Price"), QStringLiteral("جمع فاکتور"), 120, false},
                             {QStringLiteral("TDesc"), QStringLiteral("توضيح"), 150, false},
                             {QStringLiteral("Note"), QStringLiteral("شرح"), 150, false},
                             {QStringLiteral("Items"), QStringLiteral("تعداد کالا ها"), 80, false}});
        break;
    case TCDFType::CDF_PishFactor:
    case TCDFType::CDF_Sefaresh:
        MsQ1.SetSQL(kProformaHeads);
        MsQ1.ParamByName(u"Kind").SetValue(Open.TypeCDF == TCDFType::CDF_PishFactor ? 1 : 2);
        MsQ1.ParamByName(u"Type").SetValue(
            Open.TypeCDF == TCDFType::CDF_Sefaresh ? 0 : (Open.TypePish == TPishType::TPF_Forosh ? 1 : 0));
        MsQ1.ParamByName(u"Acc").SetValue(acc);
        MsQ1.ParamByName(u"Origin").SetValue(QString());
        G_Heads->SetColumns({{QStringLiteral("NuDraft"), QStringLiteral("شماره "), 90},
                             {QStringLiteral("sh_date"), QStringLiteral("تاريخ"), 100},
                             {QStringLiteral("P_Type"), QStringLiteral("نوع"), 70, Open.TypeCDF == TCDFType::CDF_PishFactor},
                             {QStringLiteral("Taraf"), QStringLiteral("نام طرف پيش فاکتور"), 240},
                             {QStringLiteral("NuLastStatus"), QStringLiteral("آخرين عملکرد"), 100},
                             {QStringLiteral("Tot_Price"), QStringLiteral("مبلغ پيش فاکتور"), 120, false},
                             {QStringLiteral("Note"), QStringLiteral("شرح"), 150, false}});
        break;
    }
    if (!notes()) {
        MSQD.SetSQL(kDraftLines);
        const bool orders = Open.TypeCDF == TCDFType::CDF_Sefaresh;
        G_Lines->SetColumns({{QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 110},
                             {QStringLiteral("K_UserCode"), QStringLiteral("کد کاربر"), 100, orders},
                             {QStringLiteral("Barcode"), QStringLiteral("بارکد"), 100, false},
                             {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 200},
                             {QStringLiteral("K_Qty1"), QStringLiteral("تعداد"), 70},
                             {QStringLiteral("K_Qty2"), QStringLiteral("تعداد در جعبه"), 80, CompanyOptions().P_WithR2},
                             {QStringLiteral("Price"), QStringLiteral("قيمت واحد"), 100},
                             {QStringLiteral("Takhfif"), QStringLiteral("تخفيف"), 90},
                             {QStringLiteral("Sum_Price"), QStringLiteral("جمع مبلغ"), 110},
                             {QStringLiteral("Mojodi"), QStringLiteral("موجودي كالا"), 90}});
    }
    MSQD.ParamByName(u"Id").SetValue(0);
    G_Heads->SetDataSet(&MsQ1);
    G_Lines->SetDataSet(&MSQD);
    ApplyDefaultGridStyle(this);
    resize(880, 620);

    connect(&MsQ1, &db::DataSet::Reset, this, [this] { showLines(); });
    connect(&MsQ1, &db::DataSet::CurrentChanged, this, [this] { showLines(); });
    connect(G_Heads, &QAbstractItemView::doubleClicked, this, &TFCDF::Choose);
    connect(B_Ok, &QPushButton::clicked, this, &TFCDF::Choose);
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QRadioButton* r : {R_All, R_App, R_Web, R_Apk})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Refresh();
        });
    Refresh();
}

bool TFCDF::notes() const { return Open.TypeCDF == TCDFType::CDF_Havaleh || Open.TypeCDF == TCDFType::CDF_Resid; }

QString TFCDF::origin() const
{
    return R_App->isChecked() ? QStringLiteral("APP") : R_Web->isChecked() ? QStringLiteral("WEB")
                           : R_Apk->isChecked() ? QStringLiteral("APK") : QString();
}

void TFCDF::Refresh()
{
    TryDatabase(kWho, {}, [this] {
        MsQ1.Close();
        if (Open.TypeCDF == TCDFType::CDF_Sefaresh)
            MsQ1.ParamByName(u"Origin").SetValue(origin());
        MsQ1.Open();
    });
    showLines();
}

void TFCDF::showLines()
{
    const bool row = MsQ1.Active() && !MsQ1.IsEmpty();
    const int id = row ? MsQ1.FieldByName(notes() ? u"Id_Ghabz" : u"Id").AsInteger() : 0;
    TryDatabase(kWho, {}, [&] {
        MSQD.Close();
        MSQD.ParamByName(u"Id").SetValue(id);
        MSQD.Open();
    });
    L_Sender->setText(text(MsQ1, u"SenderName"));
    L_Receiver->setText(text(MsQ1, u"ReceiverName"));
    L_GhabzNote->setText(text(MsQ1, u"Note"));
    L_Total->setText(row && !notes() ? CurrToGroupedStr(MsQ1.FieldByName(u"Tot_Price").AsCurrency()) : QString());
    L_TDesc->setText(text(MsQ1, u"TDesc"));
    L_Note->setText(text(MsQ1, u"Note"));
    L_Items->setText(text(MsQ1, u"Items"));
}

TSourceChoice TFCDF::Chosen() const
{
    TSourceChoice c;
    if (!MsQ1.Active() || MsQ1.IsEmpty())
        return c;
    c.Taraf_AccCode = text(MsQ1, u"Taraf_AccCode");
    if (notes()) {
        c.NuGhabz = MsQ1.FieldByName(u"NuGhabz").AsInteger();
        c.Sh_Date = text(MsQ1, u"Sh_Date");
        c.ReceiverName = text(MsQ1, u"ReceiverName");
        c.SenderName = text(MsQ1, u"SenderName");
        c.note = text(MsQ1, u"Note");
        c.Acc_Name = text(MsQ1, u"Acc_Name");
    } else {
        c.NuDraft = MsQ1.FieldByName(u"NuDraft").AsInteger();
        c.Taraf_name = text(MsQ1, u"Taraf_Name");
        c.Taraf = text(MsQ1, u"Taraf");
        c.V_Code = text(MsQ1, u"V_Code");
        c.PCode_MarketMan = text(MsQ1, u"PCode_MarketMan");
    }
    c.Chk_DelResource = Chk_DelResource->isChecked();
    return c;
}

void TFCDF::Choose()
{
    if (!MsQ1.Active() || MsQ1.IsEmpty()) {
        ShowMsg(kMsgCdfNothing);
        return;
    }
    accept();
}

void RegisterDraftScreens()
{
    RegisterPishFactorScreens();
    RegisterEditDraftScreens();
    RegisterListCDFScreens();
    RegisterSaleConditionScreens();
    RegisterServiceItemScreens();
    RegisterFactorSScreens();
    RegisterEditBillSScreens();
    RegisterServiceReportScreens();
    RegisterDelTempFactorScreens();
    SourceChooserPeer() = [](QWidget* owner, const TSourceChooserOpen& open) -> std::optional<TSourceChoice> {
        TFCDF d(owner, open);
        if (ui::ExecModal(d) != QDialog::Accepted)
            return std::nullopt;
        return d.Chosen();
    };
}
