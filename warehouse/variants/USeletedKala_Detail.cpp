#include "warehouse/variants/USeletedKala_Detail.h"

#include "core/UBaseForm.h"
#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UOperation.h"
#include "core/UGlobals.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "warehouse/variants/UVariantParts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kModelsTitle = QStringLiteral("نمايش طرح و رنگ مربوط به کالا");
const QString kExpTitle = QStringLiteral("نمايش تاريخ انقصاي مربوط به کالا");
const QString kSerialTitle = QStringLiteral("نمايش سريال مربوط به کالا");
const QString kPropertyTitle = QStringLiteral("نمايش جزئيات کالا");

// The rows of each source with the names the grids read.
const QString kTmpModels = QStringLiteral(
    "SELECT t.AutoId AS AutoID, t.TmpDetail_RowId AS KalaRowId, t.A_Code, t.K_Code, t.M_Code, t.Qty, m.M_Name, m.M_Desc "
    "FROM dbo.Tmp_Model t LEFT JOIN dbo.Model m ON m.M_Code::text = t.M_Code "
    "WHERE t.TmpHeader_id = :H AND t.TmpDetail_RowId = :R ORDER BY t.AutoId");
const QString kTmpColours = QStringLiteral(
    "SELECT t.RowId AS C_ColorRowId, t.Model_RowId AS C_ModelRowId, t.A_Code, t.K_Code, t.M_Code, t.C_Code, t.Qty, "
    "c.C_Name, c.C_Desc FROM dbo.Tmp_Color t LEFT JOIN dbo.Color c ON c.C_Code::text = t.C_Code "
    "WHERE t.TmpHeader_Id = :H ORDER BY t.Model_RowId, t.RowId");
const QString kTmpExp = QStringLiteral(
    "SELECT AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, to_char(Manu_Date, 'YYYY/MM/DD') AS Manu_Date, "
    "to_char(Exp_Date, 'YYYY/MM/DD') AS Exp_Date, Exp_ShDate, Qty, Exp_Note FROM dbo.Tmp_Exp "
    "WHERE TmpHeader_id = :H AND TmpDetail_RowId = :R ORDER BY Exp_ShDate");
const QString kTmpSerial = QStringLiteral("SELECT TmpHeader_id, TmpDetail_RowId, EWar, BWar, SerialNu, A_Code FROM dbo.Tmp_Serial "
                                          "WHERE TmpHeader_id = :H AND TmpDetail_RowId = :R ORDER BY BWar");

// A stored draft's rows, from the sub-rows its line keeps (D_Draft.SubRows); a model's
// number is its line's and its place there, so that its colours find it.
const QString kDraftModels = QStringLiteral(
    "SELECT d.RowID * 1000 + m.n AS AutoID, d.RowID AS KalaRowId, d.A_Code, d.K_Code, m.x->>'M_Code' AS M_Code, "
    "(m.x->>'Qty')::numeric AS Qty, md.M_Name, md.M_Desc "
    "FROM dbo.D_Draft d CROSS JOIN LATERAL jsonb_array_elements(coalesce(d.SubRows->'models', '[]')) WITH ORDINALITY m(x, n) "
    "LEFT JOIN dbo.Model md ON md.M_Code::text = m.x->>'M_Code' "
    "WHERE d.Id = :H AND d.RowID = :R ORDER BY m.n");
const QString kDraftColours = QStringLiteral(
    "SELECT c.n AS C_ColorRowId, d.RowID * 1000 + m.n AS C_ModelRowId, d.A_Code, d.K_Code, m.x->>'M_Code' AS M_Code, "
    "c.y->>'C_Code' AS C_Code, (c.y->>'Qty')::numeric AS Qty, cl.C_Name, cl.C_Desc "
    "FROM dbo.D_Draft d CROSS JOIN LATERAL jsonb_array_elements(coalesce(d.SubRows->'models', '[]')) WITH ORDINALITY m(x, n) "
    "CROSS JOIN LATERAL jsonb_array_elements(coalesce(m.x->'colors', '[]')) WITH ORDINALITY c(y, n) "
    "LEFT JOIN dbo.Color cl ON cl.C_Code::text = c.y->>'C_Code' "
    "WHERE d.Id = :H ORDER BY 2, 1");
