/*
 * Runs the screens that exchange the models and colours, or the serials, of goods in a warehouse:
 * a dispatch side for what leaves and a receipt side for what comes in. Both sides live in
 * temporary documents that StartNewTransfer creates and pickAndWrite fills pair by pair. A receipt
 * line holds the row id of its dispatch line, and the two grids follow each other through it.
 * IssueTransfer hands both documents to one stored procedure and, once issued, starts again with
 * new ones. A TTransVariantKind selects the SQL, picker, checks and texts, so one window class
 * serves both transfers.
 */
#include "warehouse/documents/UTransModel.h"

#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMasterLookups.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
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
#include "warehouse/UTmpLine.h"
#include "documents/UDocumentPieces.h"
#include "documents/UGoodsLineEntry.h"
#include "warehouse/documents/ULessMojodi.h"
#include "warehouse/documents/USelectKala_MC.h"
#include "warehouse/documents/USelectKala_S.h"
#include "warehouse/documents/UTransKala.h"
#include "warehouse/documents/UTransSerial.h"
#include "warehouse/variants/UVariantParts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The warehouses the user sees (for the serial transfer only those below "900").
const char* const kVariantWarehouses =
    "SELECT a.A_Code, a.A_Name, a.CtrlMojodi, CASE WHEN a.CtrlMojodi THEN 'کنترل' ELSE '' END AS Ctrl FROM dbo.AnbarID a "
    "WHERE dbo.SessionSees('Vi_Anbar', :ViAnbar, a.A_Code) AND (NOT :Below OR a.A_Code < '900') ORDER BY a.A_Code";

// A side's lines; Partner: the dispatch line's RowID a receipt line holds in Takhfif.
const char* const kSideLines =
    "SELECT d.RowID, d.A_Code, d.K_Code, d.K_Qty1, d.CtrMojodi, k.K_Name1, u.Name, a.A_Name, d.Takhfif, "
    "       round(d.Takhfif::numeric)::bigint AS Partner "
    "FROM dbo.TmpDFactor d JOIN dbo.KalaId k ON k.K_Code = d.K_Code LEFT JOIN dbo.Unit1 u ON u.U_Code1 = k.U_Code1 "
    "LEFT JOIN dbo.AnbarID a ON a.A_Code = d.A_Code WHERE d.Id = :Id ORDER BY d.RowID";

// Under a line: its models with their colours (a model without colours on one row).
const char* const kLineModels =
    "SELECT m.AutoId, m.M_Code, md.M_Name, md.M_Desc, m.Qty AS M_Qty, c.RowId AS C_ColorRowId, c.C_Code, cl.C_Name, "
    "       cl.C_Desc, c.Qty AS C_Qty "
    "FROM dbo.Tmp_Model m LEFT JOIN dbo.Model md ON md.M_Code::text = m.M_Code "
    "LEFT JOIN dbo.Tmp_Color c ON c.Model_Ref = m.AutoId LEFT JOIN dbo.Color cl ON cl.C_Code::text = c.C_Code "
    "WHERE m.TmpHeader_id = :Id AND m.Line_Ref = :Row ORDER BY m.AutoId, c.RowId";
// Under a line: its serials.
const char* const kLineSerials =
    "SELECT s.AutoId, s.SerialNu, s.BWar, s.EWar FROM dbo.Tmp_Serial s "
    "WHERE s.TmpHeader_id = :Id AND s.Line_Ref = :Row ORDER BY s.AutoId";

// Listed as the prepare step in IssueTransfer and fed from the record built there. Id is taken
// from TmpHavalehId, so the note and the date go to the dispatch header, not to the receipt one. A
// result of 0 counts as success here, unlike the issue itself, which needs a result above 0.
const TOperation kWriteVariantHeader{
    .procedure = "Set_TmpHeaderNote;1",
    .args = {TArg("Id", "TmpHavalehId"), OrNull("Note"), TArg("Tarikh", "TransDate", true)},
    .success = TSuccess::NonNegative,
};


// Qt reports the main key as Key_Return and the keypad one as Key_Enter; both must count.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// The letters that open the goods choice: Latin, and the Persian and Arabic letters.
bool opensSearch(const QString& t)
{
    // Keys such as F5 or the arrows give no text, so anything but exactly one character is turned
    // away before t[0] is read.
    if (t.size() != 1)
        return false;
    const QChar c = t[0];
    // The isLetter test matters because Persian digits belong to the Arabic script too: 'ک' opens
    // the choice, while '5' and '۵' do not and can be typed into the box as part of a code.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c.isLetter() && c.script() == QChar::Script_Arabic);
}

} // namespace

// The argument names are fields of the record that IssueTransfer fills, so renaming one here means
// renaming it there. TransDate goes as null when the date does not parse.
const TOperation kIssueModelTransfer{
    .procedure = QStringLiteral("Sodore_TransModel;1"),
    .args = {"Sg_Nu_Havaleh", "Sg_Nu_Resid", "Desc", "TmpHavalehId", "TmpResidId", OrNull("TransDate")},
};
// Takes the same fields as the model transfer, which lets IssueTransfer build one record for
// either kind.
const TOperation kIssueSerialTransfer{
    .procedure = QStringLiteral("Sodore_TransSerial;1"),
    .args = {"Sg_Nu_Havaleh", "Sg_Nu_Resid", "Desc", "TmpHavalehId", "TmpResidId", OrNull("TransDate")},
};

// The settings of the model and colour transfer. They are a local static, built on the first call,
// so the procedure name is read from kIssueModelTransfer then and not during the start-up of
// another source file, when that constant might not be constructed yet.
const TTransVariantKind& ModelTransferKind()
{
    static const TTransVariantKind k{
        .models = true,
        .objectName = QStringLiteral("FTransModel"),
        .caption = QStringLiteral("جابه جايي طرح و رنگ يک کالا"),
        .helpContext = 1522,
        .procedure = kIssueModelTransfer.procedure,
        .right = QStringLiteral("1104"),
        .belowVirtual = false,
        .refuseAfterYear = true,
        .havalehActivity = QStringLiteral(" حواله جابجایی طرح و رنگ کالا "),
        .residActivity = QStringLiteral(" رسید جابجایی طرح و رنگ کالا "),
        .printGroup = QStringLiteral("Rep_Trans_Model"),
        .deleteQuestion = QStringLiteral("آيا مطمئن به حذف اين کالا هستيد؟"),
        .qty2Decimals = 3,
    };
    return k;
}

