/*
 * Shows what lies behind one goods line: models with colours, expiry batches, serials or item
 * properties, each on its own page of a stack. SKD_FormKind has to be set first, since
 * ShowKalaDetail and ShowKalaDetail_BYM choose source and page from it. Both end in showRows,
 * which reruns a stored procedure and brings up its page; for models, showModels also loads the
 * colours and filters them to the current model. The free functions at the end start from a grid
 * row, check that the goods has such details, load a dialog and show it modally.
 */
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

// How many property captions a business kind shows.
int shownCaptions(int businessKind)
{
    // Captions are shown from the first on, so a result of 2 means captions 1 and 2; a business
    // kind that is not listed shows none.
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

// The widget is made without a parent because addWidget hands it to the stack, which then owns it.
QWidget* page(QStackedWidget* stack, const char* name)
{
    auto* w = ui::Named(new QWidget, name);
    stack->addWidget(w);
    return w;
}

} // namespace

// FDM1 must exist before the dialog is made: the data sets take the address of its connection
// here, before the body runs.
TFSeletedKala_Detail::TFSeletedKala_Detail(QWidget* owner)
    : TQxDialog(owner ? owner : ui::DialogParent()), MsModel(&FDM1->MSConnection1), MsColor(&FDM1->MSConnection1),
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
    // Both grids share the model page, with spare height split 3 to 2, so about 300 and 200 pixels
    // out of 500.
    ml->addWidget(G_Model, 3);
    ml->addWidget(G_Color, 2);
    // Moving to another model row refilters the colours. Moves that come while MsColor is still
    // closed are harmless, as followModelRow then returns at once.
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
        // Replaces the name that the five boxes would otherwise share: i = 0 gives EdProp1, i = 4
        // gives EdProp5.
        EdProp[i]->setObjectName(QStringLiteral("EdProp%1").arg(i + 1));
        pf->addRow(LProp[i], EdProp[i]);
        // Captions stay hidden until ShowKalaPropertise knows how many the business kind shows.
        LProp[i]->hide();
    }
    // A stack begins on the first page added, here TbModel, so the starting page is set
    // explicitly; showRows switches it later.
    PageControl->setCurrentWidget(TbProperty);

    auto* buttons = new QHBoxLayout;
    BtnBack = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "BtnBack");
    // Keeps Enter from pressing this button, which a QDialog would otherwise treat as
    // auto-default.
    BtnBack->setAutoDefault(false);
    ui::SetButtonResult(*BtnBack, QDialog::Rejected);
    connect(BtnBack, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(BtnBack);
    root->addLayout(buttons);
    resize(680, 560);
}

void TFSeletedKala_Detail::followModelRow()
{
    if (!MsColor.Active())
        return;
    // Without a current model row the filter uses -1, so the colours of the model shown before do
    // not stay on screen.
    const qint64 row = MsModel.Active() && !MsModel.IsEmpty() ? MsModel.FieldByName(u"AutoID").AsLargeInt() : -1;
    // The colours are narrowed on the client, without a new query: on the model row with AutoID 42
    // the filter reads "C_ModelRowId = 42".
    MsColor.SetFilter(QStringLiteral("C_ModelRowId = %1").arg(row));
    MsColor.SetFiltered(true);
}

// Runs one named procedure into the given data set and brings its page forward. The title and page
// change after Open, so if Open throws, the dialog keeps the ones it had.
void TFSeletedKala_Detail::showRows(db::StoredProc& rows, QWidget* shownPage, const QString& function, const TRecord& args,
                                    const QString& title)
{
    // Closed first because the same data set may still hold the rows of an earlier call.
    rows.Close();
    rows.SetStoredProcName(function);
    BindParams(rows, args);
    rows.Open();
    LTitle->setText(title);
    PageControl->setCurrentWidget(shownPage);
}