const QString kDraftExp = QStringLiteral(
    "SELECT e.x->>'BatchNo' AS BatchNo, to_char((e.x->>'Manu_Date')::timestamp, 'YYYY/MM/DD') AS Manu_Date, "
    "e.x->>'Manu_Shdate' AS Manu_ShDate, to_char((e.x->>'Exp_Date')::timestamp, 'YYYY/MM/DD') AS Exp_Date, "
    "e.x->>'Exp_ShDate' AS Exp_ShDate, (e.x->>'Qty')::numeric AS Qty, e.x->>'Exp_Note' AS Exp_Note "
    "FROM dbo.D_Draft d CROSS JOIN LATERAL jsonb_array_elements(coalesce(d.SubRows->'batches', '[]')) WITH ORDINALITY e(x, n) "
    "WHERE d.Id = :H AND d.RowID = :R ORDER BY e.n");
const QString kDraftSerial = QStringLiteral(
    "SELECT s.x->>'SerialNu' AS SerialNu, s.x->>'BWar' AS BWar, s.x->>'EWar' AS EWar, d.K_Code, d.A_Code "
    "FROM dbo.D_Draft d CROSS JOIN LATERAL jsonb_array_elements(coalesce(d.SubRows->'serials', '[]')) WITH ORDINALITY s(x, n) "
    "WHERE d.Id = :H AND d.RowID = :R ORDER BY s.n");

// An issued document's rows (side "Havaleh" or "Resid"): models, colours, batches, serials.
QString issuedModels(const QString& side)
{
    return QStringLiteral("SELECT x.RowID AS AutoID, x.%1_RowID AS KalaRowId, x.ID_%1, x.A_Code, x.K_Code, x.M_Code, x.Qty, "
                          "m.M_Name, m.M_Desc FROM dbo.M_%1 x LEFT JOIN dbo.Model m ON m.M_Code = x.M_Code "
                          "WHERE x.ID_%1 = :H AND x.%1_RowID = :R ORDER BY x.RowID")
        .arg(side);
}

QString issuedColours(const QString& side)
{
    return QStringLiteral("SELECT x.RowID AS C_ColorRowId, x.M%1_RowID AS C_ModelRowId, x.ID_%1, x.A_Code, x.K_Code, x.M_Code, "
                          "x.C_Code, x.Qty, c.C_Name, c.C_Desc FROM dbo.C_%1 x LEFT JOIN dbo.Color c ON c.C_Code = x.C_Code "
                          "WHERE x.ID_%1 = :H ORDER BY x.M%1_RowID, x.RowID")
        .arg(side);
}

QString issuedExp(const QString& side)
{
    return QStringLiteral("SELECT x.ID_%1, x.%1_RowID, x.BatchNo, to_char(x.Manu_Date, 'YYYY/MM/DD') AS Manu_Date, x.Manu_ShDate, "
                          "to_char(x.Exp_Date, 'YYYY/MM/DD') AS Exp_Date, x.Exp_ShDate, x.Qty, x.Exp_Note FROM dbo.Exp_%1 x "
                          "WHERE x.ID_%1 = :H AND x.%1_RowID = :R")
        .arg(side);
}

QString issuedSerial(const QString& side)
{
    return QStringLiteral("SELECT x.ID_%1, x.%1_RowID, x.EWar, x.BWar, x.SerialNu, x.K_Code, x.A_Code FROM dbo.S_%1 x "
                          "WHERE x.ID_%1 = :H AND x.%1_RowID = :R")
        .arg(side);
}

