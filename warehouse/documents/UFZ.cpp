/*
 * Runs the entry screen on which goods leave stock as consumption, waste or shortage. The
 * constructor builds the widgets and the keys, then StartNewDocument creates a temporary document
 * whose id, Tmp_FzID, ties the goods entry, the grid, the totals and the issue together. Lines
 * come in through Entry, which calls back into lineDialog for their amounts and into refreshLines
 * once they are written. IssueFz packs the header fields into a record and hands it to
 * IssueDocument with a description of the checks, the procedure call and the outcomes; a success
 * starts the next temporary document on the same screen.
 */
#include "warehouse/documents/UFZ.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMasterLookups.h"
#include "core/UMessages.h"
#include "core/UTemporaryHold.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "goods/search/USearchKala.h"
#include "ledger/UFindCode.h"
#include "platform/db/Connection.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "warehouse/UTmpLine.h"
#include "documents/UDocumentPieces.h"
#include "warehouse/documents/UFzKinds.h"
#include "warehouse/documents/UGhabzLineDraft.h"
#include "documents/UGoodsLineEntry.h"
#include "warehouse/documents/ULessMojodi.h"
#include "warehouse/documents/USelectKalaToGhabz.h"
#include "warehouse/variants/USeletedKala_Detail.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Names this screen to the shared helpers: it is passed to the window base, the database wrapper,
// the number proposal and the issue, and it is the window's object name.
const QString kWho = QStringLiteral("F_FZ");
const QString kMsgFzNoNumber = QStringLiteral("لطفا\" شماره فاکتور هزينه کالا را وارد نماييد");
const QString kMsgFzCloseAsk =
    QStringLiteral("سند شما ذخيره نشده. مايل هستيد بدون ذخيره اطلاعات از اين قسمت خارج شويد؟");
// One above the highest issued number, so 41 gives 42, and coalesce turns the NULL of an empty
// table into 1. Nothing is reserved by it: two screens can propose the same number, and the issue
// then answers -1.
const db::SqlText kFzNumberProposal = "select (coalesce(Max(NuFZ),0)+1)  As NewNum From dbo.H_FZ";

// The lines of the temporary document with what the grid shows.
const char* const kLines =
    "SELECT d.RowID, d.K_Code, d.A_Code, a.A_Name, d.K_Qty1, d.K_Qty2, d.Price, d.Sum_Price, d.K_Num, d.K_Height, "
    "       d.K_Width, k.K_Thickness, u.Name, k.K_Name1, d.CtrMojodi, 'طرح | انقضا | سريال'::text AS KalaDetail "
    "FROM dbo.TmpDFactor d JOIN dbo.KalaId k ON k.K_Code = d.K_Code LEFT JOIN dbo.Unit1 u ON u.U_Code1 = k.U_Code1 "
    "JOIN dbo.AnbarID a ON a.A_Code = d.A_Code WHERE d.Id = :TmpId ORDER BY d.RowID";


// The date, the description and the recorder into the temporary header, in the issue's
// unit of work.
const TOperation kWriteFzHeader{
    .procedure = "Set_TmpHeaderNote;1",
    .args = {TArg("Id", "TmpId"), OrNull("Note"), OrNull("Trans_Name"), Const("Set_Trans", true), "Tarikh"},
    .success = TSuccess::NonNegative,
};

} // namespace

// Looked up from Kind on each call. Kind is const, so the same row comes back for the life of the
// window, and callers may keep the reference.
const TFzKind& TF_FZ::KindInfo() const { return FzKindOf(Kind); }