// The settings of the serial transfer. It differs in behaviour as well as in texts: belowVirtual
// narrows the warehouse list, the end-of-year check is left out, the empty printGroup makes "issue
// and print" issue without printing, and the second quantity is rounded to 2 decimals instead of
// 3.
const TTransVariantKind& SerialTransferKind()
{
    static const TTransVariantKind k{
        .models = false,
        .objectName = QStringLiteral("FTransSerial"),
        .caption = QStringLiteral("جابجایی سريال هاي يک کالا"),
        .helpContext = 1521,
        .procedure = kIssueSerialTransfer.procedure,
        .right = QStringLiteral("1113"),
        .belowVirtual = true,
        .refuseAfterYear = false,
        .havalehActivity = QStringLiteral(" حواله جابجایی سریال کالا "),
        .residActivity = QStringLiteral(" رسید جابجایی سریال کالا "),
        .printGroup = QString(),
        .deleteQuestion = QStringLiteral("آيا مطمن به حذف اين کالا هستيد؟"),
        .qty2Decimals = 2,
    };
    return k;
}

TFTransVariant::TFTransVariant(const TTransVariantKind& kind, QWidget* parent)
    : TDocumentWindow(parent, kind.objectName), Kind(kind)
{
    // The object name has to be set before buildScreen, which uses it as the first part of the
    // layout names of the grids.
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);
    HelpContext = kind.helpContext;
    for (db::Query* q : {&MsAnbar, &MsHavaleh, &MsResid, &MsHavalehDetail, &MsResidDetail})
        q->SetConnection(&FDM1->MSConnection1);
    MsAnbar.SetSQL(QString::fromUtf8(kVariantWarehouses));
    MsHavaleh.SetSQL(QString::fromUtf8(kSideLines));
    MsResid.SetSQL(QString::fromUtf8(kSideLines));
    // Both detail statements take the same :Id and :Row parameters, so refreshDetail can bind them
    // without knowing the kind.
    for (db::Query* q : {&MsHavalehDetail, &MsResidDetail})
        q->SetSQL(QString::fromUtf8(kind.models ? kLineModels : kLineSerials));
    buildScreen();
    setKeys();
    // When the current line changes, its own detail is reloaded first and then the other side
    // moves to the partner line. The hooks are set before StartNewTransfer, whose refreshAll opens
    // both queries.
    MsHavaleh.AfterScroll = [this](db::DataSet&) {
        refreshDetail(true);
        followPartner(true);
    };
    MsResid.AfterScroll = [this](db::DataSet&) {
        refreshDetail(false);
        followPartner(false);
    };
    StartNewTransfer();
}

// The hooks capture this. Clearing them first keeps a query that scrolls or closes during
// destruction from calling back into a window that is already being taken apart.
TFTransVariant::~TFTransVariant()
{
    MsHavaleh.AfterScroll = nullptr;
    MsResid.AfterScroll = nullptr;
}

