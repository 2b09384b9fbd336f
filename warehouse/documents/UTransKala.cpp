/*
 * Runs the window that moves goods between two warehouses: the user picks source and destination,
 * collects lines in a temporary document, and issues that document as a dispatch note and a
 * receipt. The head boxes, the goods-line entry, the line grid and the issue call meet in
 * TmpHavalehID, the id under which the lines are stored and issued. Choosing both warehouses opens
 * the goods list shared through FDM1; adding goods locks both warehouse lists, because the lines
 * depend on that pair. IssueTransfer packs checks, result texts and follow-up steps into one
 * TDocumentIssue, and a successful issue leads back to StartNewTransfer, which resets the window
 * for the next document.
 */
#include "warehouse/documents/UTransKala.h"

#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDocumentIssue.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/URecord.h"
#include "core/UTemporaryHold.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "goods/search/USearchKala.h"
#include "platform/db/Connection.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "shell/UDefined_Value.h"
#include "warehouse/UTmpLine.h"
#include "documents/UDocumentPieces.h"
#include "warehouse/documents/UGhabzAnbar.h"
#include "documents/UGoodsLineEntry.h"
#include "warehouse/documents/ULessMojodi.h"
#include "warehouse/documents/USelectKalaToGhabz.h"
#include "warehouse/variants/USeletedKala_Detail.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kWho = QStringLiteral("FTransKala");
const QString kCaption = QStringLiteral("انتقال کالا از يک انبار به انبار ديگر");
const QString kMsgCloseAsk = QStringLiteral("عمل انتقال کالا ذخيره و صادر نشده است.آيا مايل به خروج هستيد؟");
// Shared by the check made before the call and by result -7 of the procedure, so the user reads
// the same sentence whichever of the two refuses.
const QString kMsgSameNumbers = QStringLiteral("شماره رسيد و حواله نبايد يکسان باشد");

// The warehouses the user sees, below "900", without the other side's choice.
const char* const kWarehouses =
    "SELECT a.A_Code, a.A_Name, a.CtrlMojodi, CASE WHEN a.CtrlMojodi THEN 'کنترل' ELSE '' END AS Ctrl FROM dbo.AnbarID a "
    "WHERE a.A_Code < '900' AND dbo.SessionSees('Vi_Anbar', :ViAnbar, a.A_Code) AND a.A_Code <> :Except ORDER BY a.A_Code";

// The lines of the temporary document with what the grid shows.
const char* const kLines =
    "SELECT d.RowID, d.K_Code, d.A_Code, d.K_Qty1, d.K_Qty2, d.K_Num, d.K_Height, d.K_Width, k.K_Thickness, "
    "       u.Name AS U_Name, "
    "       CASE WHEN dbo.WhichKalaName() = 'FN' THEN dbo.KalaFullName(d.K_Code) ELSE k.K_Name1 END AS K_Name1, "
    "       CASE dbo.WhichKalaCode() WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani "
    "            WHEN 'BC' THEN k.Barcode ELSE k.K_Code END AS K_UserCode, "
    "       'طرح | انقضا | سريال'::text AS KalaDetail, "
    "       k.Model_Flag, k.Exp_Flag, k.Serial_flag, k.Point_Flag, k.K_HasDimension, coalesce(k.K_NuInBox, 0) AS K_NuInBox "
    "FROM dbo.TmpDFactor d JOIN dbo.KalaId k ON k.K_Code = d.K_Code LEFT JOIN dbo.Unit1 u ON u.U_Code1 = k.U_Code1 "
    "JOIN dbo.AnbarID a ON a.A_Code = d.A_Code WHERE d.Id = :TmpId ORDER BY d.RowID";

} // namespace

// The names in args are the keys that IssueTransfer sets on its TRecord. Rename one on both sides
// together. The record also carries Tarikh and Note, which are absent here because they belong to
// the header write in d.prepare.
const TOperation kIssueTransfer{
    .procedure = QStringLiteral("Sodore_TransKala;1"),
    .args = {"Sg_Nu_Havaleh", "Sg_Nu_Resid", "A_Code_Source", "A_Code_Dest", "TmpId", OrNull("SenderName"),
             OrNull("ReceiverName")},
};