// The order matters. MsCentres gets its connection and its query before buildScreen hands it to
// the cost centre box; Entry, the column settings and setKindTexts need the widgets buildScreen
// creates; StartNewDocument comes last because it fills all of them.
TF_FZ::TF_FZ(QWidget* owner, const TFzOpen& open) : TDocumentWindow(owner, kWho), Kind(open.S_Fz_Kind)
{
    setObjectName(kWho);
    HelpContext = 1515;
    MsCentres.SetConnection(&FDM1->MSConnection1);
    MsLines.SetSQL(QString::fromUtf8(kLines));
    lookups::CostCentres(MsCentres);
    buildScreen();

    Entry = new TGoodsLineEntry(this, Ed_LockUpKala, &FDM1->MsKalaExistsForFZ);
    Entry->searchKind = F_kind::FK_GhabzAnbar;
    Entry->grid = TvKala;
    Entry->amounts = true;
    Entry->quickMissSearches = true;
    Entry->quickKeepsText = true;
    // Asked for at the time of use instead of being copied, since StartNewDocument puts another id
    // into Tmp_FzID after every successful issue.
    Entry->tempId = [this] { return Tmp_FzID; };
    UseWarehouseBox(Entry, cxLookupAnbar, FDM1->MsKalaExistsForFZ);
    Entry->lineDialog = [this](TLineDraft& d) { return lineDialog(d); };
    // The "code#quantity" entry adds its line without the dialog, so its price is computed here
    // from the same cost function that lineDialog uses.
    Entry->quickPriceFor = [](const TLineGoods& g, Quantity q) { return GetKalaArzesh(g.K_Code, q); };
    // The entry helper carries row ids as double while the grid locates by qint64, hence the cast.
    // The row just written becomes the one to locate after the reread.
    Entry->linesChanged = [this](double row) { refreshLines(qint64(row)); };

    TvKala->SetColumnVisible(QStringLiteral("K_Qty2"), CompanyOptions().P_WithR2);
    ShowDimensionColumns(TvKala);
    // The account button only for a group that may change the counter-party.
    BtnAccount->setVisible(HasGroupWorkFlag(GW_CanChangeTarafFactor));
    setKindTexts();
    setKeys();
    // Gets the address of Tmp_FzID, not its value, so the closing question follows whichever
    // temporary document is current.
    KeepTemporaryDocument({.id = &Tmp_FzID, .question = kMsgFzCloseAsk, .icon = mtWarning, .lockKeeps = true});
    StartNewDocument();
}

TF_FZ::~TF_FZ() = default;