void TFTransVariant::buildScreen()
{
    QGridLayout* head = StartLayout();
    QVBoxLayout* root = Root();
    const auto label = [this](const QString& t) { return Caption(t); };
    EdTarikh = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::AfterCentury), "EdTarikh");
    EdNuHavaleh = ui::Named(new QLineEdit(this), "EdNuHavaleh");
    EdNuResid = ui::Named(new QLineEdit(this), "EdNuResid");
    for (QLineEdit* e : {EdNuHavaleh, EdNuResid}) {
        e->setLayoutDirection(Qt::LeftToRight);
        e->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        e->setMaximumWidth(140);
    }
    EdTarikh->setMaximumWidth(140);
    cxLookupAnbar = ui::Named(new ui::LookupBox(this), "cxLookupAnbar");
    cxLookupAnbar->SetListSource(&MsAnbar, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                                 {{QStringLiteral("A_Name"), QStringLiteral("نام انبار")},
                                  {QStringLiteral("A_Code"), QStringLiteral("کد انبار")},
                                  {QStringLiteral("Ctrl"), QStringLiteral("کنترل موجودي")}});
    cxTextEdit2 = ui::Named(new QLineEdit(this), "cxTextEdit2");
    cxTextEdit1 = ui::Named(new QLineEdit(this), "cxTextEdit1");
    LbItems = ui::Named(new QLabel(this), "LbItems");

    head->addWidget(label(QStringLiteral("تاريخ  :")), 0, 0);
    head->addWidget(EdTarikh, 0, 1);
    head->addWidget(label(QStringLiteral("شماره حواله مبدا:")), 0, 2);
    head->addWidget(EdNuHavaleh, 0, 3);
    head->addWidget(label(QStringLiteral("شماره رسيد مقصد:")), 0, 4);
    head->addWidget(EdNuResid, 0, 5);
    head->addWidget(label(QStringLiteral("انتخاب انبار:")), 1, 0);
    head->addWidget(cxLookupAnbar, 1, 1);
    head->addWidget(label(QStringLiteral("شرح :")), 1, 2);
    head->addWidget(cxTextEdit2, 1, 3, 1, 3);
    head->addWidget(label(QStringLiteral("جستجوي کالا :")), 2, 0);
    head->addWidget(cxTextEdit1, 2, 1, 1, 3);
    head->addWidget(LbItems, 2, 4, 1, 2);
    head->setColumnStretch(3, 2);
    head->setColumnStretch(5, 1);

    const QList<grid::GridColumn> lineCols{{QStringLiteral("K_Qty1"), QStringLiteral("تعداد"), 90, true, true},
                                           {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 260, true, true},
                                           {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 150, true, true},
                                           {QStringLiteral("K_Code"), QString(), 80, false, true},
                                           {QStringLiteral("RowID"), QString(), 80, false, true}};
    // The column names must match those selected by kLineModels or kLineSerials. A model with
    // several colours fills several rows and repeats its own quantity: a model of 5 pieces split
    // into colours of 3 and 2 shows M_Qty 5 on both rows, with C_Qty 3 and 2. Adding up M_Qty over
    // the rows would therefore count it twice.
    const QList<grid::GridColumn> detailCols =
        Kind.models ? QList<grid::GridColumn>{{QStringLiteral("M_Code"), QStringLiteral("کد طرح"), 50, true, true},
                                              {QStringLiteral("M_Name"), QStringLiteral("نام طرح"), 90, true, true},
                                              {QStringLiteral("M_Qty"), QStringLiteral("تعداد"), 50, true, true},
                                              {QStringLiteral("C_Code"), QStringLiteral("کد رنگ"), 50, true, true},
                                              {QStringLiteral("C_Name"), QStringLiteral("نام رنگ"), 80, true, true},
                                              {QStringLiteral("C_Qty"), QStringLiteral("تعداد"), 50, true, true},
                                              {QStringLiteral("M_Desc"), QStringLiteral("شرح طرح"), 90, true, true},
                                              {QStringLiteral("C_Desc"), QStringLiteral("شرح رنگ"), 90, true, true}}
                    : QList<grid::GridColumn>{{QStringLiteral("SerialNu"), QStringLiteral("شماره سريال"), 160, true, true},
                                              {QStringLiteral("BWar"), QStringLiteral("تاريخ شروع گارانتي"), 120, true, true},
                                              {QStringLiteral("EWar"), QStringLiteral("تاريخ پايان گارانتي"), 120, true, true}};
    // Builds the line grid and the detail grid of one side next to each other. The last two
    // parameters are references to the member pointers, which is how TvHavaleh, TvResid and their
    // detail grids get their values; setKeys relies on them afterwards.
    auto side = [&](const QString& title, db::Query* lines, db::Query* detail, const char* gridName,
                    const char* detailName, grid::GridView*& tv, grid::GridView*& dv) {
        root->addWidget(label(title));
        auto* row = new QHBoxLayout;
        tv = ui::Named(new grid::GridView(this), gridName);
        tv->SetColumns(lineCols);
        tv->SetDataSet(lines);
        tv->SetLayoutName(objectName(), QString::fromLatin1(gridName));
        dv = ui::Named(new grid::GridView(this), detailName);
        dv->SetColumns(detailCols);
        dv->SetDataSet(detail);
        dv->SetLayoutName(objectName(), QString::fromLatin1(detailName));
        row->addWidget(tv, 1);
        row->addWidget(dv, 1);
        root->addLayout(row, 1);
    };
    side(QStringLiteral("خارج شونده :"), &MsHavaleh, &MsHavalehDetail, "TvHavaleh",
         Kind.models ? "TvHavalehModel" : "TvHavalehSerial", TvHavaleh, TvHavalehDetail);
    side(QStringLiteral("وارد شونده :"), &MsResid, &MsResidDetail, "TvResid", Kind.models ? "TvResidModel" : "TvResidSerial",
         TvResid, TvResidDetail);

    auto* strip = new QHBoxLayout;
    SecSearch = DocumentSection(this, QStringLiteral("جستجوي کالا = F2"), "SecSearch");
    SecDelete = DocumentSection(this, QStringLiteral("حذف کالا =  F3 "), "SecDelete");
    SecEdit = DocumentSection(this, QStringLiteral("اصلاح مقادير = F4"), "SecEdit");
    for (QPushButton* b : {SecSearch, SecDelete, SecEdit})
        strip->addWidget(b);
    strip->addStretch();
    root->addLayout(strip);

    // This call fills the three button pointers, so it has to come before the connections below:
    // dxButton4 issues, dxButton3 issues and prints, dxButton1 closes.
    IssueButtons(QStringLiteral("صدور   Ctrl+S"), dxButton4, QStringLiteral("   صدور و چاپ  Ctrl+P"), dxButton3, dxButton1);

    connect(SecSearch, &QPushButton::clicked, this, [this] { OpenGoodsSearch(); });
    connect(SecDelete, &QPushButton::clicked, this, &TFTransVariant::DeletePair);
    connect(SecEdit, &QPushButton::clicked, this, &TFTransVariant::EditPair);
    connect(dxButton4, &QPushButton::clicked, this, [this] { IssueTransfer(false); });
    connect(dxButton3, &QPushButton::clicked, this, [this] { IssueTransfer(true); });
    connect(dxButton1, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(cxLookupAnbar, &ui::LookupBox::Chosen, this, &TFTransVariant::WarehouseChosen);
    // The search box is filtered so that eventFilter sees Enter, Up and letters before the line
    // edit handles them.
    cxTextEdit1->installEventFilter(this);
}

void TFTransVariant::setKeys()
{
    SetKeys({
        {Qt::Key_Escape, TKeyMods::Any, [this] { CloseScreen(); }},
        {Qt::Key_S, TKeyMods::Ctrl, [this] { IssueTransfer(false); }},
        {Qt::Key_P, TKeyMods::Ctrl, [this] { IssueTransfer(true); }},
        {Qt::Key_F2, TKeyMods::Any, [this] { OpenGoodsSearch(); }},
    });
    // F3 and F4 work on a pair: on a detail row they ask for the goods line instead.
    for (grid::GridView* lines : {TvHavaleh, TvResid})
        SetWidgetKeys(lines, {{Qt::Key_F3, TKeyMods::Any, [this] { DeletePair(); }},
                              {Qt::Key_F4, TKeyMods::Any, [this] { EditPair(); }}});
    const auto goodsRow = [this] {
        ShowMsg(kMsgVariantChooseGoodsRow);
        TvHavaleh->setFocus();
    };
    for (grid::GridView* detail : {TvHavalehDetail, TvResidDetail})
        SetWidgetKeys(detail, {{Qt::Key_F3, TKeyMods::Any, goodsRow}, {Qt::Key_F4, TKeyMods::Any, goodsRow}});
    // Enter walks from the note to the date, the two numbers, the warehouse and the search box.
    // The last step carries the condition that a warehouse is chosen, since a goods lookup needs
    // one. Enter in the search box itself is not a step: eventFilter turns it into a lookup.
    SetEnterSteps({FocusOnEnter(cxTextEdit2, EdTarikh), FocusOnEnter(EdTarikh, EdNuHavaleh),
                   FocusOnEnter(EdNuHavaleh, EdNuResid), FocusOnEnter(EdNuResid, cxLookupAnbar),
                   FocusOnEnter(cxLookupAnbar, cxTextEdit1, [this] { return cxLookupAnbar->HasChoice(); })});
}