// The order matters here: buildScreen creates the widgets that the entry, the key tables and
// StartNewTransfer use, and KeepTemporaryDocument gets the address of TmpHavalehID rather than its
// value, so it follows the id each time a new document replaces the old one.
TFTransKala::TFTransKala(QWidget* parent) : TDocumentWindow(parent, kWho)
{
    setObjectName(QStringLiteral("FTransKala"));
    setWindowTitle(kCaption);
    for (db::Query* q : {&MsAnbarS, &MsAnbarD})
        q->SetConnection(&FDM1->MSConnection1);
    // Both lists run the same SQL. What tells them apart is the bound Except value, the code
    // chosen on the opposite side, which keeps a warehouse from being picked as source and
    // destination at once.
    MsAnbarS.SetSQL(QString::fromUtf8(kWarehouses));
    MsAnbarD.SetSQL(QString::fromUtf8(kWarehouses));
    MsLines.SetSQL(QString::fromUtf8(kLines));
    buildScreen();

    // The goods-line entry over the transfer's goods list; the lines stand in the source
    // warehouse, and the entry works only once both warehouses are chosen.
    Entry = new TGoodsLineEntry(this, cxTextEdit1, &FDM1->MsqTransKala);
    Entry->searchKind = F_kind::FK_TransKala;
    Entry->grid = TvKala;
    Entry->tempId = [this] { return TmpHavalehID; };
    // Gives a blank code while either side is missing, even when the source is already chosen. The
    // goods list needs both codes, so a source alone is not enough to work with.
    Entry->warehouse = [this] { return WarehousesChosen() ? cxLookupAnbarS->KeyValue().toString() : QString(); };
    Entry->askWarehouse = [this] {
        // Leads the user to the side that still lacks a choice: with nothing chosen the source
        // list drops down, with the source chosen the destination list does. A list locked by
        // existing lines is left alone.
        ui::LookupBox* l = cxLookupAnbarS->HasChoice() ? cxLookupAnbarD : cxLookupAnbarS;
        if (l->isEnabled()) {
            l->setFocus();
            l->DropDown();
        }
    };
    Entry->reopenList = [this] { OpenTransferGoods(); };
    // Enter looks the text up in the goods list as the barcode, the user code, the code the
    // list shows and then as a secondary code; a hit locks both warehouse lists
    // before the line dialog opens.
    Entry->lookUp = [this](const QString& text, QString& code) {
        // Needs the goods list that OpenTransferGoods has opened. The fields are tried in order
        // and the first hit wins, so a text that is one item's barcode and another's user code
        // finds the barcode's item. FindField guards against a list that lacks the column.
        db::Query& g = FDM1->MsqTransKala;
        code.clear();
        for (const char16_t* field : {u"Barcode", u"K_CodeUser", u"K_UserCode"})
            if (g.FindField(QString::fromUtf16(field)) && g.Locate(field, text)) {
                code = g.FieldByName(u"K_Code").AsString().trimmed();
                break;
            }
        // Secondary codes live in a separate query, reopened at the end of OpenTransferGoods. If
        // opening the goods failed, that step was not reached, hence the question whether it is
        // active before searching it.
        if (code.isEmpty() && FDM1->MSKalaOKode.Active() && FDM1->MSKalaOKode.Locate(u"K_OCode", text))
            code = FDM1->MSKalaOKode.FieldByName(u"K_Code").AsString().trimmed();
        if (code.isEmpty())
            return false;
        // The lock comes before the line dialog so that the pair cannot change while a line is
        // being composed. If the dialog is cancelled and the document has no lines, lineDialog
        // opens both lists again.
        cxLookupAnbarS->setEnabled(false);
        cxLookupAnbarD->setEnabled(false);
        return true;
    };
    Entry->searchAllowed = [this] { return SecSearch->isEnabled(); };
    Entry->lineDialog = [this](TLineDraft& d) { return lineDialog(d); };
    Entry->linesChanged = [this](double row) {
        // The lines are read again before LineCount is asked, so the lock follows what is stored
        // in the document now. The row arrives as a double and is turned into the integer id that
        // refreshLines locates.
        refreshLines(qint64(row));
        if (LineCount() > 0) {
            cxLookupAnbarS->setEnabled(false);
            cxLookupAnbarD->setEnabled(false);
        }
    };
    // Installed after the entry's, so it sees the keys first: "#" is ignored (no quick add
    // on a transfer), and letters and Enter do nothing until both warehouses are chosen.
    cxTextEdit1->installEventFilter(this);

    TvKala->SetColumnVisible(QStringLiteral("K_Qty2"), CompanyOptions().P_WithR2);
    ShowDimensionColumns(TvKala);
    setKeys();
    KeepTemporaryDocument({.id = &TmpHavalehID, .question = kMsgCloseAsk});
    StartNewTransfer();
}

TFTransKala::~TFTransKala() = default;