// The opening-stock receipt (number -1) of a goods item.
const QString kOpening = QStringLiteral(" JOIN dbo.H_Ghabz h ON h.Id_Ghabz = x.ID_Resid AND h.NuGhabz = -1");
const QString kOpeningModels = QStringLiteral(
    "SELECT x.RowID AS AutoID, x.Resid_RowID AS KalaRowId, x.ID_Resid, x.A_Code, x.K_Code, x.M_Code, x.Qty, m.M_Name, m.M_Desc "
    "FROM dbo.M_Resid x") + kOpening + QStringLiteral(
    " LEFT JOIN dbo.Model m ON m.M_Code = x.M_Code WHERE x.K_Code = :K AND x.Resid_RowID = :R ORDER BY x.RowID");
const QString kOpeningColours = QStringLiteral(
    "SELECT x.RowID AS C_ColorRowId, x.MResid_RowID AS C_ModelRowId, x.ID_Resid, x.A_Code, x.K_Code, x.M_Code, x.C_Code, x.Qty, "
    "c.C_Name, c.C_Desc FROM dbo.C_Resid x") + kOpening + QStringLiteral(
    " LEFT JOIN dbo.Color c ON c.C_Code = x.C_Code WHERE x.K_Code = :K ORDER BY x.MResid_RowID, x.RowID");
const QString kOpeningExp = QStringLiteral(
    "SELECT x.ID_Resid, x.Resid_RowID, x.BatchNo, to_char(x.Manu_Date, 'YYYY/MM/DD') AS Manu_Date, x.Manu_ShDate, "
    "to_char(x.Exp_Date, 'YYYY/MM/DD') AS Exp_Date, x.Exp_ShDate, x.Qty, x.Exp_Note FROM dbo.Exp_Resid x") + kOpening
    + QStringLiteral(" WHERE x.K_Code = :K AND x.Resid_RowID = :R");
const QString kOpeningSerial = QStringLiteral("SELECT x.EWar, x.BWar, x.SerialNu FROM dbo.S_Resid x") + kOpening
    + QStringLiteral(" WHERE x.K_Code = :K AND x.Resid_RowID = :R");

const QString kProperties = QStringLiteral(
    "SELECT p1.KPr_Name AS PName1, p2.KPr_Name AS PName2, p3.KPr_Name AS PName3, p4.KPr_Name AS PName4, "
    "p5.KPr_Name AS PName5 FROM dbo.KalaId k "
    "LEFT JOIN dbo.Kala_Prop1 p1 ON p1.KPr1_ID = k.K_PropID1 LEFT JOIN dbo.Kala_Prop2 p2 ON p2.KPr2_ID = k.K_PropID2 "
    "LEFT JOIN dbo.Kala_Prop3 p3 ON p3.KPr3_ID = k.K_PropID3 LEFT JOIN dbo.Kala_Prop4 p4 ON p4.KPr4_ID = k.K_PropID4 "
    "LEFT JOIN dbo.Kala_Prop5 p5 ON p5.KPr5_ID = k.K_PropID5 WHERE k.K_Code = :K");

// How many property captions a business kind shows.
int shownCaptions(int businessKind)
{
    switch (businessKind) {
    case 2:
    case 6:
    case 7:
    case 12: return 5;
    case 3: return 2;
    case 4:
    case 5: return 1;
    default: return 0;
    }
}

QWidget* page(QStackedWidget* stack, const char* name)
{
    auto* w = ui::Named(new QWidget, name);
    stack->addWidget(w);
    return w;
}

} // namespace