void TF_FZ::buildScreen()
{
    QGridLayout* head = StartLayout();
    const auto label = [this](const QString& t) { return Caption(t); };
    EdTarikh = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "EdTarikh");
    Ed_NuFactor = ui::Named(new QLineEdit(this), "Ed_NuFactor");
    // A number reads from left to right even in a Persian form. AlignAbsolute stops Qt from
    // mirroring the left alignment in a right-to-left layout.
    Ed_NuFactor->setLayoutDirection(Qt::LeftToRight);
    Ed_NuFactor->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    cxLookupAnbar = ui::Named(new ui::LookupBox(this), "cxLookupAnbar");
    cxLookupAnbar->SetListSource(&FDM1->TAnbarID, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                                 {{QStringLiteral("CtrlMojodi"), QStringLiteral("کنترل")},
                                  {QStringLiteral("A_Name"), QStringLiteral("نام انبار")},
                                  {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}});
    LbAccount = ui::Named(label(QString()), "LbAccount");
    cxTextEdit3 = ui::Named(new QLineEdit(this), "cxTextEdit3");
    // Read-only because the text is just the name of an account. The code that is issued sits in
    // AccCode, and typing here would separate the two. The limit of 50 matches the left(50)
    // applied wherever the name is set.
    cxTextEdit3->setReadOnly(true);
    cxTextEdit3->setMaxLength(50);
    BtnAccount = ui::Named(new QToolButton(this), "BtnAccount");
    BtnAccount->setText(QStringLiteral("..."));
    BtnAccount->setToolTip(QStringLiteral("Ctrl+F3"));
    // Without focus of its own the button leaves the cursor in the field the user was working in.
    BtnAccount->setFocusPolicy(Qt::NoFocus);
    LbRecorder = ui::Named(label(QString()), "LbRecorder");
    cxTextEdit1 = ui::Named(new QLineEdit(this), "cxTextEdit1");
    LbDescription = ui::Named(label(QString()), "LbDescription");
    cxTextEdit2 = ui::Named(new QLineEdit(this), "cxTextEdit2");
    SpeedButton1 = ValuesButton(this, "SpeedButton1");
    Ed_LockUpKala = ui::Named(new QLineEdit(this), "Ed_LockUpKala");
    LookupMH = ui::Named(new ui::LookupBox(this), "LookupMH");
    LookupMH->SetListSource(&MsCentres, QStringLiteral("ExC_Code"), QStringLiteral("ExC_Name"),
                            {{QStringLiteral("ExC_Name"), QStringLiteral("نام مرکز هزینه")},
                             {QStringLiteral("ExC_Code"), QStringLiteral("کد مرکز هزینه")}});
    LookupMH->SetClearable(true);
    LbItems = ui::Named(new QLabel(this), "LbItems");
    LbTmpId = ui::Named(new QLabel(this), "LbTmpId");
    LbSum = ui::Named(new QLabel(this), "LbSum");

    head->addWidget(label(QStringLiteral("تاريخ ثبت فاکتور هزينه :")), 0, 0);
    head->addWidget(EdTarikh, 0, 1);
    head->addWidget(label(QStringLiteral("شماره ثبت فاکتور هزينه :")), 0, 2);
    head->addWidget(Ed_NuFactor, 0, 3);
    head->addWidget(label(QStringLiteral("انتخاب انبار : (Ctrl+F2)")), 0, 4);
    head->addWidget(cxLookupAnbar, 0, 5);
    head->addWidget(LbAccount, 1, 0);
    auto* account = new QHBoxLayout;
    account->addWidget(cxTextEdit3, 1);
    account->addWidget(BtnAccount);
    head->addLayout(account, 1, 1);
    head->addWidget(LbRecorder, 1, 2);
    head->addWidget(cxTextEdit1, 1, 3);
    head->addWidget(label(QStringLiteral("انتخاب مرکز هزینه : ")), 1, 4);
    head->addWidget(LookupMH, 1, 5);
    head->addWidget(LbDescription, 2, 0);
    head->addLayout(DescriptionRow(cxTextEdit2, SpeedButton1), 2, 1, 1, 3);
    head->addWidget(label(QStringLiteral("جستجوي کالا :")), 2, 4);
    head->addWidget(Ed_LockUpKala, 2, 5);
    head->setColumnStretch(1, 2);
    head->setColumnStretch(3, 2);
    head->setColumnStretch(5, 2);

    TvKala = LinesGrid(QList<grid::GridColumn>{DetailColumn(),
                                               {QStringLiteral("Sum_Price"), QStringLiteral("جمع مبلغ"), 110, true, true},
                                               {QStringLiteral("K_Qty2"), QStringLiteral("تعداد در کارتن"), 90, true, true},
                                               {QStringLiteral("Name"), QStringLiteral("واحد"), 70, true, true},
                                               {QStringLiteral("Price"), QStringLiteral("ارزش ريالي واحد"), 110, true, true},
                                               {QStringLiteral("K_Qty1"), QStringLiteral("مقدار"), 80, true, true}}
                       + DimensionColumns()
                       + QList<grid::GridColumn>{{QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 240, true, true},
                                                 {QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 80, false, true},
                                                 {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 120, true, true},
                                                 {QStringLiteral("RowID"), QString(), 80, false, true}});
    using D = TFSeletedKala_Detail;
    // The button index follows the three parts of the KalaDetail text in kLines: 0 opens the
    // models, 1 the expiry batches, and the remaining one the serials. Changing the order there
    // means changing it here.
    ConnectDetailButtons(TvKala, [this](int b) { ShowLineDetail(b == 0 ? D::SKD_TmpModel : b == 1 ? D::SKD_TmpExp : D::SKD_TmpSerial); });

    auto* strip = new QHBoxLayout;
    // The position in this array is the index into Sections, and the connections below rely on it.
    // For example, index 3 shows the F4 text, is named Section3 and is connected to ChangeLine. A
    // text moved here without its connection would label the wrong action.
    const char* const texts[] = {"S+F8= سريال کالا", "S+F7 = سري ساخت کالا", "S+F6 = طرح کالا",
                                 "F4 = اصلاح مقدار", "F3 = حذف کالا", "F2 = اضافه کردن کالا"};
    for (int i = 0; i < 6; ++i) {
        Sections[i] = DocumentSection(this, QString::fromUtf8(texts[i]), qPrintable(QStringLiteral("Section%1").arg(i)));
        strip->addWidget(Sections[i]);
    }
    Root()->addLayout(strip);
    auto* foot = new QHBoxLayout;
    for (QLabel* l : {LbItems, LbTmpId, LbSum})
        foot->addWidget(l);
    foot->addStretch();
    Root()->addLayout(foot);

    IssueButtons(QStringLiteral("صدور  Ctrl+S"), dxButton4, QStringLiteral(" صدور و چاپ  Ctrl+P"), dxButton3, dxButton1);
    auto* menu = new QMenu(dxButton4);
    QAction* named = menu->addAction(QStringLiteral("صدور فاکتور در سند مورد نظر"));
    named->setObjectName(QStringLiteral("MnIssueInVoucher"));
    named->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_S));
    dxButton4->setMenu(menu);

    connect(Sections[0], &QPushButton::clicked, this, [this] { ShowLineDetail(TFSeletedKala_Detail::SKD_TmpSerial); });
    connect(Sections[1], &QPushButton::clicked, this, [this] { ShowLineDetail(TFSeletedKala_Detail::SKD_TmpExp); });
    connect(Sections[2], &QPushButton::clicked, this, [this] { ShowLineDetail(TFSeletedKala_Detail::SKD_TmpModel); });
    connect(Sections[3], &QPushButton::clicked, this, &TF_FZ::ChangeLine);
    connect(Sections[4], &QPushButton::clicked, this, &TF_FZ::DeleteLine);
    connect(Sections[5], &QPushButton::clicked, this, &TF_FZ::OpenGoodsSearch);
    // A button with a menu opens its menu on a press: the plain issue is its first item.
    QAction* issueNow = new QAction(QStringLiteral("صدور  Ctrl+S"), menu);
    issueNow->setObjectName(QStringLiteral("MnIssue"));
    menu->insertAction(named, issueNow);
    connect(issueNow, &QAction::triggered, this, [this] { IssueFz(false); });
    connect(named, &QAction::triggered, this, [this] { IssueFz(false, true); });
    connect(dxButton3, &QPushButton::clicked, this, [this] { IssueFz(true); });
    connect(dxButton1, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(BtnAccount, &QToolButton::clicked, this, &TF_FZ::ChangeAccount);
    connect(cxLookupAnbar, &ui::LookupBox::Chosen, this, &TF_FZ::WarehouseChanged);
    // The list of stored descriptions depends on the kind, so the box gets a function that reads
    // definedValues from the kind's row.
    Description = new TDescriptionBox(cxTextEdit2, SpeedButton1, [this] { return KindInfo().definedValues; }, kWho);
}