// Creates the widgets, lays them out and connects them. It does not load any data; the lookup
// boxes get their rows when StartNewTransfer opens the two warehouse queries.
void TFTransKala::buildScreen()
{
    QGridLayout* head = StartLayout();
    const auto label = [this](const QString& t) { return Caption(t); };
    // The box shows the first column's field: the name first.
    const QList<std::pair<QString, QString>> cols{{QStringLiteral("A_Name"), QStringLiteral("نام انبار")},
                                                  {QStringLiteral("A_Code"), QStringLiteral("کد انبار")},
                                                  {QStringLiteral("Ctrl"), QStringLiteral("کنترل موجودي")}};
    cxLookupAnbarS = ui::Named(new ui::LookupBox(this), "cxLookupAnbarS");
    cxLookupAnbarS->SetListSource(&MsAnbarS, QStringLiteral("A_Code"), QStringLiteral("A_Name"), cols);
    cxLookupAnbarS->SetClearable(true);
    cxLookupAnbarD = ui::Named(new ui::LookupBox(this), "cxLookupAnbarD");
    cxLookupAnbarD->SetListSource(&MsAnbarD, QStringLiteral("A_Code"), QStringLiteral("A_Name"), cols);
    cxLookupAnbarD->SetClearable(true);
    EdNuHavaleh = ui::Named(new QLineEdit(this), "EdNuHavaleh");
    EdNuResid = ui::Named(new QLineEdit(this), "EdNuResid");
    for (QLineEdit* e : {EdNuHavaleh, EdNuResid}) {
        e->setLayoutDirection(Qt::LeftToRight);
        e->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    }
    cxTextEdit5 = ui::Named(new QLineEdit(this), "cxTextEdit5");
    cxTextEdit6 = ui::Named(new QLineEdit(this), "cxTextEdit6");
    cxTextEdit2 = ui::Named(new QLineEdit(this), "cxTextEdit2");
    SpeedButton1 = ValuesButton(this, "SpeedButton1");
    EdTarikh = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "EdTarikh");
    cxTextEdit1 = ui::Named(new QLineEdit(this), "cxTextEdit1");
    LbTmpId = ui::Named(new QLabel(this), "LbTmpId");
    LbItems = ui::Named(new QLabel(this), "LbItems");

    head->addWidget(label(QStringLiteral("از انبار :")), 0, 0);
    head->addWidget(cxLookupAnbarS, 0, 1);
    head->addWidget(label(QStringLiteral("نام تحويل دهنده :")), 0, 2);
    head->addWidget(cxTextEdit5, 0, 3);
    head->addWidget(label(QStringLiteral("شماره حواله :")), 0, 4);
    head->addWidget(EdNuHavaleh, 0, 5);
    head->addWidget(label(QStringLiteral("به انبار :")), 1, 0);
    head->addWidget(cxLookupAnbarD, 1, 1);
    head->addWidget(label(QStringLiteral("نام تحويل گيرنده :")), 1, 2);
    head->addWidget(cxTextEdit6, 1, 3);
    head->addWidget(label(QStringLiteral("شماره رسيد :")), 1, 4);
    head->addWidget(EdNuResid, 1, 5);
    head->addWidget(label(QStringLiteral("شرح :")), 2, 0);
    head->addLayout(DescriptionRow(cxTextEdit2, SpeedButton1), 2, 1, 1, 3);
    head->addWidget(label(QStringLiteral("تاريخ  :")), 2, 4);
    head->addWidget(EdTarikh, 2, 5);
    head->addWidget(label(QStringLiteral("جستجوي کالا :")), 3, 0);
    head->addWidget(cxTextEdit1, 3, 1, 1, 3);
    head->addWidget(LbTmpId, 3, 4, 1, 2);
    head->setColumnStretch(1, 2);
    head->setColumnStretch(3, 2);
    head->setColumnStretch(5, 1);

    TvKala = LinesGrid(QList<grid::GridColumn>{DetailColumn(),
                                               {QStringLiteral("K_Qty2"), QStringLiteral("تعداد در کارتن"), 90, true, true},
                                               {QStringLiteral("U_Name"), QStringLiteral("واحد"), 70, true, true},
                                               {QStringLiteral("K_Qty1"), QStringLiteral("مقدار"), 90, true, true}}
                       + DimensionColumns()
                       + QList<grid::GridColumn>{{QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 260, true, true},
                                                 {QStringLiteral("K_UserCode"), QStringLiteral("کد کالا"), 110, true, true},
                                                 {QStringLiteral("K_Code"), QString(), 80, false, true},
                                                 {QStringLiteral("RowID"), QString(), 80, false, true}});
    // The column's three buttons from the leading edge: models, batches, serials.
    using D = TFSeletedKala_Detail;
    ConnectDetailButtons(TvKala, [this](int b) { ShowLineDetail(b == 0 ? D::SKD_TmpModel : b == 1 ? D::SKD_TmpExp : D::SKD_TmpSerial); });

    auto* strip = new QHBoxLayout;
    SecSearch = DocumentSection(this, QStringLiteral("F2 = جستجوي کالا "), "SecSearch");
    SecDelete = DocumentSection(this, QStringLiteral("F3 = حذف کالا "), "SecDelete");
    SecEdit = DocumentSection(this, QStringLiteral("F4 = اصلاح مقادير"), "SecEdit");
    SecModel = DocumentSection(this, QStringLiteral("F7 = مشاهده طرح کالا"), "SecModel");
    SecExp = DocumentSection(this, QStringLiteral("F8 = مشاهده انقضا کالا"), "SecExp");
    SecSerial = DocumentSection(this, QStringLiteral("Ctrl+F7 = مشاهده سريال کالا"), "SecSerial");
    for (QPushButton* b : {SecSearch, SecDelete, SecEdit, SecModel, SecExp, SecSerial})
        strip->addWidget(b);
    strip->addWidget(LbItems);
    Root()->addLayout(strip);
    // Has to run before the connections below: this call gives dxButton4, dxButton3 and dxButton1
    // their buttons, and connecting them earlier would use pointers that are not set yet.
    IssueButtons(QStringLiteral("صدور   Ctrl+S"), dxButton4, QStringLiteral("صدور و چاپ  Ctrl+P"), dxButton3, dxButton1);

    connect(SecSearch, &QPushButton::clicked, this, &TFTransKala::OpenGoodsSearch);
    connect(SecDelete, &QPushButton::clicked, this, &TFTransKala::DeleteLine);
    connect(SecEdit, &QPushButton::clicked, this, &TFTransKala::ChangeLine);
    connect(SecModel, &QPushButton::clicked, this, [this] { ShowLineDetail(TFSeletedKala_Detail::SKD_TmpModel); });
    connect(SecExp, &QPushButton::clicked, this, [this] { ShowLineDetail(TFSeletedKala_Detail::SKD_TmpExp); });
    // Two windows in a row: ShowLineDetail is modal, so the models appear after the serials window
    // has been closed. Ctrl+F7 in setKeys does the same; change both together.
    connect(SecSerial, &QPushButton::clicked, this, [this] {
        ShowLineDetail(TFSeletedKala_Detail::SKD_TmpSerial);
        ShowLineDetail(TFSeletedKala_Detail::SKD_TmpModel);
    });
    connect(dxButton4, &QPushButton::clicked, this, [this] { IssueTransfer(false); });
    connect(dxButton3, &QPushButton::clicked, this, [this] { IssueTransfer(true); });
    connect(dxButton1, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(cxLookupAnbarS, &ui::LookupBox::Chosen, this, &TFTransKala::SourceChosen);
    connect(cxLookupAnbarD, &ui::LookupBox::Chosen, this, &TFTransKala::DestChosen);
    Description = new TDescriptionBox(cxTextEdit2, SpeedButton1, [] { return DFT_E_Anbar; }, kWho);
}

