/*
 * Enters one warehouse note, a goods receipt or a dispatch, and issues it through a stored
 * procedure. The constructor builds the boxes and wires Entry, which adds goods lines to a
 * temporary document numbered TmpGhabzID; refreshLines shows them in the grid. NewGhabz starts a
 * blank note under a new temporary number and runs again after a successful issue. Sodor gathers
 * the boxes into a record, hands it to IssueDocument with its checks and result texts, then prints
 * if asked. The goods list behind the search is FDM1's and follows the chosen warehouse, while
 * edFromCode keeps the description's own completion from triggering itself.
 */
#include "warehouse/documents/UGhabzAnbar.h"

#include "core/GeneralUnit.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/USession.h"
#include "core/UMessages.h"
#include "core/UTemporaryHold.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "core/UTextUtils.h"
#include "core/UVisibilityGrant.h"
#include "goods/search/USearchKala.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTypes.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "shell/UDefined_Value.h"
#include "warehouse/UTmpLine.h"
#include "documents/UDocumentPieces.h"
#include "documents/UGoodsLineEntry.h"
#include "warehouse/documents/ULessMojodi.h"
#include "warehouse/documents/UGhabzLineDraft.h"
#include "warehouse/variants/USeletedKala_Detail.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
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

// Background of the two party labels: the pale one is the usual state, the pink one tells the user
// that the party has a note to click for.
const QString kNormalPartyColour = QStringLiteral("background-color: rgb(255, 255, 242);");
const QString kNotePartyColour = QStringLiteral("background-color: rgb(255, 202, 228);");

// The grid's lines of one temporary document. The goods, warehouse and Inventory joins are inner,
// so a line shows up when its goods have an Inventory row in its warehouse; a missing unit or
// shelf leaves that name blank. Inventory is matched on warehouse and goods together, because the
// shelf belongs to the pair.
const char* const kLinesSql =
    "SELECT D.RowID, D.Id, D.A_Code, D.K_Code, D.K_Qty1, D.K_Qty2, D.K_Height, D.K_Width, D.K_Num, D.CtrMojodi,\n"
    "       K.K_Name1, K.K_Thickness, U.Name, A.A_Name, P.AP_Name\n"
    "FROM dbo.TmpDFactor D\n"
    "JOIN dbo.KalaId K ON K.K_Code = D.K_Code\n"
    "LEFT JOIN dbo.Unit1 U ON U.U_Code1 = K.U_Code1\n"
    "JOIN dbo.AnbarID A ON A.A_Code = D.A_Code\n"
    "JOIN dbo.Inventory I ON I.A_Code = D.A_Code AND I.K_Code = D.K_Code\n"
    "LEFT JOIN dbo.AnbarPart P ON P.AP_ID = I.AP_ID\n"
    "WHERE D.Id = :TmpId\n"
    "ORDER BY D.RowID";

} // namespace