namespace {

// The model, batch and serial procedures take these same four arguments, so one builder serves
// them all. Where the row id identifies the line, goods is left empty.
TRecord lineArgs(const QString& source, int headerId, qint64 rowId, const QString& goods)
{
    return {{QStringLiteral("Source"), source},
            {QStringLiteral("Header_Id"), headerId},
            {QStringLiteral("Row_Id"), rowId},
            {QStringLiteral("Goods"), goods}};
}

} // namespace

// Colours are opened before models, so a scroll event raised while the models open already finds
// them active.
void TFSeletedKala_Detail::showModels(const QString& source, int headerId, qint64 rowId, const QString& goods)
{
    MsColor.Close();
    // A filter left from an earlier line names a model row of that line and would hide the new
    // colours.
    MsColor.SetFiltered(false);
    MsColor.SetStoredProcName(QStringLiteral("LineDetail_Colours"));
    // No Row_Id is passed: the colours are not limited to the line here, and the filter on the
    // model row does the narrowing.
    BindParams(MsColor, {{QStringLiteral("Source"), source},
                         {QStringLiteral("Header_Id"), headerId},
                         {QStringLiteral("Goods"), goods}});
    MsColor.Open();
    showRows(MsModel, TbModel, QStringLiteral("LineDetail_Models"), lineArgs(source, headerId, rowId, goods), kModelsTitle);
    // Sets the filter for the first model row even if opening the models raised no scroll event,
    // and for an empty model list.
    followModelRow();
}

// The kind decides two things: which details are loaded and which source word the server gets.
// SKD_PerExp_Resid, for example, runs LineDetail_Batches with "Resid" into MsExp on TbExp. The
// draft kinds are served here too, with "Draft".
void TFSeletedKala_Detail::ShowKalaDetail(qint64 KalaRowId, int HeaderId)
{
    const QString batches = QStringLiteral("LineDetail_Batches"), serials = QStringLiteral("LineDetail_Serials");
    auto rows = [&](db::StoredProc& ds, QWidget* shown, const QString& function, const char* source, const QString& title) {
        showRows(ds, shown, function, lineArgs(QString::fromLatin1(source), HeaderId, KalaRowId, {}), title);
    };
    auto models = [&](const char* source) { showModels(QString::fromLatin1(source), HeaderId, KalaRowId, {}); };
    switch (SKD_FormKind) {
    case SKD_TmpModel: models("Tmp"); break;
    case SKD_TmpExp: rows(MsExp, TbExp, batches, "Tmp", kExpTitle); break;
    case SKD_TmpSerial: rows(MsSerial, TbSerial, serials, "Tmp", kSerialTitle); break;
    case SKD_PerExp_Havaleh: rows(MsExp, TbExp, batches, "Havaleh", kExpTitle); break;
    case SKD_PerModel_Havaleh: models("Havaleh"); break;
    case SKD_PerSerial_Havaleh: rows(MsSerial, TbSerial, serials, "Havaleh", kSerialTitle); break;
    case SKD_PerExp_Resid: rows(MsExp, TbExp, batches, "Resid", kExpTitle); break;
    case SKD_PerModel_Resid: models("Resid"); break;
    case SKD_PerSerial_Resid: rows(MsSerial, TbSerial, serials, "Resid", kSerialTitle); break;
    case SKD_DraftModel: models("Draft"); break;
    case SKD_DraftExp: rows(MsExp, TbExp, batches, "Draft", kExpTitle); break;
    case SKD_DraftSerial: rows(MsSerial, TbSerial, serials, "Draft", kSerialTitle); break;
    // The opening-stock kinds end here and load nothing; they belong to ShowKalaDetail_BYM.
    default: break;
    }
}