// Keys of the whole window go through SetKeys, while F3 and F4 are tied to the grid, so pressing
// them in a text box does not delete or change a line. The entry for F7 with any modifiers also
// covers Ctrl+F7, so the Ctrl entry stands ahead of it.
void TFTransKala::setKeys()
{
    const auto detail = [this](TFSeletedKala_Detail::TSKD_FormKind kind) { return [this, kind] { ShowLineDetail(kind); }; };
    SetKeys({
        {Qt::Key_Escape, TKeyMods::Any, [this] { CloseScreen(); }},
        {Qt::Key_S, TKeyMods::Ctrl, [this] { IssueTransfer(false); }},
        {Qt::Key_P, TKeyMods::Ctrl, [this] { IssueTransfer(true); }},
        {Qt::Key_F2, TKeyMods::Any, [this] { OpenGoodsSearch(); }},
        {Qt::Key_F7, TKeyMods::Ctrl, [this] {
             ShowLineDetail(TFSeletedKala_Detail::SKD_TmpSerial);
             ShowLineDetail(TFSeletedKala_Detail::SKD_TmpModel);
         }},
        {Qt::Key_F7, TKeyMods::Any, detail(TFSeletedKala_Detail::SKD_TmpModel)},
        {Qt::Key_F8, TKeyMods::Any, detail(TFSeletedKala_Detail::SKD_TmpExp)},
    });
    SetWidgetKeys(TvKala, {{Qt::Key_F3, TKeyMods::Any, [this] { DeleteLine(); }},
                           {Qt::Key_F4, TKeyMods::Any, [this] { ChangeLine(); }}});
    // Enter walks the head as source, sender, destination, receiver, description, goods search.
    // The two warehouse steps carry a condition that asks for a choice in the list. The number
    // boxes are not part of the walk, since their values are proposed.
    SetEnterSteps({FocusOnEnter(cxLookupAnbarS, cxTextEdit5, [this] { return cxLookupAnbarS->HasChoice(); }),
                   FocusOnEnter(cxLookupAnbarD, cxTextEdit6, [this] { return cxLookupAnbarD->HasChoice(); }),
                   {cxTextEdit5,
                    [this] {
                        // Once goods have been added the destination is locked and cannot take the
                        // focus, so the walk skips it and goes on to the receiver's name.
                        if (cxLookupAnbarD->isEnabled()) {
                            cxLookupAnbarD->setFocus();
                            cxLookupAnbarD->DropDown();
                        } else {
                            cxTextEdit6->setFocus();
                        }
                    }},
                   FocusOnEnter(cxTextEdit6, cxTextEdit2), FocusOnEnter(cxTextEdit2, cxTextEdit1),
                   FocusOnEnter(EdTarikh, TvKala)});
    WatchDate(EdTarikh, kMsgDocumentBadDate);
}

// ---------------------------------------------------------------------------------------
// A new transfer

void TFTransKala::StartNewTransfer()
{
    cxTextEdit2->setLayoutDirection(Qt::RightToLeft);
    cxLookupAnbarS->setEnabled(true);
    cxLookupAnbarD->setEnabled(true);
    EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Now()));
    MsLines.Close();
    for (QLineEdit* e : {cxTextEdit2, EdNuHavaleh, EdNuResid, cxTextEdit5, cxTextEdit6, cxTextEdit1})
        e->clear();
    LbTmpId->clear();
    LbItems->clear();
    // Zeroed before the attempt: if the database fails, the id stays 0 instead of pointing at the
    // previous, already issued document.
    TmpHavalehID = 0;
    TryDatabase(kWho, kMsgInsertFailed, [this] {
        // The warehouses are opened before the document is created, so a failure there leaves no
        // new temporary document behind.
        openWarehouses();
        TmpHavalehID = NewTmpDocument();
    });
    LbTmpId->setText(QStringLiteral("سري حواله و رسيد انتقال کالا : ") + QString::number(TmpHavalehID));
    ProposeTransferNumbers();
    refreshLines();
    // No warehouse is chosen at this point. SourceChosen or DestChosen turns the commands on again
    // when the pair is complete.
    setLineCommands(false);
}