// Builds the window in a fixed order: the kind, the query, the widgets, Entry, the connections and
// keys, and last NewGhabz, which uses them.
TFGhabzAnbar::TFGhabzAnbar(QWidget* owner, const TGhabzAnbarOpen& open)
    : TDocumentWindow(owner, QStringLiteral("FGhabzAnbar")), kind_(open.Selected_GhabzKala)
{
    // An unspecified kind opens as a receipt. This has to be settled before Entry->receipt and
    // NewGhabz read it.
    if (kind_ == Type_GhbazAnbar::Non_selected)
        kind_ = Type_GhbazAnbar::Resid_Kala;
    setObjectName(QStringLiteral("FGhabzAnbar"));
    setWindowTitle(QStringLiteral("قبض انبار"));
    // The text is set once; the temporary number is a parameter, so the same query serves later
    // notes of this window.
    MsTmpDFactor.SetSQL(QString::fromLatin1(kLinesSql));
    // An empty note goes when the window closes, also during the automatic lock; one with
    // lines is asked for, or kept for later by the lock.
    KeepTemporaryDocument(
        {.id = &TmpGhabzID, .question = kMsgGhabzAskClose, .icon = mtWarning, .lockKeeps = true, .lockKeepsEmpty = false});

    auto* root = new QVBoxLayout(this);

    // The header.
    auto* head = new QFrame(this);
    head->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(head);
    auto label = [&](const QString& t) { return new QLabel(t, head); };
    EdTarikh = ui::Named(new ui::SolarDateEdit(head, ui::SolarDateEdit::Entry::MonthAndDay), "EdTarikh");
    // The pattern lets digits, plus and minus in, so text such as -5 or 3-4 can be typed here.
    // Whether it is a usable number is decided in Sodor by the NotInt32 and NotPositive checks.
    cxTextEdit4 = ui::Named(new ui::LatinEdit(head, 12, QStringLiteral("0-9+\\-")), "cxTextEdit4");
    cxTextEdit4->setLayoutDirection(Qt::LeftToRight);
    L_NumberCaption = ui::Named(label(QString()), "L_NumberCaption");
    cxLookupAnbar = ui::Named(new ui::LookupBox(head), "cxLookupAnbar");
    cxLookupAnbar->SetListSource(&FDM1->TAnbarID, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                                 {{QStringLiteral("CtrlMojodi"), QStringLiteral("کنترل")},
                                  {QStringLiteral("A_Name"), QStringLiteral("نام انبار")},
                                  {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}});
    B_Party = ui::Named(new QPushButton(head), "B_Party");
    B_Party->setFocusPolicy(Qt::NoFocus);
    Label12 = ui::Named(new QLabel(head), "Label12");
    Label27 = ui::Named(new QLabel(head), "Label27");
    // A QLabel has no clicked signal, so both party labels send their events through eventFilter,
    // where a mouse release opens the party's note.
    for (QLabel* l : {Label12, Label27}) {
        l->setAutoFillBackground(true);
        l->setMinimumWidth(140);
        l->setFrameShape(QFrame::Panel);
        l->installEventFilter(this);
    }
    Label27->setLayoutDirection(Qt::LeftToRight);
    cxTextEdit5 = ui::Named(new QLineEdit(head), "cxTextEdit5");
    cxTextEdit3 = ui::Named(new QLineEdit(head), "cxTextEdit3");
    B_Sender = ui::Named(new QToolButton(head), "B_Sender");
    B_Receiver = ui::Named(new QToolButton(head), "B_Receiver");
    B_Sender->setText(QStringLiteral("..."));
    B_Receiver->setText(QStringLiteral("..."));
    B_Sender->setToolTip(QStringLiteral("انتخاب نام تحويل دهنده کالا"));
    B_Receiver->setToolTip(QStringLiteral("انتخاب نام تحويل گيرنده کالا"));
    B_Sender->setFocusPolicy(Qt::NoFocus);
    B_Receiver->setFocusPolicy(Qt::NoFocus);
    cxTextEdit2 = ui::Named(new QLineEdit(head), "cxTextEdit2");
    L_DescCaption = ui::Named(label(QString()), "L_DescCaption");
    cxTextEdit1 = ui::Named(new QLineEdit(head), "cxTextEdit1");

    g->addWidget(label(QStringLiteral("تاريخ قبض انبار :")), 0, 0);
    g->addWidget(EdTarikh, 0, 1);
    g->addWidget(L_NumberCaption, 0, 2);
    g->addWidget(cxTextEdit4, 0, 3);
    g->addWidget(label(QStringLiteral("انتخاب انبار :")), 0, 4);
    g->addWidget(cxLookupAnbar, 0, 5);
    g->addWidget(label(QStringLiteral("(Ctrl+F2)")), 0, 6);
    auto* party = new QHBoxLayout;
    party->addWidget(B_Party);
    party->addWidget(Label12, 1);
    party->addWidget(Label27);
    g->addLayout(party, 1, 0, 1, 7);
    g->addWidget(label(QStringLiteral("نام تحويل دهنده :")), 2, 0);
    auto* sender = new QHBoxLayout;
    sender->addWidget(cxTextEdit5, 1);
    sender->addWidget(B_Sender);
    g->addLayout(sender, 2, 1, 1, 2);
    g->addWidget(label(QStringLiteral("نام تحويل گيرنده :")), 2, 3);
    auto* receiver = new QHBoxLayout;
    receiver->addWidget(cxTextEdit3, 1);
    receiver->addWidget(B_Receiver);
    g->addLayout(receiver, 2, 4, 1, 3);
    g->addWidget(L_DescCaption, 3, 0);
    g->addWidget(cxTextEdit2, 3, 1, 1, 6);
    g->addWidget(label(QStringLiteral("جستجوي کالا :")), 4, 0);
    g->addWidget(cxTextEdit1, 4, 1, 1, 6);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);
    root->addWidget(head);

    // The line commands and the grid.
    HeaderBar = ui::Named(new QWidget(this), "HeaderBar");
    auto* bar = new QHBoxLayout(HeaderBar);
    bar->setContentsMargins(0, 0, 0, 0);
    B_Add = DocumentSection(HeaderBar, QStringLiteral("F2 = اضافه کردن کالا"), "B_Add");
    B_Delete = DocumentSection(HeaderBar, QStringLiteral("F3 = حذف کالا"), "B_Delete");
    B_Edit = DocumentSection(HeaderBar, QStringLiteral("F4 = اصلاح"), "B_Edit");
    B_Models = DocumentSection(HeaderBar, QStringLiteral("Shift+F6 = طرح کالا"), "B_Models");
    B_Expiry = DocumentSection(HeaderBar, QStringLiteral("Shift+F7 = سري ساخت"), "B_Expiry");
    B_Serials = DocumentSection(HeaderBar, QStringLiteral("Shift+F8 = سريال کالا"), "B_Serials");
    for (QPushButton* b : {B_Add, B_Delete, B_Edit, B_Models, B_Expiry, B_Serials})
        bar->addWidget(b);
    bar->addStretch(1);
    root->addWidget(HeaderBar);

    cxGrid1 = ui::Named(new grid::GridView(this), "cxGrid1");
    // Business kinds 4 and 5 work with measurements: thickness, both dimensions and the piece
    // count are then visible. For other kinds the columns exist but stay hidden.
    const bool dims = Installation().BusinessKind == 4 || Installation().BusinessKind == 5;
    cxGrid1->SetColumns({
        {.field = QStringLiteral("A_Name"), .caption = QStringLiteral("نام انــــبار "), .width = 130},
        {.field = QStringLiteral("AP_Name"), .caption = QStringLiteral("نام قفسه"), .width = 90},
        {.field = QStringLiteral("K_Code"), .caption = QStringLiteral("کد کالا"), .width = 80, .visible = false},
        {.field = QStringLiteral("K_Name1"), .caption = QStringLiteral("نام کالا"), .width = 260},
        {.field = QStringLiteral("K_Thickness"), .caption = QStringLiteral("ضخامت"), .width = 60, .visible = dims},
        {.field = QStringLiteral("K_Width"), .caption = QStringLiteral("طول"), .width = 60, .visible = dims},
        {.field = QStringLiteral("K_Height"), .caption = QStringLiteral("عرض"), .width = 60, .visible = dims},
        {.field = QStringLiteral("K_Num"), .caption = QStringLiteral("تعداد"), .width = 60, .visible = dims},
        {.field = QStringLiteral("K_Qty1"), .caption = QStringLiteral("مقدار"), .width = 90},
        {.field = QStringLiteral("Name"), .caption = QStringLiteral("واحد"), .width = 70},
        {.field = QStringLiteral("K_Qty2"), .caption = QStringLiteral("تعداد در کارتن"), .width = 90, .visible = CompanyOptions().P_WithR2},
    });
    cxGrid1->SetDataSet(&MsTmpDFactor);
    root->addWidget(cxGrid1, 1);

    // The line's details ("جزئيات کالا").
    auto* details = new QHBoxLayout;
    details->addWidget(new QLabel(QStringLiteral("جزئيات کالا"), this));
    auto* bm = ui::Named(new QPushButton(QStringLiteral("طرح"), this), "B_LineModels");
    auto* be = ui::Named(new QPushButton(QStringLiteral("انقضا"), this), "B_LineExpiry");
    auto* bs = ui::Named(new QPushButton(QStringLiteral("سريال"), this), "B_LineSerials");
    // These repeat the header bar's three detail buttons. Without focus of their own, a click
    // leaves the keyboard where it was, in the grid or a box.
    for (QPushButton* b : {bm, be, bs}) {
        b->setFocusPolicy(Qt::NoFocus);
        details->addWidget(b);
    }
    details->addStretch(1);
    root->addLayout(details);

    // The footer and the commands.
    auto* foot = new QHBoxLayout;
    L_TmpId = ui::Named(new QLabel(this), "L_TmpId");
    L_Items = ui::Named(new QLabel(this), "L_Items");
    L_NotFound = ui::Named(new QLabel(this), "L_NotFound");
    L_NotFound->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
    foot->addWidget(L_TmpId);
    foot->addWidget(L_Items);
    foot->addWidget(L_NotFound);
    foot->addStretch(1);
    B_Sodor = ui::Named(new QPushButton(QStringLiteral("صدور   Ctrl+S"), this), "B_Sodor");
    // A plain click issues and prints; the arrow opens the menu (the fax).
    B_SodorPrint = ui::Named(new QToolButton(this), "B_SodorPrint");
    B_SodorPrint->setText(QStringLiteral("صدور و چاپ  Ctrl+P"));
    B_SodorPrint->setPopupMode(QToolButton::MenuButtonPopup);
    B_SodorPrint->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // setMenu does not take ownership of the menu; the button as parent does, so the menu and its
    // actions go with it.
    auto* menu = new QMenu(B_SodorPrint);
    A_SodorFax = menu->addAction(QStringLiteral("صدور و ارسال فکس"));
    A_SodorFax->setObjectName(QStringLiteral("A_SodorFax"));
    B_SodorPrint->setMenu(menu);
    auto* printNow = new QAction(QStringLiteral("صدور و چاپ  Ctrl+P"), menu);
    // Puts plain issue-and-print above the fax entry, so the opened menu offers the button's own
    // action as well.
    menu->insertAction(A_SodorFax, printNow);
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت    Esc"), this), "B_Back");
    // The list type is written out because the buttons are of two classes, and a bare braced list
    // of mixed pointer types cannot be deduced. TabFocus lets Tab reach them while a mouse click
    // leaves the focus in the current box.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{B_Sodor, B_SodorPrint, B_Back}) {
        b->setFocusPolicy(Qt::TabFocus);
        foot->addWidget(b);
    }
    root->addLayout(foot);

    // The goods-line entry.
    Entry = new TGoodsLineEntry(this, cxTextEdit1, &FDM1->MsKalaExistsToGhabz);
    Entry->searchKind = F_kind::FK_GhabzAnbar;
    Entry->receipt = kind_ == Type_GhbazAnbar::Resid_Kala;
    Entry->grid = cxGrid1;
    Entry->tempId = [this] { return TmpGhabzID; };
    Entry->warehouse = [this] { return cxLookupAnbar->KeyValue().toString(); };
    // Moves the user to the warehouse box with its list already open, for the case that goods are
    // wanted before a warehouse is chosen.
    Entry->askWarehouse = [this] {
        cxLookupAnbar->setFocus();
        cxLookupAnbar->DropDown();
    };
    Entry->reopenList = [this] {
        TryDatabase(objectName(), {}, [&] { FDM1->EnsureKalaList(FDM1->MsKalaExistsToGhabz, cxLookupAnbar->KeyValue().toString()); });
    };
    Entry->searchAllowed = [this] { return HeaderBar->isEnabled(); };
    Entry->lineDialog = [this](TLineDraft& d) { return lineDialog(d); };
    // The row number passed on lets refreshLines come back to the line that was just added or
    // changed.
    Entry->linesChanged = [this](double row) { refreshLines(row); };
    // Shows the number of unmatched barcodes while it is above zero; at 0 the label is hidden, not
    // left showing a zero.
    Entry->notFoundChanged = [this](int n) {
        NotFoundBarcodeCount = n;
        L_NotFound->setText(QStringLiteral("تعداد کالای یافت نشده : ") + QString::number(n));
        L_NotFound->setVisible(n > 0);
    };

    // Signals.
    connect(B_Party, &QPushButton::clicked, this, &TFGhabzAnbar::SelectParty);
    connect(B_Sender, &QToolButton::clicked, this, [this] { SelectPerson(cxTextEdit5); });
    connect(B_Receiver, &QToolButton::clicked, this, [this] { SelectPerson(cxTextEdit3); });
    connect(B_Add, &QPushButton::clicked, this, [this] { Entry->OpenSearch(); });
    connect(B_Delete, &QPushButton::clicked, this, &TFGhabzAnbar::DeleteLine);
    connect(B_Edit, &QPushButton::clicked, this, &TFGhabzAnbar::EditLine);
    connect(B_Models, &QPushButton::clicked, this, [this] { ShowLineDetail(0); });
    connect(B_Expiry, &QPushButton::clicked, this, [this] { ShowLineDetail(1); });
    connect(B_Serials, &QPushButton::clicked, this, [this] { ShowLineDetail(2); });
    connect(bm, &QPushButton::clicked, this, [this] { ShowLineDetail(0); });
    connect(be, &QPushButton::clicked, this, [this] { ShowLineDetail(1); });
    connect(bs, &QPushButton::clicked, this, [this] { ShowLineDetail(2); });
    connect(B_Sodor, &QPushButton::clicked, this, [this] { Sodor(false); });
    connect(printNow, &QAction::triggered, this, [this] { Sodor(true); });
    connect(B_SodorPrint, &QToolButton::clicked, this, [this] { Sodor(true); });
    // The flag must be set before Sodor, since PrintGhabz reads it when the issue has succeeded.
    connect(A_SodorFax, &QAction::triggered, this, [this] {
        SendFax = true;
        Sodor(true);
    });
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    // currentIndexChanged also fires when code sets the box, so the goods list follows those
    // changes too. Code that wants to avoid it blocks the box's signals and reopens the list
    // itself.
    connect(cxLookupAnbar, &QComboBox::currentIndexChanged, this, [this] { WarehouseChanged(); });
    // activated comes from a user's choice and not from code, so setting the default warehouse
    // does not move the focus here. With the sender still blank the next box is the sender's,
    // otherwise the goods search.
    connect(cxLookupAnbar, &QComboBox::activated, this, [this] {
        if (!cxLookupAnbar->HasChoice())
            return;
        if (cxTextEdit5->text().isEmpty())
            cxTextEdit5->setFocus();
        else
            cxTextEdit1->setFocus();
    });
    // textChanged fires for setText as well as for typing; edFromCode tells the two apart in
    // DescriptionChanged.
    connect(cxTextEdit2, &QLineEdit::textChanged, this, &TFGhabzAnbar::DescriptionChanged);

    setTabOrder(EdTarikh, cxTextEdit4);
    setTabOrder(cxTextEdit4, cxLookupAnbar);
    setTabOrder(cxLookupAnbar, cxTextEdit5);
    setTabOrder(cxTextEdit5, cxTextEdit3);
    setTabOrder(cxTextEdit3, cxTextEdit2);
    setTabOrder(cxTextEdit2, cxTextEdit1);
    setTabOrder(cxTextEdit1, cxGrid1);
    // Enter takes a shorter way than Tab: from the warehouse it jumps to the goods search, and
    // only with a warehouse chosen, while Tab goes on through sender, receiver and description.
    SetEnterSteps({FocusOnEnter(EdTarikh, cxTextEdit4), FocusOnEnter(cxTextEdit4, cxLookupAnbar),
                   FocusOnEnter(cxLookupAnbar, cxTextEdit1, [this] { return cxLookupAnbar->HasChoice(); }),
                   FocusOnEnter(cxTextEdit5, cxTextEdit3), FocusOnEnter(cxTextEdit3, cxTextEdit2),
                   FocusOnEnter(cxTextEdit2, cxTextEdit1)});

    // The keys are the window's in every box.
    SetKeys(
        {
            {Qt::Key_F2, TKeyMods::None, [this] { Entry->OpenSearch(); }},
            {Qt::Key_F2, TKeyMods::OnlyCtrl, [this] { cxLookupAnbar->setFocus(); cxLookupAnbar->DropDown(); }},
            {Qt::Key_F3, TKeyMods::None, [this] { DeleteLine(); }},
            {Qt::Key_F3, TKeyMods::OnlyCtrl, [this] { SelectParty(); }},
            {Qt::Key_F4, TKeyMods::None, [this] { EditLine(); }},
            {Qt::Key_F4, TKeyMods::OnlyCtrl, [this] { EditLine(); }},
            {Qt::Key_F6, TKeyMods::None, [this] { cxTextEdit2->setFocus(); }},
            {Qt::Key_F6, TKeyMods::OnlyShift, [this] { ShowLineDetail(0); }, [this] { return B_Models->isEnabled(); }},
            {Qt::Key_F7, TKeyMods::OnlyShift, [this] { ShowLineDetail(1); }, [this] { return B_Expiry->isEnabled(); }},
            {Qt::Key_F8, TKeyMods::OnlyShift, [this] { ShowLineDetail(2); },
             [this] { return B_Serials->isEnabled() && HeaderBar->isEnabled(); }},
            {Qt::Key_S, TKeyMods::OnlyCtrl, [this] { Sodor(false); }},
            {Qt::Key_P, TKeyMods::OnlyCtrl, [this] { Sodor(true); }},
            {Qt::Key_Escape, TKeyMods::None, [this] { CloseScreen(); }},
        },
        TKeyOrder::BeforeBoxes);
    WatchDate(EdTarikh, kMsgGhabzBadDate, TDateCheck::Required);

    NotFoundBarcodeCount = 0;
    L_NotFound->setVisible(false);
    // Comes last because it resets Entry, fills the boxes, and relies on the warehouse connection
    // above to load the goods list when there is a single warehouse.
    NewGhabz();
}