void TF_FZ::setKeys()
{
    const auto detail = [this](TFSeletedKala_Detail::TSKD_FormKind kind) { return [this, kind] { ShowLineDetail(kind); }; };
    // Some combinations fit two entries: Ctrl+F2 matches its own entry and the F2 entry with Any.
    // The narrower one stands first for F2, F3 and F6, and a new combination belongs before the
    // Any entry of its key.
    SetKeys({
        {Qt::Key_Escape, TKeyMods::Any, [this] { CloseScreen(); }},
        {Qt::Key_S, TKeyMods::Ctrl, [this] { IssueFz(false); }},
        {Qt::Key_S, TKeyMods::Shift, [this] { IssueFz(false, true); }},
        {Qt::Key_P, TKeyMods::Ctrl, [this] { IssueFz(true); }},
        {Qt::Key_F2, TKeyMods::Ctrl, [this] {
             cxLookupAnbar->setFocus();
             cxLookupAnbar->DropDown();
         }},
        {Qt::Key_F2, TKeyMods::Any, [this] { OpenGoodsSearch(); }},
        {Qt::Key_F3, TKeyMods::Ctrl, [this] { ChangeAccount(); }},
        {Qt::Key_F3, TKeyMods::Any, [this] { DeleteLine(); }},
        {Qt::Key_F4, TKeyMods::Any, [this] { ChangeLine(); }},
        {Qt::Key_F6, TKeyMods::Shift, detail(TFSeletedKala_Detail::SKD_TmpModel)},
        {Qt::Key_F6, TKeyMods::Any, [this] { cxTextEdit1->setFocus(); }},
        {Qt::Key_F7, TKeyMods::Shift, detail(TFSeletedKala_Detail::SKD_TmpExp)},
        {Qt::Key_F8, TKeyMods::Shift, detail(TFSeletedKala_Detail::SKD_TmpSerial)},
    });
    // F3 is bound with no modifier here, so that Ctrl+F3 pressed in the grid is not taken for a
    // delete and remains the key for the account.
    SetWidgetKeys(TvKala, {{Qt::Key_F3, TKeyMods::None, [this] { DeleteLine(); }},
                           {Qt::Key_F4, TKeyMods::Any, [this] { ChangeLine(); }}});
    // Enter leads from the date to the number, the warehouse and the goods search, and from the
    // recorder to the description and the goods search. The step out of the warehouse box has a
    // condition: without a chosen warehouse there is no goods list to search.
    SetEnterSteps({FocusOnEnter(cxTextEdit2, Ed_LockUpKala),
                   FocusOnEnter(cxLookupAnbar, Ed_LockUpKala, [this] { return cxLookupAnbar->HasChoice(); }),
                   FocusOnEnter(EdTarikh, Ed_NuFactor), FocusOnEnter(Ed_NuFactor, cxLookupAnbar),
                   FocusOnEnter(cxTextEdit1, cxTextEdit2)});
    WatchDate(EdTarikh, kMsgDocumentBadDate);
}