// ---------------------------------------------------------------------------------------
// A new transfer

void TFTransVariant::StartNewTransfer()
{
    // Resets the window to an empty transfer. It runs from the constructor and again after a
    // successful issue, so everything a previous transfer left behind has to be cleared here. The
    // old document ids are dropped without deleting the documents; deletion belongs to
    // deleteTemporaryHeaders.
    cxTextEdit2->setLayoutDirection(Qt::RightToLeft);
    cxLookupAnbar->setEnabled(true);
    EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Now()));
    for (db::Query* q : {&MsHavaleh, &MsResid, &MsHavalehDetail, &MsResidDetail})
        q->Close();
    for (QLineEdit* e : {cxTextEdit2, EdNuHavaleh, EdNuResid, cxTextEdit1})
        e->clear();
    LbItems->clear();
    // Both ids are zeroed before new ones are requested, so an id that could not be created stays
    // 0 and does not point to the previous transfer.
    TmpHavalehID = TmpResidID = 0;
    TryDatabase(objectName(), kMsgInsertFailed, [this] {
        // The warehouse list is read again for each new transfer, with the warehouses this session
        // may see. The index is then set to -1 so that nothing is preselected and the user has to
        // choose deliberately.
        MsAnbar.Close();
        BindParams(MsAnbar, {{"ViAnbar", Session().VisAnbar}, {"Below", bool(Kind.belowVirtual)}});
        MsAnbar.Open();
        cxLookupAnbar->Reload();
        cxLookupAnbar->setCurrentIndex(-1);
        for (int* id : {&TmpHavalehID, &TmpResidID})
            *id = NewTmpDocument();
    });
    ProposeNumbers();
    refreshAll();
}

void TFTransVariant::ProposeNumbers() { ProposeTransferNumbers(EdNuHavaleh, EdNuResid, objectName()); }

// An empty string stands for "no choice"; OpenGoodsList tests for it.
QString TFTransVariant::Warehouse() const
{
    return cxLookupAnbar->HasChoice() ? cxLookupAnbar->KeyValue().toString() : QString();
}

// The goods list depends on the warehouse, so it is reopened here before the cursor moves to the
// search box. Pairs already entered are left alone: their lines carry the warehouse code they were
// written with.
void TFTransVariant::WarehouseChosen()
{
    cxTextEdit1->clear();
    OpenGoodsList();
    if (cxLookupAnbar->HasChoice())
        cxTextEdit1->setFocus();
}

void TFTransVariant::OpenGoodsList()
{
    // The query belongs to the shared data module, so its filter and all its macros are set afresh
    // here and nothing left by an earlier use can narrow the list.
    db::Query& g = FDM1->MsTrans_MC;
    const QString a = Warehouse();
    TryDatabase(objectName(), QString(), [&] {
        g.SetFiltered(false);
        g.Close();
        // With a warehouse, the condition depends on the kind, one for models and one for serials,
        // and the list is ordered by name. Without one, the condition is blank and the order is by
        // warehouse and code, but A_Code still has to be bound.
        g.SetMacro(u"AnbarId", a.isEmpty() ? db::SqlText{}
                                           : Kind.models ? kala::kWarehouseModelCondition : kala::kWarehouseSerialCondition);
        g.SetMacro(u"ORDER", a.isEmpty() ? kala::kOrderByWarehouseAndCode : kala::kOrderByName);
        g.SetMacro(u"GI_Condition", {});
        g.SetMacro(u"Filter", {});
        BindParams(g, {{"A_Code", a.isEmpty() ? QStringLiteral("1") : a}, {"ViKCode", Session().VisKala}});
        g.Open();
    });
}

// Returns true when the caller must stop, not when all is well. In that case the message has been
// shown and the warehouse list is already dropped down for the user.
bool TFTransVariant::needWarehouse()
{
    if (cxLookupAnbar->HasChoice())
        return false;
    ShowMsg(kMsgLineEntryNoWarehouse);
    cxLookupAnbar->setFocus();
    cxLookupAnbar->DropDown();
    return true;
}

// ---------------------------------------------------------------------------------------
// The grids

int TFTransVariant::HavalehCount() const { return MsHavaleh.Active() ? MsHavaleh.RecordCount() : 0; }
// A query that is not open counts as 0 lines, so callers need not check for that themselves.
int TFTransVariant::ResidCount() const { return MsResid.Active() ? MsResid.RecordCount() : 0; }

void TFTransVariant::showItems()
{
    // Asks for the dispatch document alone: a pair has a line on both sides, and counting the
    // receipt too would show double the number of items.
    int items = 0;
    TryDatabase(objectName(), QString(), [&] {
        items = TmpHeaderFacts(TmpHavalehID).Value(u"Items").toInt();
    });
    LbItems->setText(QStringLiteral("تعداد اقلام : ") + QString::number(items));
}

// Reopens both sides, puts the cursor on the given dispatch row if there is one, and then brings
// the details and the partner line into step. Row 0 means no row is wanted, and the cursor stays
// where opening leaves it.
void TFTransVariant::refreshAll(qint64 havalehRow)
{
    // Opening the queries and Locate fire AfterScroll. While TEST_MOD is 1, followPartner returns
    // at once, so the dispatch side does not look for its partner in a receipt side that still
    // shows the old lines.
    TEST_MOD = 1;
    TryDatabase(objectName(), QString(), [&] {
        for (auto [q, id] : {std::pair{&MsHavaleh, TmpHavalehID}, std::pair{&MsResid, TmpResidID}}) {
            q->Close();
            q->ParamByName(u"Id").SetAsInteger(id);
            q->Open();
        }
        if (havalehRow)
            MsHavaleh.Locate(u"RowID", QVariant::fromValue(havalehRow));
    });
    TEST_MOD = 0;
    // The hooks did not pair the lines during the reload, so it is done once here. followPartner
    // also reloads the receipt detail, which is why refreshDetail is called for the dispatch side
    // alone.
    refreshDetail(true);
    followPartner(true);
    showItems();
}