// Opens both lists without leaving a warehouse out, which fits because both choices are dropped at
// the end. There is no error handling of its own: the call has to stay inside the caller's
// TryDatabase.
void TFTransKala::openWarehouses()
{
    for (db::Query* q : {&MsAnbarS, &MsAnbarD}) {
        q->Close();
        BindParams(*q, {{"ViAnbar", Session().VisAnbar}, {"Except", QString()}});
        q->Open();
    }
    cxLookupAnbarS->Reload();
    cxLookupAnbarD->Reload();
    cxLookupAnbarS->setCurrentIndex(-1);
    cxLookupAnbarD->setCurrentIndex(-1);
}

// The numbers and names are copied into the closure, so the print does not depend on the window's
// boxes, which StartNewTransfer empties after an issue. This also lets callers print a stored
// transfer without a transfer window.
TIssuePrint TransferPrint(int havaleh, int resid, const QString& source, const QString& dest)
{
    return TIssuePrint{.group = QStringLiteral("Rep_Trans_Kala"), .fill = [havaleh, resid, source, dest](report::Report& r) {
        SetPrintParam(r, QStringLiteral("Kala"), u"NuGhabz", resid);
        SetPrintParam(r, QStringLiteral("MS_Detail"), u"Id_Resid", havaleh);
        r.SetVariable(QStringLiteral("SH_Resid"), resid);
        r.SetVariable(QStringLiteral("SH_Havaleh"), havaleh);
        r.SetObjectText(QStringLiteral("Mab"), source);
        r.SetObjectText(QStringLiteral("Magh"), dest);
    }};
}

bool PrintTransfer(QWidget* form, int havaleh, int resid, const QString& source, const QString& dest)
{
    return PrintIssuedDocument(form, TransferPrint(havaleh, resid, source, dest));
}

// Takes one number from the series and uses it with its successor: a proposal of 57 puts 57 in the
// dispatch box and 58 in the receipt box. Zero or less means there is no proposal, and what the
// user typed stays.
void ProposeTransferNumbers(QLineEdit* havaleh, QLineEdit* resid, const QString& who)
{
    const qint64 next = ProposeDocumentNumber(kGhabzNumberProposal, who);
    if (next <= 0)
        return;
    havaleh->setText(QString::number(next));
    resid->setText(QString::number(next + 1));
}

// The leading :: is needed: inside the class the member's name hides the free function of the same
// name, and the call with three arguments would not compile.
void TFTransKala::ProposeTransferNumbers() { ::ProposeTransferNumbers(EdNuHavaleh, EdNuResid, kWho); }

// Reopens one list without the code given in except and tries to keep its choice. The key is read
// before the query closes, because the rows it came from are replaced. If the kept code is not
// among the new rows, the box ends with no choice.
void TFTransKala::reloadWarehouse(ui::LookupBox* box, db::Query& q, const QString& except)
{
    const QVariant kept = box->KeyValue();
    TryDatabase(kWho, QString(), [&] {
        q.Close();
        BindParams(q, {{"ViAnbar", Session().VisAnbar}, {"Except", except}});
        q.Open();
    });
    box->Reload();
    if (kept.isNull() || !box->SetKeyValue(kept))
        box->setCurrentIndex(-1);
}

bool TFTransKala::WarehousesChosen() const { return cxLookupAnbarS->HasChoice() && cxLookupAnbarD->HasChoice(); }

// Example: choosing 001 as source reloads the destination list without 001; choosing 002 there
// makes DestChosen reload the source list without 002, and 001 is kept. The goods list opens on
// whichever choice completes the pair, so the user may start from either side.
void TFTransKala::SourceChosen()
{
    reloadWarehouse(cxLookupAnbarD, MsAnbarD, cxLookupAnbarS->KeyValue().toString());
    // When both sides have become empty, the source list may still lack the warehouse that used to
    // be the destination. Reloading it without an exception brings that row back.
    if (!cxLookupAnbarS->HasChoice() && !cxLookupAnbarD->HasChoice())
        reloadWarehouse(cxLookupAnbarS, MsAnbarS, QString());
    if (WarehousesChosen()) {
        setLineCommands(true);
        OpenTransferGoods();
    }
}

// The mirror of SourceChosen with the two sides exchanged; a change to the rule in one belongs in
// the other as well.
void TFTransKala::DestChosen()
{
    reloadWarehouse(cxLookupAnbarS, MsAnbarS, cxLookupAnbarD->KeyValue().toString());
    if (!cxLookupAnbarS->HasChoice() && !cxLookupAnbarD->HasChoice())
        reloadWarehouse(cxLookupAnbarD, MsAnbarD, QString());
    if (WarehousesChosen()) {
        setLineCommands(true);
        OpenTransferGoods();
    }
}