// The goods list belongs to FDM1 and outlives this window, so its filter is switched off here;
// otherwise the next user of the query would start with a narrowed list.
TFGhabzAnbar::~TFGhabzAnbar()
{
    freeAssist();
    FDM1->MsKalaExistsToGhabz.SetFiltered(false);
}

// Removes the note balloon if there is one. The pointer is a guarded one that turns null with its
// object, so repeated calls from closing and from the destructor do not delete twice.
void TFGhabzAnbar::freeAssist()
{
    if (FactorAssist)
        delete FactorAssist.data();
}

// Resets the window for a blank note: clears the boxes and the party, takes a temporary document
// and a proposed number, then sets the texts and the party account for the kind. It serves both
// the first opening and the note after a successful issue.
void TFGhabzAnbar::NewGhabz()
{
    Entry->ResetNotFound();
    SendFax = false;
    cxTextEdit2->setLayoutDirection(Qt::RightToLeft);
    cxTextEdit3->setLayoutDirection(Qt::RightToLeft);
    cxTextEdit5->setLayoutDirection(Qt::RightToLeft);
    cxTextEdit4->setLayoutDirection(Qt::LeftToRight);
    EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today()));
    // The old note's lines are closed before the number changes, so the grid does not keep showing
    // them under the new one.
    MsTmpDFactor.Close();
    L_TmpId->clear();
    L_Items->clear();
    Label12->clear();
    Label27->clear();
    // Clearing may emit textChanged, which must not start a search. If the box was already empty
    // no signal comes and the flag would stay set, hence the explicit reset afterwards.
    edFromCode = true;
    cxTextEdit2->clear();
    edFromCode = false;
    cxTextEdit4->clear();
    cxTextEdit5->clear();
    cxTextEdit3->clear();
    {
        // Dropping the choice would otherwise run WarehouseChanged and read the goods list for no
        // warehouse; the list is loaded once, at the end of NewGhabz.
        const QSignalBlocker quiet(cxLookupAnbar);
        cxLookupAnbar->setCurrentIndex(-1);
    }
    for (QLabel* l : {Label12, Label27}) {
        l->setStyleSheet(kNormalPartyColour);
        l->setCursor(Qt::ArrowCursor);
    }
    // The note goes together with the pink colour and the hand cursor, so a click on the empty
    // labels opens nothing.
    DescGuy.clear();
    // KeepTemporaryDocument was given the address of TmpGhabzID, so the question on closing
    // concerns the number stored here and not the first one.
    TryDatabase(objectName(), {}, [&] { TmpGhabzID = NewTmpDocument(); });
    ProposeNumber();
    // The account code set here is the one SelectParty hands to the picker: Acc_Bestan for a
    // receipt, Acc_Bedeh for a dispatch. It has to be in place before a party is asked for.
    if (IsReceipt()) {
        setWindowTitle(QStringLiteral("ثبت رسيد کالا به انبار"));
        L_DescCaption->setText(QStringLiteral("شرح رسيد کالا :"));
        B_Party->setText(QStringLiteral("ارسال شده از طرفِCtrl+F3"));
        L_NumberCaption->setText(QStringLiteral("شماره رسيد :"));
        PCode_Tarafe_GhabzAnbar = CompanyOptions().Acc_Bestan;
        HelpContext = 151010;
    } else {
        setWindowTitle(QStringLiteral("ثبت حواله کالا از انبار"));
        L_DescCaption->setText(QStringLiteral("شرح حواله کالا:"));
        B_Party->setText(QStringLiteral("ارسال شده جهتِCtrl+F3"));
        L_NumberCaption->setText(QStringLiteral("شماره حوالـه :"));
        PCode_Tarafe_GhabzAnbar = CompanyOptions().Acc_Bedeh;
        HelpContext = 151011;
    }
    // The caption's last letter carries a mark that its width leaves out.
    B_Party->setMinimumWidth(B_Party->fontMetrics().horizontalAdvance(B_Party->text()) + 24);
    L_TmpId->setText(QStringLiteral("سري فاکتور : ") + QString::number(TmpGhabzID));
    refreshLines();
    // With exactly one warehouse there is nothing to choose, so it is taken at once and the box's
    // change signal loads the goods. In the other cases no signal comes, since it was blocked
    // above, and the list is reopened by hand.
    if (FDM1->TAnbarID.Active() && FDM1->TAnbarID.RecordCount() == 1) {
        FDM1->TAnbarID.First();
        cxLookupAnbar->SetKeyValue(FDM1->TAnbarID.FieldByName(u"A_Code").Value());
    } else {
        reopenGoodsList();
    }
}