void TFTransVariant::refreshDetail(bool havaleh)
{
    db::Query& lines = havaleh ? MsHavaleh : MsResid;
    db::Query& detail = havaleh ? MsHavalehDetail : MsResidDetail;
    TryDatabase(objectName(), QString(), [&] {
        // The detail is closed before the test for a current line, so a side without lines shows
        // an empty detail grid and not the serials or models of a line that is gone.
        detail.Close();
        if (!lines.Active() || lines.IsEmpty())
            return;
        detail.ParamByName(u"Id").SetAsInteger(havaleh ? TmpHavalehID : TmpResidID);
        detail.ParamByName(u"Row").SetAsInteger(lines.FieldByName(u"RowID").AsLargeInt());
        detail.Open();
    });
}

void TFTransVariant::followPartner(bool fromHavaleh)
{
    // Keeps the two sides on the same pair. Moving one cursor fires the other side's AfterScroll,
    // which calls back here; TEST_MOD ends that round trip after one step.
    if (TEST_MOD != 0)
        return;
    TEST_MOD = 1;
    // From the dispatch side, the receipt line is sought whose Partner equals the current RowID;
    // from the receipt side it is the reverse. Example: on dispatch row 57 the receipt moves to
    // the line with Partner 57, and on that line the dispatch side goes back to RowID 57.
    if (fromHavaleh && !MsHavaleh.IsEmpty() && MsResid.Active())
        MsResid.Locate(u"Partner", QVariant::fromValue(MsHavaleh.FieldByName(u"RowID").AsLargeInt()));
    else if (!fromHavaleh && !MsResid.IsEmpty() && MsHavaleh.Active())
        MsHavaleh.Locate(u"RowID", QVariant::fromValue(MsResid.FieldByName(u"Partner").AsLargeInt()));
    TEST_MOD = 0;
    // Called even when Locate did not move, because the hook of the other side may not have fired
    // and its detail could belong to an earlier line.
    refreshDetail(!fromHavaleh);
}

// ---------------------------------------------------------------------------------------
// Adding, deleting and editing a pair

void TFTransVariant::SearchEnter()
{
    // Looks the typed or scanned text up in the goods list of the warehouse. On a hit, the cursor
    // of the shared query is left on that row, and that is how AddCurrentGoods learns which goods
    // to add.
    if (needWarehouse())
        return;
    db::Query& g = FDM1->MsTrans_MC;
    const QString text = cxTextEdit1->text().trimmed();
    bool found = false;
    TryDatabase(objectName(), QString(), [&] {
        if (!g.Active())
            OpenGoodsList();
        else
            g.Refresh();
        // The fields are tried in this order and the first hit wins, so a text that is the barcode
        // of one item and the user code of another selects the barcode's item. FindField skips a
        // column the list does not have. An empty text matches nothing and ends in the "not found"
        // message.
        for (const char16_t* field : {u"BarCode", u"K_CodeUser", u"K_UserCode"})
            if (!text.isEmpty() && g.FindField(QString::fromUtf16(field)) && g.Locate(field, text)) {
                found = true;
                break;
            }
    });
    if (!found) {
        ShowMsg(kMsgVariantGoodsNotFound);
        cxTextEdit1->setFocus();
        cxTextEdit1->selectAll();
        return;
    }
    AddCurrentGoods();
    cxTextEdit1->clear();
    cxTextEdit1->setFocus();
}

void TFTransVariant::OpenGoodsSearch(const QString& letter)
{
    // Opens the goods choice, either empty from F2 and the button or started with a letter typed
    // in the search box. With a letter, a list that is already open is used as it stands; without
    // one it is read again first.
    if (needWarehouse())
        return;
    db::Query& g = FDM1->MsTrans_MC;
    bool chosen = false;
    TryDatabase(objectName(), QString(), [&] {
        if (!g.Active())
            OpenGoodsList();
        else if (letter.isEmpty())
            g.Refresh();
        TFSearchKala f(this);
        f.Factor_Kind = quint8(F_kind::FK_Trans_MC);
        f.DsKala = &g;
        // The filter is cleared before and after the dialog because it sits on the shared query:
        // one left on would hide goods from the next lookup in SearchEnter.
        g.SetFiltered(false);
        if (!letter.isEmpty())
            PrefillSearchKala(f, letter);
        chosen = f.ShowModal() == mrOk;
        g.SetFiltered(false);
    });
    // Done after the lambda, when the search dialog no longer exists, so the picker does not open
    // on top of it. The chosen goods are again the current row of the query.
    if (chosen)
        AddCurrentGoods();
    cxTextEdit1->clear();
    cxTextEdit1->setFocus();
}

bool TFTransVariant::AddCurrentGoods()
{
    // Starts a new pair from the current row of the goods list. Row id 0 in the last call means
    // "new", any other value means "replace this pair".
    db::Query& g = FDM1->MsTrans_MC;
    if (!g.Active() || g.IsEmpty() || needWarehouse())
        return false;
    Goods goods{Warehouse(), cxLookupAnbar->currentText(), g.FieldByName(u"K_Code").AsString().trimmed(),
                g.FieldByName(u"K_Name1").AsString(), Quantity::FromValue(g.FieldByName(u"K_NuInBox").Value())};
    return pickAndWrite(goods, 0);
}

bool TFTransVariant::writeLine(int tmpId, const Goods& g, Quantity qty, Quantity perBox)
{
    // Writes one goods line into one of the two temporary documents. It depends on ID_KOL, which
    // must be 0 for the dispatch line and still hold that line's row id when the receipt line is
    // written.
    TLineGoods line;
    line.A_Code = g.A_Code;
    line.K_Code = g.K_Code;
    line.K_Name1 = g.K_Name1;
    line.Model_Flag = Kind.models;
    line.Serial_flag = !Kind.models;
    // The second quantity counts boxes: 7 pieces at 12 per box give 0.583 in the model transfer
    // and 0.58 in the serial one. Goods without a box size get 0, which also avoids dividing by
    // zero.
    Quantity qty2 = perBox.IsZero() ? Quantity() : (qty / perBox).Rounded(Kind.qty2Decimals);
    TLineAmounts amounts;
    // This is the link between the sides. The dispatch line stores 0; if it gets row id 57, ID_KOL
    // becomes 57 below and the receipt line stores 57 here, which kSideLines reads back as
    // Partner.
    amounts.Takhfif = Currency::FromRials(qint64(ID_KOL));
    const double row = tmpdoc::WriteLine(tmpId, line, qty, qty2, {}, {}, {}, amounts, Kind.models);
    // A negative row id signals that the line was not written. Returning false makes pickAndWrite
    // leave its transaction without a commit.
    if (row < 0) {
        ShowMsg(kMsgLineEntryInsertError);
        return false;
    }
    // By now the line has been written, but its id is too large to be used. The false result keeps
    // the transaction from being committed, so the line does not stay.
    if (row > 922337203685477580.0) {
        ShowMsg(kMsgLineEntryIdTooLarge);
        return false;
    }
    Inserted_Record_ID = ID_KOL = row;
    return true;
}