// Covers search, delete and change. The buttons for models, batches and serials are left out,
// since ShowLineDetail checks for a current line itself.
void TFTransKala::setLineCommands(bool on)
{
    for (QPushButton* b : {SecSearch, SecDelete, SecEdit})
        b->setEnabled(on);
}

// Loads the goods for the chosen pair and does nothing while the pair is incomplete. It runs again
// before a line is changed, so the entry then works on freshly read rows.
void TFTransKala::OpenTransferGoods()
{
    if (!WarehousesChosen())
        return;
    db::Query& g = FDM1->MsqTransKala;
    TryDatabase(kWho, QString(), [&] {
        // The query belongs to the data module and outlives this window, so a filter or macro text
        // from an earlier use could still be set. All of that is cleared before Open, because
        // macros are part of the SQL text that gets executed.
        g.SetFiltered(false);
        g.Close();
        g.SetMacro(u"GI_Condition", {});
        g.SetMacro(u"Filter", {});
        BindParams(g, {{"S_ACode", cxLookupAnbarS->KeyValue().toString()},
                       {"D_ACode", cxLookupAnbarD->KeyValue().toString()},
                       {"ViKCode", Session().VisKala}});
        g.Open();
        FDM1->MSKalaOKode.Reopen();
    });
}

// ---------------------------------------------------------------------------------------
// Lines

void TFTransKala::refreshLines(qint64 locateRow)
{
    ReadLines(TmpHavalehID, locateRow);
    showItems();
}

void TFTransKala::showItems() { LbItems->setText(QStringLiteral("تعداد اقلام : ") + QString::number(LineCount())); }

// Carries a draft into the warehouse line dialog and back. A dialog supplied through LineDialog()
// answers instead and receives the same draft. On OK the edited amounts are copied into the draft;
// on cancel the draft keeps its values and false tells the entry to stop.
bool TFTransKala::lineDialog(TLineDraft& d)
{
    if (LineDialog())
        return LineDialog()(*this, d);
    TGhabzLine line;
    line.Kind = ToTrans;
    line.LineKind = SF_kind::SF_FO;
    line.TmpGhabzId = TmpHavalehID;
    line.RecordId = qint64(d.RecordId);
    line.Anbar_Code = cxLookupAnbarS->KeyValue().toString();
    line.SourceAnbarName = cxLookupAnbarS->currentText();
    line.DestAnbarName = cxLookupAnbarD->currentText();
    line.K_Code = d.goods.K_Code;
    line.K_Name = d.goods.K_Name1;
    line.Qty = d.qty;
    // The names cross here: the draft's width travels as Length and its height as Width. The copy
    // back below uses the same pairs, so a change on one side alone would swap the measures of a
    // line.
    line.Length = d.width;
    line.Width = d.height;
    line.Count = d.num;
    line.DocDate = EdTarikh->text().trimmed();
    if (!EditGhabzLine(this, line)) {
        // The look-up, the search window and AddCurrentGoods lock the lists before the first line
        // exists. With lines already in the document the lock has to stay, since they were entered
        // for this source.
        if (LineCount() == 0) {  // locked by the look-up; nothing added
            cxLookupAnbarS->setEnabled(true);
            cxLookupAnbarD->setEnabled(true);
        }
        return false;
    }
    d.qty = line.Qty;
    d.width = line.Length;
    d.height = line.Width;
    d.num = line.Count;
    return true;
}

// Returns false and changes nothing while a warehouse is missing. Otherwise the answer is the
// entry's own.
bool TFTransKala::AddCurrentGoods()
{
    if (!WarehousesChosen())
        return false;
    // The lines stand in the source warehouse: neither side changes once one is chosen.
    cxLookupAnbarS->setEnabled(false);
    cxLookupAnbarD->setEnabled(false);
    return Entry->AddCurrent();
}

void TFTransKala::ChangeLine()
{
    // The button's state is asked here because F4 on the grid reaches this method without going
    // through the button. DeleteLine does the same for F3.
    if (!SecEdit->isEnabled() || !HasLine())
        return;
    // Reopens the goods list and leaves MsLines alone, so the RowID read on the next line is still
    // that of the line the user stands on.
    OpenTransferGoods();
    Entry->EditLine(MsLines.FieldByName(u"RowID").AsFloat(), {});
}

void TFTransKala::DeleteLine()
{
    // The refresh depends on DeleteCurrentLine giving true, so when it gives false the grid keeps
    // its rows and position.
    if (SecDelete->isEnabled() && DeleteCurrentLine(TmpHavalehID, kMsgAskDeleteGoodsLine))
        refreshLines();
}

void TFTransKala::ShowLineDetail(int kind)
{
    if (!HasLine())
        return;
    TFSeletedKala_Detail f(this);
    f.SKD_FormKind = TFSeletedKala_Detail::TSKD_FormKind(kind);
    f.EdKalaName->setText(MsLines.FieldByName(u"K_Name1").AsString());
    f.EdAnbarName->setText(cxLookupAnbarS->currentText());
    f.EdQty->setText(MsLines.FieldByName(u"K_Qty1").AsString());
    const qint64 row = MsLines.FieldByName(u"RowID").AsLargeInt();
    // The detail rows are loaded before the window is shown. If reading them fails, the method
    // returns and no half-filled window appears.
    if (!TryDatabase(kWho, QString(), [&] { f.ShowKalaDetail(row, TmpHavalehID); }))
        return;
    ui::CentreOnMainWindow(f);
    ui::ExecModal(f);
}