TFSeletedKala_Detail::TFSeletedKala_Detail(QWidget* owner)
    : QDialog(owner ? owner : ui::DialogParent()), MsModel(&FDM1->MSConnection1), MsColor(&FDM1->MSConnection1),
      MsExp(&FDM1->MSConnection1), MsSerial(&FDM1->MSConnection1), MsProperty(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("FSeletedKala_Detail"));
    setWindowTitle(QStringLiteral("جزييات کالا"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    LTitle = ui::Named(new QLabel(kModelsTitle, this), "LTitle");
    LTitle->setAlignment(Qt::AlignCenter);
    QFont f = LTitle->font();
    f.setBold(true);
    LTitle->setFont(f);
    LTitle->setFrameShape(QFrame::StyledPanel);
    root->addWidget(LTitle);
    auto* info = new QFormLayout;
    EdKalaName = variants::NewShownBox(this, "EdKalaName");
    EdAnbarName = variants::NewShownBox(this, "EdAnbarName");
    EdQty = variants::NewShownBox(this, "EdQty");
    EdQty->setLayoutDirection(Qt::LeftToRight);
    info->addRow(QStringLiteral("نـــــــام کالا :"), EdKalaName);
    info->addRow(QStringLiteral("نام انــــــــبار :"), EdAnbarName);
    info->addRow(QStringLiteral("تعداد :"), EdQty);
    root->addLayout(info);

    PageControl = ui::Named(new QStackedWidget(this), "PageControl");
    root->addWidget(PageControl, 1);
    for (db::Query* q : {&MsModel, &MsColor, &MsExp, &MsSerial, &MsProperty})
        q->SetSQL(QStringLiteral("SELECT 1"));
    MsModel.setObjectName(QStringLiteral("MsModel"));
    MsColor.setObjectName(QStringLiteral("MsColor"));
    MsExp.setObjectName(QStringLiteral("MsExp"));
    MsSerial.setObjectName(QStringLiteral("MsSerial"));
    MsProperty.setObjectName(QStringLiteral("MsProperty"));

    TbModel = page(PageControl, "TbModel");
    auto* ml = new QVBoxLayout(TbModel);
    G_Model = grid::NewBoundGrid(TbModel, "G_Model", &MsModel,
                                 {{QStringLiteral("M_Desc"), QStringLiteral("شرح طرح"), 140, true, true},
                                  {QStringLiteral("Qty"), QStringLiteral("تعداد"), 70, true, true},
                                  {QStringLiteral("M_Name"), QStringLiteral("نام طرح"), 120, true, true},
                                  {QStringLiteral("M_Code"), QStringLiteral("کد طرح"), 60, true, true}});
    G_Color = grid::NewBoundGrid(TbModel, "G_Color", &MsColor,
                                 {{QStringLiteral("C_Desc"), QStringLiteral("شرح رنگ"), 140, true, true},
                                  {QStringLiteral("Qty"), QStringLiteral("تعداد"), 70, true, true},
                                  {QStringLiteral("C_Name"), QStringLiteral("نام رنگ"), 120, true, true},
                                  {QStringLiteral("C_Code"), QStringLiteral("کد رنگ"), 60, true, true}});
    ml->addWidget(G_Model, 3);
    ml->addWidget(G_Color, 2);
    MsModel.AfterScroll = [this](db::DataSet&) { followModelRow(); };

    TbExp = page(PageControl, "TbExp");
    auto* el = new QVBoxLayout(TbExp);
    G_Exp = grid::NewBoundGrid(TbExp, "G_Exp", &MsExp,
                               {{QStringLiteral("Exp_Note"), QStringLiteral("شرح"), 140, true, true},
                                {QStringLiteral("Qty"), QStringLiteral("تعداد"), 70, true, true},
                                {QStringLiteral("Exp_Date"), QStringLiteral("تاريخ انقضاء"), 90, true, true},
                                {QStringLiteral("BatchNo"), QStringLiteral("شماره توليد"), 110, true, true},
                                {QStringLiteral("Manu_Date"), QStringLiteral("تاريخ توليد"), 90, true, true},
                                {QStringLiteral("Exp_ShDate"), QStringLiteral("تاريخ شمسي"), 90, true, true}});
    el->addWidget(G_Exp);

    TbSerial = page(PageControl, "TbSerial");
    auto* sl = new QVBoxLayout(TbSerial);
    G_Serial = grid::NewBoundGrid(TbSerial, "G_Serial", &MsSerial,
                                  {{QStringLiteral("EWar"), QStringLiteral("تاريخ پايان گارانتي"), 110, true, true},
                                   {QStringLiteral("BWar"), QStringLiteral("تاريخ شروع گارانتي"), 110, true, true},
                                   {QStringLiteral("SerialNu"), QStringLiteral("شماره سريال"), 160, true, true}});
    sl->addWidget(G_Serial);

    TbProperty = page(PageControl, "TbProperty");
    auto* pf = new QFormLayout(TbProperty);
    for (int i = 0; i < 5; ++i) {
        LProp[i] = new QLabel(TbProperty);
        LProp[i]->setObjectName(QStringLiteral("LProp%1").arg(i + 1));
        EdProp[i] = variants::NewShownBox(TbProperty, "EdProp");
        EdProp[i]->setObjectName(QStringLiteral("EdProp%1").arg(i + 1));
        pf->addRow(LProp[i], EdProp[i]);
        LProp[i]->hide();
    }
    PageControl->setCurrentWidget(TbProperty);

    auto* buttons = new QHBoxLayout;
    BtnBack = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "BtnBack");
    BtnBack->setAutoDefault(false);
    ui::SetButtonResult(*BtnBack, QDialog::Rejected);
    connect(BtnBack, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(BtnBack);
    root->addLayout(buttons);
    resize(680, 560);
}

void TFSeletedKala_Detail::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!styled_) {
        styled_ = true;
        ApplyDefaultGridStyle(this);
    }
}