bool TFTransVariant::pickAndWrite(const Goods& g, qint64 editRow)
{
    // Editing: the goods' own units per box (the picker is given none), as a new pair has.
    Quantity perBox = g.K_NuInBox;
    if (editRow)
        TryDatabase(objectName(), QString(), [&] {
            perBox = Quantity::FromValue(lookups::GoodsRow(FDM1->MSConnection1, g.K_Code).Value(u"K_NuInBox"));
        });
    // The pickers are declared outside the branches because side reads their Outgoing and Incoming
    // lists later, inside the transaction. For serials qty stays at 1, for models it comes from
    // the picker.
    std::function<bool(int, bool)> side;
    Quantity qty(1);
    std::unique_ptr<TFSelectKala_MC> mc;
    std::unique_ptr<TFSelectKala_S> sd;
    if (Kind.models) {
        mc = std::make_unique<TFSelectKala_MC>(this);
        mc->SetGoods(g.A_Code, g.A_Name, g.K_Code, g.K_Name1, editRow ? Quantity() : g.K_NuInBox);
        if (editRow)
            mc->PresetFromPair(TmpHavalehID, TmpResidID, editRow);
        // Reloads the grids before the picker opens and, when editing, puts them on the pair being
        // edited. Cancelling the picker then returns with nothing written or deleted.
        refreshAll(editRow);
        ui::CentreOnMainWindow(*mc);
        if (ui::ExecModal(*mc) != QDialog::Accepted)
            return false;
        qty = mc->Qty();
        // The same callback writes either side: out selects the outgoing or the incoming list,
        // tmpId the document it goes into. The goods line itself is left to the writeLine
        // callback, so that ID_KOL is updated on the way.
        side = [&](int tmpId, bool out) {
            return WriteModelSide(tmpId, g.A_Code, g.K_Code, out ? mc->Outgoing() : mc->Incoming(), qty,
                                  [&] { return writeLine(tmpId, g, qty, perBox); });
        };
    } else {
        sd = std::make_unique<TFSelectKala_S>(this);
        sd->SetGoods(g.A_Code, g.A_Name, g.K_Code, g.K_Name1, editRow ? Quantity() : g.K_NuInBox);
        if (editRow)
            sd->PresetFromPair(TmpHavalehID, TmpResidID, editRow);
        refreshAll(editRow);
        ui::CentreOnMainWindow(*sd);
        if (ui::ExecModal(*sd) != QDialog::Accepted)
            return false;
        side = [&](int tmpId, bool out) {
            return WriteSerialSide(tmpId, g.A_Code, g.K_Code, out ? sd->Outgoing() : sd->Incoming(),
                                   [&] { return writeLine(tmpId, g, qty, perBox); });
        };
    }
    // Both sides (and, when editing, the pair they replace) in one unit of work: a side that
    // fails leaves the pair as it was.
    bool written = false;
    qint64 dispatchRow = 0;
    TryDatabase(objectName(), kMsgInsertFailed, [&] {
        db::Transaction work(FDM1->MSConnection1);
        // The old pair can be removed first, because the picker already holds the new choice and a
        // missing commit brings the old pair back.
        if (editRow) {
            deletePair(editRow);
        }
        // Must happen before the dispatch side, otherwise its line would carry a row id from an
        // earlier write as its partner.
        ID_KOL = 0;
        if (!side(TmpHavalehID, true))
            return;
        // Kept apart because writing the receipt side overwrites ID_KOL with its own row id, while
        // the refresh afterwards has to find the dispatch line.
        dispatchRow = qint64(ID_KOL);
        if (!side(TmpResidID, false))
            return;
        work.Commit();
        written = true;
    });
    ID_KOL = 0;
    refreshAll(written ? dispatchRow : 0);
    return written;
}

// The dispatch line of row id `row` and its receipt partner.
void TFTransVariant::deletePair(qint64 row)
{
    // Opens no transaction of its own. DeletePair and pickAndWrite both wrap the call in one and
    // commit it, the latter together with the new lines.
    TRecord out;
    ExecuteOperation(kDelTmpTransferPair, {{QStringLiteral("Havaleh_Id"), TmpHavalehID},
                                           {QStringLiteral("Resid_Id"), TmpResidID},
                                           {QStringLiteral("Row_Id"), QVariant::fromValue(row)}},
                     FDM1->MSConnection1, out);
}