void TFTransKala::OpenGoodsSearch()
{
    // Both conditions are needed: clearing a warehouse does not switch the button off again, and
    // F2 arrives here without the button.
    if (!WarehousesChosen() || !SecSearch->isEnabled())
        return;
    cxLookupAnbarS->setEnabled(false);
    cxLookupAnbarD->setEnabled(false);
    Entry->OpenSearch();
}

// ---------------------------------------------------------------------------------------
// The issue

QList<TIssueCheck> TFTransKala::issueChecks()
{
    const QString date = EdTarikh->Date();
    const QString havaleh = EdNuHavaleh->text().trimmed();
    const QString resid = EdNuResid->text().trimmed();
    // The standard year checks keep their condition and focus; only their texts are replaced with
    // ones that speak of a transfer.
    TIssueCheck before = issue::BeforeYear(date, EdTarikh);
    before.message = QStringLiteral("تاريخ انتقال کالا نميتوان قبل از تاريخ شروع سال باشد");
    TIssueCheck after = issue::AfterYear(date, EdTarikh);
    after.message = QStringLiteral("تاريخ انتقال کالا نميتوان بزرگتر از تاريخ پايان سال باشد");
    const bool chosen = WarehousesChosen();
    return {
        issue::FutureDate(date, EdTarikh),
        before,
        after,
        issue::NoLines(LineCount(), cxTextEdit2),
        TIssueCheck{.fails = [chosen] { return !chosen; },
                    .message = QStringLiteral("انبار فرستنده و گيرنده کالا را تعيين نماييد"),
                    .after = [this] { QTimer::singleShot(0, this, [this] { CloseScreen(); }); }},
        issue::Blank(havaleh, EdNuHavaleh, QStringLiteral("لطفا\" شماره حواله انتقال کالا را وارد نماييد")),
        issue::Blank(resid, EdNuResid, QStringLiteral("لطفا\" شماره رسيد انتقال کالا را وارد نماييد")),
        // A number that is not a whole number of the documents' range is refused here, before
        // anything reaches the server, with the receipt and dispatch notes' text for it.
        issue::NotInt32(havaleh, EdNuHavaleh),
        issue::NotInt32(resid, EdNuResid),
        issue::NotPositive(havaleh, EdNuHavaleh),
        issue::NotPositive(resid, EdNuResid),
        TIssueCheck{.fails = [havaleh, resid] { return havaleh == resid; }, .message = kMsgSameNumbers, .focus = EdNuResid},
    };
}

bool TFTransKala::ValidateTransfer() { return PassIssueChecks(issueChecks()); }