// Overwrites whatever the number box holds with a fresh proposal. Used for a new note and again
// when the issue reports a duplicate number.
void TFGhabzAnbar::ProposeNumber()
{
    cxTextEdit4->setText(QString::number(ProposeDocumentNumber(kGhabzNumberProposal, objectName())));
}

// Reads the lines again and returns to the given row; 0, or a negative value, asks for no
// particular row. The item count comes from the temporary header's facts, not from counting grid
// rows, and shows 0 if that read fails.
void TFGhabzAnbar::refreshLines(double rowId)
{
    ReadLines(TmpGhabzID, rowId > 0 ? qint64(rowId) : 0);
    int items = 0;
    TryDatabase(objectName(), {}, [&] { items = TmpHeaderFacts(TmpGhabzID).Value(u"Items").toInt(); });
    L_Items->setText(QStringLiteral("تعداد اقلام : ") + QString::number(items));
}

// Loads the goods for the chosen warehouse; with none chosen the key's text is empty and is passed
// on as such.
void TFGhabzAnbar::reopenGoodsList()
{
    db::Query& l = FDM1->MsKalaExistsToGhabz;
    const QString a = cxLookupAnbar->KeyValue().toString();
    TryDatabase(objectName(), {}, [&] { FDM1->OpenKalaList(l, a); });
}