// Works on the current dispatch row even when F3 was pressed in the receipt grid; followPartner
// keeps both cursors on the same pair, so it is the pair the user sees.
void TFTransVariant::DeletePair()
{
    if (HavalehCount() == 0)
        return;
    if (AskMsg(Kind.deleteQuestion, mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    const qint64 row = MsHavaleh.FieldByName(u"RowID").AsLargeInt();
    TryDatabase(objectName(), kMsgDeleteFailed, [&] {
        db::Transaction work(FDM1->MSConnection1);
        deletePair(row);
        work.Commit();
    });
    refreshAll();
}

// Replaces the current pair through the picker. Goods and warehouse come from the line and not
// from the warehouse box, which may have been changed since the line was entered. The units per
// box are left empty here and looked up in pickAndWrite.
bool TFTransVariant::EditPair()
{
    if (HavalehCount() == 0)
        return false;
    const qint64 row = MsHavaleh.FieldByName(u"RowID").AsLargeInt();
    Goods g{MsHavaleh.FieldByName(u"A_Code").AsString().trimmed(), MsHavaleh.FieldByName(u"A_Name").AsString(),
            MsHavaleh.FieldByName(u"K_Code").AsString().trimmed(), MsHavaleh.FieldByName(u"K_Name1").AsString(), Quantity()};
    return pickAndWrite(g, row);
}

// ---------------------------------------------------------------------------------------
// The issue

QList<TIssueCheck> TFTransVariant::issueChecks()
{
    // The values are read once and copied into the checks, so they judge the screen as it was when
    // the issue was requested.
    const QString date = EdTarikh->Date().trimmed();
    const QString havaleh = EdNuHavaleh->text().trimmed();
    const QString resid = EdNuResid->text().trimmed();
    const bool validDate = EdTarikh->IsValid();
    // The shared year checks are reused with their messages replaced by ones that speak of the
    // transfer date.
    TIssueCheck before = issue::BeforeYear(date, EdTarikh);
    before.message = QStringLiteral("تاريخ انتقال کالا نميتوان قبل از تاريخ شروع سال مالي باشد");
    TIssueCheck after = issue::AfterYear(date, EdTarikh);
    after.message = QStringLiteral("تاريخ انتقال کالا نميتوان بزرگتر از تاريخ پايان سال مالي باشد");
    const bool chosen = cxLookupAnbar->HasChoice();
    QList<TIssueCheck> checks{
        TIssueCheck{.fails = [validDate] { return !validDate; }, .message = QStringLiteral("تاريخ را بصورت صحيح وارد"),
                    .focus = EdTarikh},
        issue::FutureDate(date, EdTarikh),
        before,
    };
    if (Kind.refuseAfterYear)
        checks << after;
    // The numbers must be filled in, fit 32 bits and be above 0, because IssueTransfer sends them
    // as qint32: 2147483647 is the largest that fits. The last check compares the two as text; the
    // procedure has a result of its own, -10, for equal numbers.
    checks << issue::NoLines(ResidCount(), cxTextEdit2)
           << TIssueCheck{.fails = [chosen] { return !chosen; }, .message = QStringLiteral("انبار کالا را تعيين نماييد"),
                          .focus = cxLookupAnbar}
           << issue::Blank(havaleh, EdNuHavaleh, QStringLiteral("لطفا\" شماره حواله انتقال کالا را وارد نماييد"))
           << issue::Blank(resid, EdNuResid, QStringLiteral("لطفا\" شماره رسيد انتقال کالا را وارد نماييد"))
           << issue::NotInt32(havaleh, EdNuHavaleh) << issue::NotInt32(resid, EdNuResid)
           << issue::NotPositive(resid, EdNuHavaleh) << issue::NotPositive(havaleh, EdNuHavaleh)
           << TIssueCheck{.fails = [havaleh, resid] { return havaleh == resid; },
                          .message = QStringLiteral("شماره رسيد و حواله نبايد يکسان باشد"), .focus = EdNuResid};
    return checks;
}

bool TFTransVariant::IssueTransfer(bool print)
{
    // The results of the conversions are not looked at here: text that is not a 32-bit number is
    // reported by the NotInt32 checks.
    qint32 havaleh = 0, resid = 0;
    issue::ReadInt32(EdNuHavaleh->text(), havaleh);
    issue::ReadInt32(EdNuResid->text(), resid);
    const QString warehouse = Warehouse();
    // Makes the follow-up action for a refused number: the cursor goes into that edit with the
    // text selected, ready to be typed over.
    auto number = [this](QLineEdit* e) {
        return [this, e] {
            e->setFocus();
            e->selectAll();
        };
    };
    // The close is put off to the event loop with a zero timer, so it runs after IssueDocument and
    // this method have returned and not while they are still using the window.
    auto closeLater = [this] { QTimer::singleShot(0, this, [this] { CloseScreen(); }); };
    const QDate date = FarsiStrToDate(EdTarikh->Date());

    TDocumentIssue d;
    d.who = objectName();
    d.owner = this;
    d.tempId = TmpHavalehID;
    d.checks = issueChecks();
    d.prepare = {kWriteVariantHeader};
    d.call = Kind.models ? kIssueModelTransfer : kIssueSerialTransfer;
    const QString taken = QStringLiteral("پيشنهادي تکراري است\rلطفا از شماره پيشنهادي سيستم استفاده کنيد");
    // The negative results of the procedure, with message and follow-up. For a number already
    // taken (-11, -12) ProposeNumbers refills both edits and the cursor goes to the refused one.
    // The shortages -5 and -6 also pass the kind of list and the transfer date. For -1 and -2 a
    // temporary header no longer exists, so there is nothing to go on with and the window closes.
    d.outcomes = {
        {.code = -20, .text = kMsgVariantTransferFailed, .focus = dxButton1},
        {.code = -12, .text = QStringLiteral("شماره رسيد ") + taken, .before = [this] { ProposeNumbers(); },
         .after = number(EdNuResid)},
        {.code = -11, .text = QStringLiteral("شماره حواله ") + taken, .before = [this] { ProposeNumbers(); },
         .after = number(EdNuHavaleh)},
        {.code = -10, .text = QStringLiteral("شماره رسيد و حواله نبايد يکسان باشد"), .focus = cxTextEdit1},
        {.code = -6, .text = QStringLiteral("برخي از طرح کالاهايي که جهت انتقال انتخاب شده اند موجودي ندارند"),
         .focus = TvHavaleh, .shortage = TIssueShortage{.kinds = {int(TLessMojodiKind::LM_OnForosh)}, .date = date}},
        {.code = -5, .text = QStringLiteral("برخي از کالاها در انبار مبدا به مقدار کافي موجودي ندارند"), .focus = TvHavaleh,
         .shortage = TIssueShortage{.kinds = {int(TLessMojodiKind::LK_OnForosh)}, .date = date}},
        {.code = -4, .text = QStringLiteral(" در رسيد هيچ موردي براي صدور وجود ندارد"), .focus = dxButton1},
        {.code = -3, .text = QStringLiteral(" در حواله هيچ موردي براي صدور وجود ندارد"), .focus = dxButton1},
        {.code = -2, .text = QStringLiteral("شماره هدر رسيد اشتباه است و هيچ هدري با اين شماره وجود ندارد"), .after = closeLater},
        {.code = -1, .text = QStringLiteral("شماره هدر حواله اشتباه است و هيچ هدري با اين شماره وجود ندارد"), .after = closeLater},
    };
    if (Kind.models)
        d.outcomes << TIssueOutcome{.code = -9, .text = QStringLiteral("تعداد طرح کالاي انتخاب شده با تعداد کالا همخواني ندارد. در رسيد کالا "),
                                    .focus = TvHavaleh}
                   << TIssueOutcome{.code = -8, .text = QStringLiteral("تعداد طرح کالاي انتخاب شده با تعداد کالا همخواني ندارد. در حواله کالا "),
                                    .focus = TvHavaleh}
                   << TIssueOutcome{.code = -7, .text = QStringLiteral("برخي از رنگ کالاهايي که جهت انتقال انتخاب شده اند موجودي ندارند"),
                                    .focus = TvHavaleh};
    // Every other result that is not above 0 (in the serial transfer -9, -8 and -7 too) is a
    // failure: the transfer was not issued.
    d.failure = kMsgVariantTransferFailed;
    // The numbers are captured by value, as in the print step below, because StartNewTransfer
    // clears the edits and proposes new numbers.
    d.success = [havaleh, resid](const TIssueResult&) {
        return QStringLiteral("جابجايي کالاي مورد نظر به درستي انجام شد\rشماره حواله = ") + QString::number(havaleh)
               + QStringLiteral("\rشماره رسيد  = ") + QString::number(resid);
    };
    // One issue creates two documents, so two activities are logged: the dispatch here, under the
    // number in Sg_Nu_Havaleh, and the receipt in the issued callback.
    d.activity = {AcKindCreate, Kind.havalehActivity, QStringLiteral("Sg_Nu_Havaleh")};
    if (print && !Kind.printGroup.isEmpty()) {
        d.print = TIssuePrint{.group = Kind.printGroup, .fill = [havaleh, resid, warehouse](report::Report& r) {
            r.Params(QStringLiteral("Resid")).ByName(u"NuRes").SetAsInteger(resid);
            r.Params(QStringLiteral("Havaleh")).ByName(u"NuHav").SetAsInteger(havaleh);
            r.SetObjectText(QStringLiteral("Nanbar"), warehouse);
        }};
    }
    // After a successful issue, logs the receipt if a user code is known and then prepares the
    // next transfer. The log comes first and uses the captured number, since StartNewTransfer
    // replaces what the edit shows.
    d.issued = [this, resid](const TIssueResult&) {
        if (!Session().UserCode.trimmed().isEmpty())
            TryDatabase(objectName(), QString(), [&] {
                SabteUserActivity(Session().UserCode.trimmed().toInt(), AcKindCreate, Kind.residActivity, QString::number(resid));
            });
        StartNewTransfer();
        cxLookupAnbar->setFocus();
    };

    // One record feeds both the header step and the issue procedure, which is why the note is
    // there twice: as typed in Desc and trimmed in Note. The solar date is sent as a Gregorian ISO
    // date, so 1 Farvardin 1403 becomes 2024-03-20.
    TRecord rec;
    rec.Set(QStringLiteral("Sg_Nu_Havaleh"), havaleh);
    rec.Set(QStringLiteral("Sg_Nu_Resid"), resid);
    rec.Set(QStringLiteral("Desc"), cxTextEdit2->text());
    rec.Set(QStringLiteral("TmpHavalehId"), TmpHavalehID);
    rec.Set(QStringLiteral("TmpResidId"), TmpResidID);
    rec.Set(QStringLiteral("TransDate"), date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant());
    rec.Set(QStringLiteral("Note"), cxTextEdit2->text().trimmed());
    return IssueDocument(std::move(d), std::move(rec)).Ok();
}

// ---------------------------------------------------------------------------------------
// Closing and keys

void TFTransVariant::deleteTemporaryHeaders()
{
    // Stops when neither header exists. If just one was created, the deletion still runs, so that
    // one is not left behind. Zeroing the ids afterwards makes a second call harmless.
    if (!TmpHavalehID && !TmpResidID)
        return;
    DeleteTemporaryDocuments({TmpHavalehID, TmpResidID}, objectName(), kMsgDeleteFailed);
    TmpHavalehID = TmpResidID = 0;
}

void TFTransVariant::closeEvent(QCloseEvent* e)
{
    // The base class decides first whether the window may close. The temporary documents are
    // deleted after an accepted close, since a refused one leaves the user working on them.
    TQxForm::closeEvent(e);
    if (e->isAccepted())
        deleteTemporaryHeaders();
}

// Choosing a warehouse is the first thing the user has to do, so its list is opened as soon as the
// window appears.
void TFTransVariant::FormShow()
{
    cxLookupAnbar->setFocus();
    cxLookupAnbar->DropDown();
}

// The search box: Enter looks the text up, Up goes to the dispatch lines, a letter opens
// the goods choice; the characters the line entry swallows and "#" do nothing.
bool TFTransVariant::eventFilter(QObject* o, QEvent* e)
{
    // Key presses in the search box are handled here; everything else goes to the base class. This
    // test is also what makes the cast to QKeyEvent below valid.
    if (o != cxTextEdit1 || e->type() != QEvent::KeyPress)
        return TDocumentWindow::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    if (isEnter(k)) {
        SearchEnter();
        return true;
    }
    if (k->key() == Qt::Key_Up) {
        TvHavaleh->setFocus();
        return true;
    }
    // Tested before the letters, so a character on the swallowed list does not open the goods
    // choice either.
    if (t.size() == 1 && (kLineEntrySwallowed.contains(t) || t == u"#"))
        return true;
    // Ctrl and Alt are excluded so that shortcuts such as Ctrl+S are not taken for a typed letter.
    // The letter is consumed here and handed to the search dialog, and so does not appear in the
    // box.
    if (opensSearch(t) && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        OpenGoodsSearch(t);
        return true;
    }
    // Digits and other characters reach the line edit as usual, which lets the user type or scan a
    // code and finish it with Enter.
    return false;
}

// Adds nothing but the choice of kind; all behaviour is in TFTransVariant.
TFTransModel::TFTransModel(QWidget* parent) : TFTransVariant(ModelTransferKind(), parent) {}

// Makes both transfer screens available under their class names; it has to run before either can
// be opened by name.
void RegisterVariantTransferScreens()
{
    RegisterScreen<TFTransModel>(QStringLiteral("TFTransModel"));
    RegisterScreen<TFTransSerial>(QStringLiteral("TFTransSerial"));
}