void TFSeletedKala_Detail::followModelRow()
{
    if (!MsColor.Active())
        return;
    const qint64 row = MsModel.Active() && !MsModel.IsEmpty() ? MsModel.FieldByName(u"AutoID").AsLargeInt() : -1;
    MsColor.SetFilter(QStringLiteral("C_ModelRowId = %1").arg(row));
    MsColor.SetFiltered(true);
}

void TFSeletedKala_Detail::showRows(db::Query& q, QWidget* shownPage, const QString& sql, const QVariantMap& params,
                                    const QString& title)
{
    q.Close();
    q.SetSQL(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
    LTitle->setText(title);
    PageControl->setCurrentWidget(shownPage);
}

void TFSeletedKala_Detail::showModels(const QString& models, const QString& colours, const QVariantMap& params)
{
    MsColor.Close();
    MsColor.SetFiltered(false);
    MsColor.SetSQL(colours);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        if (db::Param* p = MsColor.Params().Find(it.key()))
            p->SetValue(it.value());
    MsColor.Open();
    showRows(MsModel, TbModel, models, params, kModelsTitle);
    followModelRow();
}

void TFSeletedKala_Detail::ShowKalaDetail(qint64 KalaRowId, int HeaderId)
{
    const QVariantMap p{{QStringLiteral("H"), HeaderId}, {QStringLiteral("R"), KalaRowId}};
    const QVariantMap h{{QStringLiteral("H"), HeaderId}};
    const QString havaleh = QStringLiteral("Havaleh"), resid = QStringLiteral("Resid");
    switch (SKD_FormKind) {
    case SKD_TmpModel: showModels(kTmpModels, kTmpColours, p); break;
    case SKD_TmpExp: showRows(MsExp, TbExp, kTmpExp, p, kExpTitle); break;
    case SKD_TmpSerial: showRows(MsSerial, TbSerial, kTmpSerial, p, kSerialTitle); break;
    case SKD_PerExp_Havaleh: showRows(MsExp, TbExp, issuedExp(havaleh), p, kExpTitle); break;
    case SKD_PerModel_Havaleh: showModels(issuedModels(havaleh), issuedColours(havaleh), p); break;
    case SKD_PerSerial_Havaleh: showRows(MsSerial, TbSerial, issuedSerial(havaleh), p, kSerialTitle); break;
    case SKD_PerExp_Resid: showRows(MsExp, TbExp, issuedExp(resid), p, kExpTitle); break;
    case SKD_PerModel_Resid: showModels(issuedModels(resid), issuedColours(resid), p); break;
    case SKD_PerSerial_Resid: showRows(MsSerial, TbSerial, issuedSerial(resid), p, kSerialTitle); break;
    case SKD_DraftModel: showModels(kDraftModels, kDraftColours, p); break;
    case SKD_DraftExp: showRows(MsExp, TbExp, kDraftExp, p, kExpTitle); break;
    case SKD_DraftSerial: showRows(MsSerial, TbSerial, kDraftSerial, p, kSerialTitle); break;
    default: break;
    }
}

void TFSeletedKala_Detail::ShowKalaDetail_BYM(const QString& KalaCode, qint64 KalaRowId)
{
    const QVariantMap p{{QStringLiteral("K"), KalaCode}, {QStringLiteral("R"), KalaRowId}};
    switch (SKD_FormKind) {
    case SKD_By_Model_Resid: showModels(kOpeningModels, kOpeningColours, p); break;
    case SKD_By_Exp_Resid: showRows(MsExp, TbExp, kOpeningExp, p, kExpTitle); break;
    case SKD_By_Serial_Resid: showRows(MsSerial, TbSerial, kOpeningSerial, p, kSerialTitle); break;
    default: break;
    }
}

void TFSeletedKala_Detail::ShowKalaPropertise(const QString& KalaCode)
{
    LTitle->setText(kPropertyTitle);
    PageControl->setCurrentWidget(TbProperty);
    const QString* captions[5] = {&Installation().KalaPropCaption1, &Installation().KalaPropCaption2, &Installation().KalaPropCaption3, &Installation().KalaPropCaption4,
                                  &Installation().KalaPropCaption5};
    const int shown = shownCaptions(Installation().BusinessKind);
    for (int i = 0; i < 5; ++i) {
        LProp[i]->setText(*captions[i]);
        LProp[i]->setVisible(i < shown);
        EdProp[i]->clear();
    }
    showRows(MsProperty, TbProperty, kProperties, {{QStringLiteral("K"), KalaCode}}, kPropertyTitle);
    if (!MsProperty.IsEmpty())
        for (int i = 0; i < 5; ++i)
            EdProp[i]->setText(MsProperty.FieldByName(QStringLiteral("PName%1").arg(i + 1)).AsString());
}

namespace {

void showLineDetail(QWidget* owner, const QString& who, std::optional<TFSeletedKala_Detail::TSKD_FormKind> kind,
                    const db::DataSet& line, int headerId, QStringView rowField)
{
    using D = TFSeletedKala_Detail;
    const QString k = line.FieldByName(u"K_Code").AsString();
    const bool rows = kind.has_value();
    if (rows) {
        bool has = false;
        const bool models = *kind == D::SKD_TmpModel || *kind == D::SKD_PerModel_Havaleh || *kind == D::SKD_PerModel_Resid
                            || *kind == D::SKD_DraftModel;
        const bool batches = *kind == D::SKD_TmpExp || *kind == D::SKD_PerExp_Havaleh || *kind == D::SKD_PerExp_Resid
                             || *kind == D::SKD_DraftExp;
        TryDatabase(who, {}, [&] {
            has = models ? CheckKalaHasModels(k, 1) : batches ? CheckKalaHasExpiry(k, 1) : CheckKalaHasSerials(k, 1);
        });
        if (!has)
            return;
    }
    TFSeletedKala_Detail f(owner);
    if (kind)
        f.SKD_FormKind = *kind;
    f.EdKalaName->setText(line.FieldByName(u"K_Name1").AsString());
    f.EdAnbarName->setText(line.FieldByName(u"A_Name").AsString());
    f.EdQty->setText(Quantity::FromValue(line.FieldByName(u"K_Qty1").Value()).ToPlainString());
    if (!TryDatabase(who, {}, [&] {
            if (rows)
                f.ShowKalaDetail(qint64(line.FieldByName(rowField).AsFloat()), headerId);
            else
                f.ShowKalaPropertise(k);
        }))
        return;
    ui::CentreOnMainWindow(f);
    ui::ExecModal(f);
}

} // namespace

void ShowTmpLineDetail(QWidget* owner, const QString& who, std::optional<TFSeletedKala_Detail::TSKD_FormKind> kind,
                       const db::DataSet& line, int tmpId)
{
    showLineDetail(owner, who, kind, line, tmpId, u"RowID");
}

void ShowStoredLineDetail(QWidget* owner, const QString& who, TFSeletedKala_Detail::TSKD_FormKind kind,
                          const db::DataSet& line, int ghabzId, QStringView rowField)
{
    showLineDetail(owner, who, kind, line, ghabzId, rowField);
}