// Describes the whole issue as data, the checks, the call, the meaning of each result and what
// follows, and hands it to IssueDocument. Numbers, warehouse names and codes are read up front,
// because a success clears the window. Text that is no 32-bit whole number is refused by the
// NotInt32 checks in d.checks.
bool TFTransKala::IssueTransfer(bool print)
{
    qint32 havaleh = 0, resid = 0;
    issue::ReadInt32(EdNuHavaleh->text(), havaleh);
    issue::ReadInt32(EdNuResid->text(), resid);
    const QString source = cxLookupAnbarS->currentText();
    const QString dest = cxLookupAnbarD->currentText();
    // Makes the follow-up step for one number box: focus it and select its text, so that typing
    // replaces the number. The box pointer is captured by value, because the step runs after this
    // helper has returned.
    auto number = [this](QLineEdit* e) {
        return [this, e] {
            e->setFocus();
            e->selectAll();
        };
    };
    const QDate date = FarsiStrToDate(EdTarikh->Date());
    // Result -3 attaches the three goods kinds and result -4 the model kind, both with the
    // document's date. The other refusals have a text but no shortage list.
    const TIssueShortage goodsShort{.kinds = {int(TLessMojodiKind::LK_OnForosh), int(TLessMojodiKind::LE_OnForosh),
                                              int(TLessMojodiKind::LS_OnForosh)},
                                    .date = date};
    const TIssueShortage modelShort{.kinds = {int(TLessMojodiKind::LM_OnForosh)}, .date = date};

    TDocumentIssue d;
    d.who = kWho;
    d.owner = this;
    d.tempId = TmpHavalehID;
    d.checks = issueChecks();
    // The date and description go into the temporary header in the same unit of work: a
    // refusal leaves the header as it was.
    d.prepare = {kWriteTmpHeader};
    d.call = kIssueTransfer;
    // The codes are the procedure's negative results. For -1 the window closes through a zero
    // timer, so the current handler finishes first, and the timer's context object cancels it if
    // the window is already gone. For -8 and -9 a new pair is proposed before the text appears, so
    // both boxes change even if just one number was taken.
    d.outcomes = {
        {.code = -1, .text = QStringLiteral("شماره هدر اشتباه است و هيچ هدري با اين شماره وجود ندارد"),
         .after = [this] { QTimer::singleShot(0, this, [this] { CloseScreen(); }); }},
        {.code = -2, .text = QStringLiteral("هيچ موردي براي صدور وجود ندارد"), .focus = dxButton1},
        {.code = -3, .text = QStringLiteral("برخي از کالاها در انبار مبدا به مقدار کافي موجودي ندارند"), .focus = TvKala,
         .shortage = goodsShort},
        {.code = -4, .text = QStringLiteral("برخي از طرح کالاهايي که جهت انتقال انتخاب شده اند موجودي ندارند"), .focus = TvKala,
         .shortage = modelShort},
        {.code = -5, .text = QStringLiteral("تعداد طرح کالاي انتخاب شده با تعداد کالا همخواني ندارد "), .focus = TvKala},
        {.code = -6, .text = QStringLiteral("برخي از رنگ کالاهايي که جهت فروش انتخاب شده اند موجودي ندارند"),
         .focus = TvKala},
        {.code = -7, .text = kMsgSameNumbers, .focus = cxTextEdit1},
        {.code = -8, .text = QStringLiteral("شماره حواله پيشنهادي تکراري است\rلطفا از شماره پيشنهادي سيستم استفاده کنيد"), .before = [this] { ProposeTransferNumbers(); },
         .after = number(EdNuHavaleh)},
        {.code = -9, .text = QStringLiteral("شماره رسيد پيشنهادي تکراري است\rلطفا از شماره پيشنهادي سيستم استفاده کنيد"), .before = [this] { ProposeTransferNumbers(); },
         .after = number(EdNuResid)},
        {.code = -10, .text = kMsgTransferFailed, .focus = dxButton1},
    };
    d.failure = kMsgTransferFailed;
    // The numbers are captured by value, so the text shows the issued pair even after the boxes
    // hold the next proposal.
    d.success = [havaleh, resid](const TIssueResult&) {
        return QStringLiteral("انتقال کالاي مورد نظر به درستي انجام شد\rشماره حواله = ") + QString::number(havaleh)
               + QStringLiteral("\r\nشماره رسيد  = ") + QString::number(resid);
    };
    d.activity = {AcKindCreate, QStringLiteral("حواله انتقال کالا"), QStringLiteral("Sg_Nu_Havaleh")};
    if (print) {
        d.print = TransferPrint(havaleh, resid, source, dest);
    }
    // d.activity records the dispatch note; the receipt is recorded here, and skipped when there
    // is no user code to convert. The record has its own TryDatabase, so a database failure in it
    // does not stop the window from starting the next transfer.
    d.issued = [this, resid](const TIssueResult&) {
        // The receipt is the second document of the transfer: its own activity record.
        if (!Session().UserCode.trimmed().isEmpty())
            TryDatabase(kWho, QString(), [&] {
                SabteUserActivity(Session().UserCode.trimmed().toInt(), AcKindCreate, QStringLiteral("رسید انتقال کالا"),
                                  QString::number(resid));
            });
        StartNewTransfer();
        cxLookupAnbarS->setFocus();
        setLineCommands(false);
    };

    TRecord rec;
    rec.Set(QStringLiteral("Sg_Nu_Havaleh"), havaleh);
    rec.Set(QStringLiteral("Sg_Nu_Resid"), resid);
    rec.Set(QStringLiteral("A_Code_Source"), cxLookupAnbarS->KeyValue().toString());
    rec.Set(QStringLiteral("A_Code_Dest"), cxLookupAnbarD->KeyValue().toString());
    rec.Set(QStringLiteral("TmpId"), TmpHavalehID);
    rec.Set(QStringLiteral("SenderName"), cxTextEdit5->text().trimmed());
    rec.Set(QStringLiteral("ReceiverName"), cxTextEdit6->text().trimmed());
    // A date that cannot be converted is stored as a null value instead of an empty text. The ISO
    // form is the Gregorian date, although the box shows the solar one.
    rec.Set(QStringLiteral("Tarikh"), date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant());
    rec.Set(QStringLiteral("Note"), cxTextEdit2->text().trimmed());
    return IssueDocument(std::move(d), std::move(rec)).Ok();
}

// ---------------------------------------------------------------------------------------
// Showing and keys

void TFTransKala::FormShow()
{
    cxLookupAnbarS->setFocus();
    if (cxLookupAnbarS->isEnabled())
        cxLookupAnbarS->DropDown();
}

// The search box: "#" is ignored (no quick add on a transfer), and letters and Enter do
// nothing until both warehouses are chosen.
bool TFTransKala::eventFilter(QObject* o, QEvent* e)
{
    if (o == cxTextEdit1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        if (t == QStringLiteral("#"))
            return true;
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const bool letter = t.size() == 1 && t[0].isLetter() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        return (enter || letter) && !WarehousesChosen();
    }
    return TDocumentWindow::eventFilter(o, e);
}

// The registered name starts with a T, unlike the FTransKala used as object name and in kWho; the
// two strings are not interchangeable.
void RegisterTransferScreen() { RegisterScreen<TFTransKala>(QStringLiteral("TFTransKala")); }