// Needs the labels from buildScreen. The key hint F6 is appended here, as the kind table holds the
// bare label.
void TF_FZ::setKindTexts()
{
    const TFzKind& k = KindInfo();
    setWindowTitle(k.caption);
    LbAccount->setText(k.accountLabel);
    LbRecorder->setText(k.recorderLabel + QStringLiteral(" (F6)"));
    LbDescription->setText(k.descriptionLabel);
    setToolTip(k.title);
    setAccessibleDescription(k.title);
}

// ---------------------------------------------------------------------------------------
// A new document

void TF_FZ::StartNewDocument()
{
    // Brings the screen back to its empty state, both on opening and after each issue. The lines
    // query is closed before the id changes, so the rows of the previous document do not stay
    // behind under the new one.
    EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Now()));
    MsLines.Close();
    for (QLineEdit* e : {Ed_NuFactor, cxTextEdit1, cxTextEdit2, cxTextEdit3, Ed_LockUpKala})
        e->clear();
    LbTmpId->clear();
    LbItems->clear();
    // The account chosen for the previous document must not carry over. The box is refilled below
    // with the name of the default account while the code stays empty, which is what tells the
    // issue that nobody chose one.
    AccCode.clear();
    // Set to zero before the attempt, so that a failed creation does not leave the id of the
    // document just issued, to which new lines would then be added.
    Tmp_FzID = 0;
    TryDatabase(kWho, kMsgInsertFailed, [this] { Tmp_FzID = NewTmpDocument(); });
    ProposeNumber();
    TryDatabase(kWho, {}, [this] {
        db::Query q(&FDM1->MSConnection1);
        // A column name cannot be a bound parameter, so it is put into the text. It comes from the
        // fixed kind table and never from user input; keep it that way.
        q.SetSQL(QStringLiteral("SELECT Ltrim(a.Acc_Name) AS Acc_Name FROM dbo.AutoHesab h JOIN dbo.Accounting_Code a "
                                "ON a.Acc_Code = h.%1 WHERE h.R_ID = 1")
                     .arg(QString::fromUtf16(KindInfo().defaultColumn)));
        q.Open();
        cxTextEdit3->setText(q.IsEmpty() ? QString() : q.FieldByName(u"Acc_Name").AsString().left(50));
    });
    // Runs after the new id is set, so the grid, the count and the sum all describe the new
    // document.
    refreshLines();
    cxLookupAnbar->Reload();
    cxLookupAnbar->setCurrentIndex(-1);
    // With a single warehouse there is nothing to choose: it is selected and its goods list opened
    // at once. With two or more the box stays empty until the user picks one.
    if (FDM1->TAnbarID.Active() && FDM1->TAnbarID.RecordCount() == 1) {
        FDM1->TAnbarID.First();
        cxLookupAnbar->SetKeyValue(FDM1->TAnbarID.FieldByName(u"A_Code").Value());
        reopenGoodsList();
    }
}

void TF_FZ::ProposeNumber()
{
    Ed_NuFactor->setText(QString::number(ProposeDocumentNumber(kFzNumberProposal, kWho)));
}