// Serves the opening-stock kinds. The source is fixed to "Opening" and the header id is 0, so the
// goods code goes along with the row id; any other kind leaves the dialog as it was.
void TFSeletedKala_Detail::ShowKalaDetail_BYM(const QString& KalaCode, qint64 KalaRowId)
{
    const TRecord args = lineArgs(QStringLiteral("Opening"), 0, KalaRowId, KalaCode);
    switch (SKD_FormKind) {
    case SKD_By_Model_Resid: showModels(QStringLiteral("Opening"), 0, KalaRowId, KalaCode); break;
    case SKD_By_Exp_Resid: showRows(MsExp, TbExp, QStringLiteral("LineDetail_Batches"), args, kExpTitle); break;
    case SKD_By_Serial_Resid: showRows(MsSerial, TbSerial, QStringLiteral("LineDetail_Serials"), args, kSerialTitle); break;
    default: break;
    }
}

void TFSeletedKala_Detail::ShowKalaPropertise(const QString& KalaCode)
{
    LTitle->setText(kPropertyTitle);
    PageControl->setCurrentWidget(TbProperty);
    // Pointers to the installation's captions let the loop below treat five separate fields as an
    // array.
    const QString* captions[5] = {&Installation().KalaPropCaption1, &Installation().KalaPropCaption2, &Installation().KalaPropCaption3, &Installation().KalaPropCaption4,
                                  &Installation().KalaPropCaption5};
    const int shown = shownCaptions(Installation().BusinessKind);
    for (int i = 0; i < 5; ++i) {
        LProp[i]->setText(*captions[i]);
        // For business kind 3 the limit is 2, so the captions at i = 0 and 1 appear and the other
        // three are hidden.
        LProp[i]->setVisible(i < shown);
        // Emptied before the query, so a failed or empty result cannot leave the values of the
        // previous item.
        EdProp[i]->clear();
    }
    showRows(MsProperty, TbProperty, QStringLiteral("Kala_PropertyNames"), {{QStringLiteral("Goods"), KalaCode}},
             kPropertyTitle);
    // An item without a property row keeps its boxes blank. Otherwise PName1 to PName5 are all
    // filled in, however many captions are shown.
    if (!MsProperty.IsEmpty())
        for (int i = 0; i < 5; ++i)
            EdProp[i]->setText(MsProperty.FieldByName(QStringLiteral("PName%1").arg(i + 1)).AsString());
}

namespace {

// Common path of both public functions. An empty kind means the goods' properties, which need no
// check beforehand; with a kind, the goods must first prove to have such details.
void showLineDetail(QWidget* owner, const QString& who, std::optional<TFSeletedKala_Detail::TSKD_FormKind> kind,
                    const db::DataSet& line, int headerId, QStringView rowField)
{
    using D = TFSeletedKala_Detail;
    const QString k = line.FieldByName(u"K_Code").AsString();
    const bool rows = kind.has_value();
    if (rows) {
        // Starts as false, so a check that fails in the database ends the call just as a negative
        // answer does.
        bool has = false;
        // Serials are the remaining case below, so a new model or batch kind has to be added to
        // these lists or it is checked as serials.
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
    // Made only after the check, so goods without such details cost no dialog.
    TFSeletedKala_Detail f(owner);
    // Must come before ShowKalaDetail, which switches on it; without a kind the default stays and
    // is not used.
    if (kind)
        f.SKD_FormKind = *kind;
    f.EdKalaName->setText(line.FieldByName(u"K_Name1").AsString());
    f.EdAnbarName->setText(line.FieldByName(u"A_Name").AsString());
    f.EdQty->setText(Quantity::FromValue(line.FieldByName(u"K_Qty1").Value()).ToPlainString());
    // The data is loaded before the dialog is shown, so a database failure returns without opening
    // an empty window.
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

// The kind is not optional here, so this entry cannot lead to the properties view.
void ShowStoredLineDetail(QWidget* owner, const QString& who, TFSeletedKala_Detail::TSKD_FormKind kind,
                          const db::DataSet& line, int ghabzId, QStringView rowField)
{
    showLineDetail(owner, who, kind, line, ghabzId, rowField);
}