// The search text was typed against the previous warehouse's goods, so it is cleared before the
// new list is opened.
void TFGhabzAnbar::WarehouseChanged()
{
    cxTextEdit1->clear();
    reopenGoodsList();
}

// Chooses a warehouse from code, for editing a line. The signal is blocked so that
// WarehouseChanged does not wipe the search box; the goods list is therefore opened here.
void TFGhabzAnbar::selectWarehouse(const QString& a)
{
    const QSignalBlocker quiet(cxLookupAnbar);
    cxLookupAnbar->SetKeyValue(a);
    reopenGoodsList();
}

// Asks for the party first, then applies the default warehouse. SelectParty has already placed the
// focus, but before the default was set, so the focus is decided once more at the end.
void TFGhabzAnbar::FormShow()
{
    SelectParty();
    if (!CompanyOptions().Def_A_Code.trimmed().isEmpty())
        cxLookupAnbar->SetKeyValue(CompanyOptions().Def_A_Code.trimmed());
    if (cxLookupAnbar->HasChoice())
        cxTextEdit1->setFocus();
    else
        cxLookupAnbar->setFocus();
}

// Lets the user pick the other party and fills its code, name and note. Also runs from Sodor when
// the party is missing.
void TFGhabzAnbar::SelectParty()
{
    freeAssist();
    RefreshShared({&FDM1->TOptions}, objectName());
    const TGhabzParty p = PickGhabzParty(this, IsReceipt(), PCode_Tarafe_GhabzAnbar);
    // A plain cancel keeps the party already shown. An unsuitable choice goes on, so the labels
    // take the code and name the picker returned for it.
    if (!p.chosen && !p.unsuitable)
        return;
    Label27->setText(p.code);
    Label12->setText(p.name);
    const bool note = !p.note.isEmpty();
    DescGuy = p.note;
    for (QLabel* l : {Label12, Label27}) {
        l->setStyleSheet(note ? kNotePartyColour : kNormalPartyColour);
        l->setCursor(note ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    if (cxLookupAnbar->HasChoice())
        cxTextEdit1->setFocus();
    else
        cxLookupAnbar->setFocus();
}

// Opens the party's note as a balloon under the name label; a party without a note opens nothing.
// An earlier balloon is removed first, so one is shown at a time.
void TFGhabzAnbar::ShowPartyNote()
{
    if (DescGuy.isEmpty())
        return;
    freeAssist();
    auto* balloon = new QFrame(this, Qt::ToolTip);
    balloon->setObjectName(QStringLiteral("FactorAssist"));
    balloon->setLayoutDirection(Qt::RightToLeft);
    balloon->setFrameShape(QFrame::Box);
    balloon->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 225);"));
    auto* l = new QVBoxLayout(balloon);
    auto* title = new QLabel(QStringLiteral("يادآوري :"), balloon);
    QFont bold = Label12->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* text = new QLabel(DescGuy, balloon);
    text->setFont(Label12->font());
    text->setWordWrap(true);
    l->addWidget(title);
    l->addWidget(text);
    balloon->adjustSize();
    // Lines the balloon's right edge up with the label's, to suit right-to-left text. For a label
    // 200 wide and 24 high and a balloon 140 wide, the corner is at (60, 24) in the label, and 60
    // + 140 = 200. The width is right only after adjustSize.
    balloon->move(Label12->mapToGlobal(QPoint(Label12->width() - balloon->width(), Label12->height())));
    balloon->show();
    FactorAssist = balloon;
}

void TFGhabzAnbar::SelectPerson(QLineEdit* field) { PickPartyNameInto(this, field, kMsgGhabzNoSuitableParty); }

// Completes the description while the user types. A change made by code is recognised by
// edFromCode, which is used up by that one signal, so the next keystroke is searched again.
void TFGhabzAnbar::DescriptionChanged()
{
    if (edFromCode) {
        edFromCode = false;
        return;
    }
    const QString typed = cxTextEdit2->text();
    if (typed.isEmpty() || !FDM2)
        return;
    QString found;
    TryDatabase(objectName(), {}, [&] { found = FDM2->Search(typed, 9, IsReceipt() ? 1 : 2, QStringLiteral("Name")); });
    // Only a longer text is worth offering. Typing 3 characters with a find of 8 selects from
    // position 3 for 5 characters: the next key replaces the suggested tail, and moving on accepts
    // it. The setText call re-enters this method, which clears the flag.
    if (found.size() > typed.size()) {
        edFromCode = true;
        cxTextEdit2->setText(found);
        cxTextEdit2->setSelection(typed.size(), found.size() - typed.size());
    }
}

// Fills the description from the defined values. A text that is a number is looked up as the
// value's number; other text opens the list window, which starts with that text.
void TFGhabzAnbar::DescriptionInsert()
{
    const QString t = cxTextEdit2->text();
    if (!t.isEmpty() && IsNumericText(t) && FDM2) {
        QString found;
        TryDatabase(objectName(), {}, [&] { found = FDM2->Search(t, 9, IsReceipt() ? 1 : 2, QStringLiteral("Num")); });
        if (!found.isEmpty()) {
            // The flag is cleared by hand after setText, because setting an identical text emits
            // no signal and would leave it set for the user's next keystroke.
            edFromCode = true;
            cxTextEdit2->setText(found);
            edFromCode = false;
            cxTextEdit2->end(false);
        }
        // A number that is not found leaves the text as typed and does not fall through to the
        // list window.
        return;
    }
    TFDefined_Value f(this);
    f.Defined_Value_Type = IsReceipt() ? DFT_R_Anbar : DFT_H_Anbar;
    f.cxTextEdit1->setText(t);
    // Leaving the window without OK keeps the present description.
    if (f.ShowModal() != mrOk)
        return;
    QString v;
    f.GetValue(v);
    edFromCode = true;
    cxTextEdit2->setText(v);
    edFromCode = false;
    cxTextEdit2->end(false);
}

// A dialog set in LineDialog takes the place of the standard one; both fill the same draft and
// report by their result whether it is to be used.
bool TFGhabzAnbar::lineDialog(TLineDraft& d)
{
    if (LineDialog)
        return LineDialog(d);
    return ShowGhabzDraftDialog(this, d, {IsReceipt(), TmpGhabzID, cxLookupAnbar->currentText(), false, EdTarikh->text().trimmed()});
}

void TFGhabzAnbar::DeleteLine()
{
    if (DeleteCurrentLine(TmpGhabzID, kMsgGhabzAskDeleteLine))
        refreshLines();
}

// Hands the current row to Entry, with selectWarehouse as the way to switch to the line's
// warehouse without losing the search text. The row number travels as a double, which holds whole
// numbers exactly up to 2^53.
void TFGhabzAnbar::EditLine()
{
    if (!HasLine())
        return;
    const double row = MsTmpDFactor.FieldByName(u"RowID").AsFloat();
    Entry->EditLine(row, [this](const QString& a) { selectWarehouse(a); });
}

// Opens the current line's details: 0 for models, 1 for expiry and any other value for serials.
// Without a current line it does nothing.
void TFGhabzAnbar::ShowLineDetail(int which)
{
    if (!HasLine())
        return;
    ShowTmpLineDetail(this, objectName(),
                      which == 0 ? TFSeletedKala_Detail::SKD_TmpModel
                      : which == 1 ? TFSeletedKala_Detail::SKD_TmpExp
                                   : TFSeletedKala_Detail::SKD_TmpSerial,
                      MsTmpDFactor, TmpGhabzID);
}

void TFGhabzAnbar::PrintGhabz(int number)
{
    PrintStockDocument(this, IsReceipt() ? QStringLiteral("Resid_Kala_S") : QStringLiteral("Havaleh_Kala_S"), number, SendFax);
}

// Issues the note, and prints it if asked. The boxes are read once at the start, and the checks,
// the call and the messages are then described as data for IssueDocument, which carries them out.
void TFGhabzAnbar::Sodor(bool print)
{
    const QString date = EdTarikh->text().trimmed();
    const QString number = cxTextEdit4->text().trimmed();
    const int items = LineCount();
    const bool noParty = Label12->text().trimmed().isEmpty() || Label27->text().trimmed().isEmpty();
    qint32 n = 0;
    issue::ReadInt32(number, n);
    // The date is converted only when it is valid; otherwise the null QDate stays and the record
    // carries an empty value in place of a wrong day.
    const QDate when = IsValidFarsiDate(date) ? FarsiStrToDate(date) : QDate();

    TDocumentIssue d;
    d.who = objectName();
    d.owner = this;
    d.tempId = TmpGhabzID;
    // The blank-number check stands ahead of the two numeric ones, so an empty box has its own
    // message. A missing party, meaning a blank name or a blank code, leads straight to the
    // picker.
    d.checks = {
        issue::FutureDate(date, EdTarikh),
        issue::BeforeYear(date, EdTarikh),
        issue::AfterYear(date, EdTarikh),
        issue::NoLines(items, cxTextEdit2),
        issue::Blank(number, cxTextEdit4, kMsgGhabzNoNumber),
        TIssueCheck{.fails = [noParty] { return noParty; }, .message = kMsgGhabzNoParty, .after = [this] { SelectParty(); }},
        issue::NotInt32(number, cxTextEdit4),
        issue::NotPositive(number, cxTextEdit4),
    };
    d.prepare = {kWriteTmpHeader};
    // The second name in each argument is a field of the record built below, so renaming a field
    // there means renaming it here. Tarikh and Note are not arguments of this call.
    d.call = {.procedure = "Sodore_GhabzKala;1",
              .args = {TArg("Sg_Nu_Ghabz", "Number"), TArg("TmpId", "TmpId"), TArg("Taraf_Acc", "TarafAcc"),
                       TArg("SenderName", "Sender", true), TArg("ReceiverName", "Receiver", true),
                       TArg("Ghabz_Type", "Dispatch")}};
    // The procedure's result codes with their texts and the box to return to. On a duplicate
    // number (-7) ProposeNumber refills the box, and the tail is a function so that it reads the
    // box when called, not when this list is built.
    d.outcomes = {
        {.code = -1525},
        {.code = -10, .text = kMsgGhabzIssueFailed, .focus = B_Back},
        {.code = -7, .text = kMsgGhabzDuplicate, .focus = cxGrid1,
         .tail = [this] { return cxTextEdit4->text(); }, .before = [this] { ProposeNumber(); }},
        {.code = -6, .text = QStringLiteral("برخي از رنگ کالاهايي که جهت حواله انتخاب شده اند موجودي ندارند"), .focus = cxGrid1},
        {.code = -5, .text = QStringLiteral("تعداد طرح کالاي انتخاب شده با تعداد کالا همخواني ندارد "), .focus = cxGrid1},
        {.code = -4, .text = QStringLiteral("برخي از طرح هايي که جهت حواله انتخاب شده اند موجودي ندارند"), .focus = cxGrid1},
        {.code = -3, .text = QStringLiteral("برخي از کالاهاي به مقدار کافي موجودي ندارند"), .focus = cxGrid1,
         .shortage = TIssueShortage{.kinds = {int(TLessMojodiKind::LK_OnForosh), int(TLessMojodiKind::LE_OnForosh),
                                              int(TLessMojodiKind::LS_OnForosh)},
                                    .date = when}},
        {.code = -2, .text = QStringLiteral("هيچ موردي براي صدور وجود ندارد"),
         .after = [this] {
             refreshLines();
             // Closing waits for the event loop, so the window is not closed from inside its own
             // issue. With this as the context, the timer is dropped if the window goes first.
             QTimer::singleShot(0, this, [this] { CloseScreen(); });
         }},
        {.code = -1, .text = QStringLiteral("شماره هدر اشتباه است و هيچ هدري با اين شماره وجود ندارد"), .focus = cxTextEdit4},
    };
    d.failure = kMsgGhabzIssueFailed;
    // The number is captured by value: NewGhabz puts the next proposal in the box, while the
    // message and the print must name the note just issued.
    d.success = [n](const TIssueResult&) { return kMsgGhabzIssued + QString::number(n); };
    d.activity = {AcKindCreate, IsReceipt() ? QStringLiteral("رسید  به انبار") : QStringLiteral("حواله از انبار"), QStringLiteral("Number")};
    // Printing comes before NewGhabz, which clears SendFax and would turn a fax into a plain
    // print. NewGhabz then readies the window for the next note, with the focus on the goods if a
    // warehouse is already set.
    d.issued = [this, print, n](const TIssueResult&) {
        if (print)
            PrintGhabz(n);
        NewGhabz();
        if (cxLookupAnbar->HasChoice())
            cxTextEdit1->setFocus();
    };

    TRecord rec;
    rec.Set(QStringLiteral("Tarikh"), when.isValid() ? QVariant(when.toString(Qt::ISODate)) : QVariant());
    rec.Set(QStringLiteral("Note"), cxTextEdit2->text().trimmed());
    rec.Set(QStringLiteral("TmpId"), TmpGhabzID);
    rec.Set(QStringLiteral("Number"), n);
    rec.Set(QStringLiteral("TarafAcc"), Label27->text().trimmed());
    rec.Set(QStringLiteral("Sender"), cxTextEdit5->text().trimmed());
    rec.Set(QStringLiteral("Receiver"), cxTextEdit3->text().trimmed());
    rec.Set(QStringLiteral("Dispatch"), !IsReceipt());
    // Both objects are moved from here and must not be read afterwards; what the callbacks need
    // later they hold as captures.
    IssueDocument(std::move(d), std::move(rec));
}

// The balloon is a separate tooltip window, so it is removed before the base class handles the
// closing.
void TFGhabzAnbar::closeEvent(QCloseEvent* e)
{
    freeAssist();
    TDocumentWindow::closeEvent(e);
}

// Handles clicks on the party labels and the special keys of the description box; everything else
// goes to the base window.
bool TFGhabzAnbar::eventFilter(QObject* o, QEvent* e)
{
    if ((o == Label12 || o == Label27) && e->type() == QEvent::MouseButtonRelease) {
        ShowPartyNote();
        return false;
    }
    if (o == cxTextEdit2 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Deleting must not be completed again, or a suggested tail would return as soon as it was
        // removed. In an empty box no change would follow to use up the flag, so it is left alone.
        if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && !cxTextEdit2->text().isEmpty())
            edFromCode = true;
        if (key == Qt::Key_Insert) {
            DescriptionInsert();
            // Insert is consumed here, so the line edit does not also act on it.
            return true;
        }
    }
    return TDocumentWindow::eventFilter(o, e);
}

// Registers one window class under two opening names, which differ only in the kind they pass to
// the constructor.
void RegisterGhabzAnbarScreen()
{
    RegisterScreen<TFGhabzAnbar, TGhabzAnbarOpen>(
        QStringLiteral("TFGhabzAnbar"),
        {{"New_ResidAnbar", {.Selected_GhabzKala = Type_GhbazAnbar::Resid_Kala}},
         {"New_HavalehAnbar", {.Selected_GhabzKala = Type_GhbazAnbar::Havaleh_Kala}}});
}