void TF_FZ::ChangeAccount()
{
    // Repeats the test that hides the button, because Ctrl+F3 reaches this method without the
    // button.
    if (!HasGroupWorkFlag(GW_CanChangeTarafFactor))
        return;
    TFindCodeOpen o;
    o.page = TFindCodePage::Tree;
    o.below = cxTextEdit3;
    // The name and the code are replaced together. If the search is left without a choice, both
    // keep their former values.
    if (const auto c = FindAccountCode(this, o)) {
        cxTextEdit3->setText(c->AccName.left(50));
        AccCode = c->AccCode;
    }
}

void TF_FZ::reopenGoodsList()
{
    // Without a chosen warehouse the list is opened with an empty code.
    const QString a = cxLookupAnbar->HasChoice() ? cxLookupAnbar->KeyValue().toString() : QString();
    TryDatabase(kWho, {}, [&] { FDM1->OpenKalaList(FDM1->MsKalaExistsForFZ, a); });
}

void TF_FZ::WarehouseChanged()
{
    // The typed text was meant for the goods of the former warehouse, so it is dropped before the
    // list changes.
    Ed_LockUpKala->clear();
    reopenGoodsList();
    if (cxLookupAnbar->HasChoice())
        Ed_LockUpKala->setFocus();
}

void TF_FZ::selectWarehouse(const QString& a)
{
    // Setting the value with signals on could run WarehouseChanged, which clears the search text
    // and moves the focus in the middle of a line change. The blocker prevents that, so the goods
    // list has to be reopened by hand below.
    const QSignalBlocker quiet(cxLookupAnbar);
    cxLookupAnbar->SetKeyValue(a);
    reopenGoodsList();
}

// ---------------------------------------------------------------------------------------
// Lines

void TF_FZ::refreshLines(qint64 locateRow)
{
    // The lines are read first, as the count shown below belongs to them. The sum is taken from
    // the temporary header and not added up from the grid; if that read fails, the label shows the
    // initial value of sum.
    ReadLines(Tmp_FzID, locateRow);
    Currency sum;
    TryDatabase(kWho, {}, [&] {
        sum = db::ValueConv::AsCurrency(TmpHeaderFacts(Tmp_FzID).Value(u"Sum_Price"));
    });
    LbItems->setText(QStringLiteral("تعداد اقلام: ") + QString::number(LineCount()));
    LbTmpId->setText(QStringLiteral("سري فاکتور : ") + QString::number(Tmp_FzID));
    LbSum->setText(QStringLiteral("جمع ارزش کالاهاي انتخابي : ") + CurrToGroupedStr(sum));
}

bool TF_FZ::lineDialog(TLineDraft& d)
{
    // Three cases meet here: a new line gives true, an existing line under F4 gives true through
    // editing_, and an existing line reached by the repeat rule gives false. The price itself is
    // computed after the dialog, because d.qty can still change in it. Suppose the quantity goes
    // from 5 to 8: the cost is asked for 8.
    const bool reprice = !d.existing || editing_;
    // A dialog set through the hook takes the place of the built-in one and follows the same rule:
    // false means cancelled, and the line is left unpriced.
    if (LineDialog()) {
        if (!LineDialog()(*this, d))
            return false;
    } else if (!ShowGhabzDraftDialog(this, d,
                                     {.tmpId = Tmp_FzID, .warehouseName = cxLookupAnbar->currentText(),
                                      .docDate = EdTarikh->Date(), .fzKind = int(KindInfo().lineKind)})) {
        return false;
    }
    // A new line, and a line changed with F4, is valued at the cost of its quantity; the
    // repeat rule's update keeps the line's unit value.
    if (reprice)
        d.amounts.Price = GetKalaArzesh(d.goods.K_Code, d.qty);
    return true;
}

void TF_FZ::OpenGoodsSearch() { Entry->OpenSearch(); }

void TF_FZ::ChangeLine()
{
    if (!HasLine())
        return;
    // The flag covers exactly the EditLine call, within which lineDialog is called back. Left on,
    // it would make the repeat rule revalue lines whose unit value should stay.
    editing_ = true;
    // The line may stand in another warehouse than the one in the box, so the entry helper gets
    // selectWarehouse to switch the box and the goods list quietly.
    Entry->EditLine(MsLines.FieldByName(u"RowID").AsFloat(), [this](const QString& a) { selectWarehouse(a); });
    editing_ = false;
}

void TF_FZ::DeleteLine()
{
    // The reread is needed just when a line was really removed; a refused question leaves the grid
    // and its position alone.
    if (DeleteCurrentLine(Tmp_FzID, kMsgAskDeleteGoodsLine))
        refreshLines();
}

void TF_FZ::ShowLineDetail(int kind)
{
    if (HasLine())
        ShowTmpLineDetail(this, kWho, TFSeletedKala_Detail::TSKD_FormKind(kind), MsLines, Tmp_FzID);
}

// ---------------------------------------------------------------------------------------
// The issue

bool TF_FZ::IssueFz(bool print, bool askVoucher)
{
    const TFzKind& k = KindInfo();
    const QString date = EdTarikh->Date();
    const QString number = Ed_NuFactor->text().trimmed();
    // The number is kept in two forms: the trimmed text for the checks and the activity record,
    // and nu for the procedure, the success text and the printout. Text that is no 32-bit number
    // is caught by the NotInt32 check, not here.
    qint32 nu = 0;
    issue::ReadInt32(number, nu);
    const QDate when = FarsiStrToDate(date);
    const auto shortage = [when](TLessMojodiKind kind) {
        return TIssueShortage{.kinds = {int(kind)}, .date = when};
    };

    TDocumentIssue d;
    d.who = kWho;
    d.owner = this;
    d.tempId = Tmp_FzID;
    // Each check names the control that gets the focus. Blank stands before NotInt32 so that an
    // empty number brings its own message instead of the one for a malformed number.
    d.checks = {issue::BeforeYear(date, EdTarikh),
                issue::AfterYear(date, EdTarikh),
                issue::NoLines(LineCount(), Ed_LockUpKala),
                issue::Blank(number, Ed_NuFactor, kMsgFzNoNumber),
                issue::NotInt32(number, Ed_NuFactor),
                issue::NotPositive(number, Ed_NuFactor)};
    // The voucher number starts as 0 in the record. With Ask the user names an existing voucher
    // for the NuSanad field; otherwise the choice is left to the server.
    d.voucher = askVoucher ? TVoucherChoice::Ask : TVoucherChoice::Server;
    d.voucherField = QStringLiteral("NuSanad");
    d.prepare = {kWriteFzHeader};
    // The kinds differ in the procedure and in the name of its account parameter; the rest of the
    // call is shared. NuGhabz goes in as 0 and comes back as the number of the dispatch note,
    // which the success text reads.
    d.call = TOperation{.procedure = QString::fromUtf16(k.procedure),
                        .args = {TArg(k.accountParam, "Acc", true), OrNull("ExpenseCenter"), "TmpId", "NuFz", "NuSanad",
                                 "NuGhabz"},
                        .outputs = {QStringLiteral("NuGhabz")}};
    const auto text = [&k](int code) { return FzIssueText(k, code); };
    // Maps the procedure's results to a text and a place to continue. On -1 the number is proposed
    // again and the tail adds it from the box to the text. On -3 the closing is posted to the
    // event loop, so the window does not close inside its own issue call. Codes -4, -6, -8, -15
    // and -19 also name a shortage list for the document's date.
    d.outcomes = {
        {.code = -1525},
        {.code = -1, .text = text(-1), .focus = TvKala, .tail = [this] { return Ed_NuFactor->text(); },
         .before = [this] { ProposeNumber(); }},
        {.code = -2, .text = text(-2), .focus = Ed_NuFactor},
        {.code = -3, .text = text(-3), .after = [this] { QTimer::singleShot(0, this, [this] { CloseScreen(); }); }},
        {.code = -4, .text = text(-4), .focus = TvKala, .shortage = shortage(TLessMojodiKind::LK_OnForosh)},
        {.code = -5, .text = text(-5), .focus = dxButton1},
        {.code = -6, .text = text(-6), .focus = TvKala, .shortage = shortage(TLessMojodiKind::LM_OnForosh)},
        {.code = -7, .text = text(-7), .focus = TvKala},
        {.code = -8, .text = text(-8), .focus = TvKala, .shortage = shortage(TLessMojodiKind::LC_OnForosh)},
        {.code = -10, .text = text(-10), .focus = dxButton1},
        {.code = -11, .text = text(-11), .focus = dxButton1},
        {.code = -12, .text = text(-12), .focus = TvKala},
        {.code = -14, .text = text(-14), .focus = TvKala},
        {.code = -15, .text = text(-15), .focus = TvKala, .shortage = shortage(TLessMojodiKind::LE_OnForosh)},
        {.code = -16, .text = text(-16), .focus = TvKala},
        {.code = -17, .text = text(-17), .focus = TvKala},
        {.code = -18, .text = text(-18), .focus = TvKala},
        {.code = -19, .text = text(-19), .focus = TvKala, .shortage = shortage(TLessMojodiKind::LS_OnForosh)},
    };
    // An unlisted result is no success: the kind's issue error, and the document stays.
    d.failure = k.issueFailed;
    // The kind and the number are captured by value, so the text does not depend on the number
    // box, which StartNewDocument refills. An invoice 15 with dispatch note 240 shows both numbers
    // on lines of their own.
    d.success = [k, nu](const TIssueResult& r) {
        return k.issued + QStringLiteral("\r\nشماره فاکتور = ") + QString::number(nu) + QStringLiteral("\rشماره حواله از انبار  =  ")
               + r.out.Text(u"NuGhabz");
    };
    d.activity = {AcKindCreate, k.activity, QStringLiteral("RefNu")};
    if (print)
        d.print = TIssuePrint{.group = QStringLiteral("F_Fz_S"), .fill = [nu](report::Report& r) {
            SetPrintParam(r, QStringLiteral("NuFz"), u"NuFz", QString::number(nu));
        }};
    // The focus is set after the reset, ready for the first line of the next document.
    d.issued = [this](const TIssueResult&) {
        StartNewDocument();
        Ed_LockUpKala->setFocus();
    };

    // The field names are the link to kWriteFzHeader, d.call and d.activity, which refer to them
    // as strings. A name changed here must be changed there too, as the compiler does not notice a
    // mismatch.
    TRecord rec;
    rec.Set(QStringLiteral("Acc"), AccCode.trimmed());
    rec.Set(QStringLiteral("ExpenseCenter"), LookupMH->HasChoice() ? LookupMH->KeyValue().toString().trimmed() : QString());
    rec.Set(QStringLiteral("TmpId"), Tmp_FzID);
    rec.Set(QStringLiteral("NuFz"), nu);
    rec.Set(QStringLiteral("RefNu"), number);
    rec.Set(QStringLiteral("NuSanad"), 0);
    rec.Set(QStringLiteral("NuGhabz"), 0);
    // An invalid date is stored as a null value and not as an empty string; a valid one is
    // converted from the Persian calendar text to the ISO form, such as 2024-03-20.
    rec.Set(QStringLiteral("Tarikh"), when.isValid() ? QVariant(when.toString(Qt::ISODate)) : QVariant());
    rec.Set(QStringLiteral("Note"), cxTextEdit2->text());
    rec.Set(QStringLiteral("Trans_Name"), cxTextEdit1->text().trimmed());
    return IssueDocument(std::move(d), std::move(rec)).Ok();
}

// ---------------------------------------------------------------------------------------
// Showing

void TF_FZ::FormShow()
{
    // Closing before opening forces a fresh read, so cost centres added since the last showing
    // appear. The box is reloaded afterwards and its choice cleared.
    TryDatabase(kWho, {}, [this] {
        MsCentres.Close();
        MsCentres.Open();
    });
    LookupMH->Reload();
    LookupMH->setCurrentIndex(-1);
    // StartNewDocument has already selected a sole warehouse, in which case the user can begin
    // with the goods at once.
    if (cxLookupAnbar->HasChoice())
        Ed_LockUpKala->setFocus();
    else
        cxLookupAnbar->setFocus();
}

void RegisterFzScreen()
{
    // Three menu actions share one screen class and differ in the kind they open it with. The
    // action named Factor_Kasry opens the kind called SFz_Mafghod.
    RegisterScreen<TF_FZ, TFzOpen>(QStringLiteral("TF_FZ"),
                                   {{"Factor_Masraf", {.S_Fz_Kind = Type_Fz::SFz_Masraf}},
                                    {"Factor_Zayeat", {.S_Fz_Kind = Type_Fz::SFz_Zayeat}},
                                    {"Factor_Kasry", {.S_Fz_Kind = Type_Fz::SFz_Mafghod}}});
}
