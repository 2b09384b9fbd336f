/*
 * Enters and issues a service invoice in one window, the kind passed at opening deciding its side,
 * captions, rights and receipt or payment. The document being typed lives in the database as a
 * temporary header and lines under TmpFaktor_S_ID; line edits go through Lines, and RefreshLines
 * then reads the lines and the header's totals back into the grid and labels. Issue takes a fixed
 * path: voucher choice, checks, credit, money dialog, then the header update and the issuing
 * procedure. The receipt or payment prepared in the dialog is issued after the invoice, since it
 * needs the invoice's voucher, and NewDocument then starts the next temporary document in the same
 * window. Party, temporary id and TmpFactorVajhID are shared by these steps, so nothing may reset
 * them before the receipt is issued.
 */
#include "drafts/UFactor_S.h"

#include "drafts/UPishFactor.h"
#include "drafts/USearchKalaS.h"
#include "drafts/UServiceLines.h"
#include "drafts/UServiceKind.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UStatusPopup.h"
#include "core/UFormRegistry.h"
#include "core/UGetVajh.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "core/UTextUtils.h"
#include "core/UVajhIssue.h"
#include "invoices/UFactor.h"
#include "invoices/UInvoiceMoney.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "documents/UDocumentPieces.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The header as the issue writes it first: date, note, remarks, the reference, and the
// marketer when the dialog gave one.
const TOperation kWriteServiceHeader{
    .statement = QStringLiteral(
        "UPDATE dbo.TmpH_FS SET FS_Date = COALESCE(CAST(:Tarikh AS timestamp), FS_Date), FS_Note = :FS_Note, "
        "FS_Desc = :FS_Desc, RefNu = :RefNu, RefNote = :RefNote, RefDate = :RefDate, "
        "PCode_MarketMan = COALESCE(:PCode_MarketMan, PCode_MarketMan), MarketManDesc = COALESCE(:MarketManDesc, MarketManDesc), "
        "MarketManPrice = COALESCE(CAST(:MarketManPrice AS numeric), MarketManPrice) WHERE FS_Id = :TmpId"),
    .args = {OrNull("Tarikh"), OrNull("FS_Note"), OrNull("FS_Desc"), TArg("RefNu"), OrNull("RefNote"), OrNull("RefDate"),
             OrNull("PCode_MarketMan"), OrNull("MarketManDesc"), OrNull("MarketManPrice"), TArg("TmpId")},
};
// The invoice keeps the number of the receipt or payment issued after it.
const TOperation kSetServiceMoney{
    .statement = QStringLiteral(
        "SELECT dbo.Set_FS_NuMoney(CAST(:Kind AS integer), CAST(:Number AS integer), CAST(:Nu_Vajh AS integer))"),
    .args = {TArg("Kind"), TArg("Number"), TArg("Nu_Vajh")},
    .changes = {QStringLiteral("H_FS")},
};

// Reads an amount back from a label that shows it grouped: "12,500" becomes 12500 after the digits
// are made Latin and the commas dropped. Text that does not parse gives zero, so the caller gets
// no sign that the label held something else.
Currency fsShownMoney(const QLabel* l)
{
    return Currency::Parse(LatinDigits(l->text()).remove(u',').trimmed()).value_or(Currency());
}

} // namespace

// The order inside matters: the object name and kind come first because captions, layout names and
// queries use them, then the widgets, then Lines and the keys that refer to those widgets, and
// NewDocument last because it fills all of these.
TFFactor_S::TFFactor_S(QWidget* owner, const TFactorSOpen& open)
    : TDocumentWindow(owner, QStringLiteral("FFactor_S")), kind_(&ServiceKind(open.Selected_FS_Kind))
{
    SetDocumentKind(DocKindOf(open.Selected_FS_Kind));
    setObjectName(who_);
    MsTmpD_FS.SetSQL(ServiceTmpLinesSql());
    MsTmpH_FS.SetSQL(QStringLiteral(
        "SELECT FS_Id, FS_Kind, FS_Items, FS_SumPrice, FS_KTakhfif, FS_Takhfif, Fs_Sum_Tax, FS_TotPrice, FS_NuMoney "
        "FROM dbo.TmpH_FS WHERE FS_Id = :Id AND FS_Kind = :Kind"));
    // The kind stays the same for the life of the window, so it is given once here. The header
    // query matches on both id and kind, and returns no row for a temporary header of another
    // kind.
    SetHeaderParams({{QStringLiteral("Kind"), kind_->fsKind}});
    MsExpenseCenter.SetConnection(&FDM1->MSConnection1);
    MsExpenseCenter.SetSQL(QStringLiteral("SELECT ExC_Code, ExC_Name FROM dbo.ExpenseCenter ORDER BY ExC_Code"));

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    root->addLayout(top);

    // The header: date, number, note, remarks.
    auto* head = ui::Named(new QFrame(this), "P_Header");
    head->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(head);
    auto label = [&](QWidget* p, const QString& t) { return new QLabel(t, p); };
    EdTarikh = ui::Named(new ui::SolarDateEdit(head, ui::SolarDateEdit::Entry::MonthAndDay), "EdTarikh");
    EdTarikh->setLayoutDirection(Qt::LeftToRight);
    // The permitted characters include the minus sign and the box can hold more digits than a
    // 32-bit number, so what is typed may still be unusable; Issue tests blank, range and sign
    // itself.
    Edit1 = ui::Named(new ui::LatinEdit(head, 12, QStringLiteral("0-9-")), "Edit1");
    Edit1->setLayoutDirection(Qt::LeftToRight);
    cxTextEdit2 = ui::Named(new QLineEdit(head), "cxTextEdit2");
    cxTextEdit2->setMaxLength(256);
    SpeedButton1 = ui::Named(new QToolButton(head), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    cxMemo1 = ui::Named(new QPlainTextEdit(head), "cxMemo1");
    cxMemo1->setMaximumHeight(48);
    g->addWidget(label(head, QStringLiteral("تاريخ فاکـــــتور :")), 0, 0);
    g->addWidget(EdTarikh, 0, 1);
    g->addWidget(label(head, QStringLiteral("شماره فاکـــتور :")), 0, 2);
    g->addWidget(Edit1, 0, 3);
    g->addWidget(label(head, QStringLiteral("شرح  (F6):")), 1, 0);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(cxTextEdit2, 1);
    noteRow->addWidget(SpeedButton1);
    g->addLayout(noteRow, 1, 1, 1, 3);
    g->addWidget(label(head, QStringLiteral("توضيحات فاکتور :")), 2, 0, Qt::AlignTop);
    g->addWidget(cxMemo1, 2, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    top->addWidget(head, 1);

    // The party.
    auto* party = ui::Named(new QFrame(this), "P_Party");
    party->setFrameShape(QFrame::StyledPanel);
    auto* pg = new QGridLayout(party);
    Label13 = ui::Named(new QLabel(party), "Label13");
    dxButton6 = ui::Named(new QPushButton(party), "dxButton6");
    dxButton6->setFocusPolicy(Qt::NoFocus);
    Label12 = PanelLabel(party, "Label12", 200);
    Label12->setAutoFillBackground(true);
    // Events of the name label pass through eventFilter, which hands them to DraftHeaderEvent
    // together with the party's DescGuy.
    Label12->installEventFilter(this);
    WatchDate(EdTarikh, kMsgPishBadDate);
    Label21 = PanelLabel(party, "Label21");
    Label19 = PanelLabel(party, "Label19");
    Label27 = PanelLabel(party, "Label27");
    Label23 = PanelLabel(party, "Label23");
    L_SH_MANDE = PanelLabel(party, "L_SH_MANDE", 120, true);
    Tashkhis = ui::Named(new QLabel(party), "Tashkhis");
    pg->addWidget(Label13, 0, 0, 1, 2);
    pg->addWidget(dxButton6, 0, 2, 1, 2);
    pg->addWidget(label(party, QStringLiteral("نــــام :")), 1, 0);
    pg->addWidget(Label12, 1, 1, 1, 3);
    pg->addWidget(label(party, QStringLiteral("کد شرکت :")), 2, 0);
    pg->addWidget(Label21, 2, 1);
    pg->addWidget(label(party, QStringLiteral("تلـفن :")), 2, 2);
    pg->addWidget(Label19, 2, 3);
    pg->addWidget(label(party, QStringLiteral("کد حسابداري :")), 3, 0);
    pg->addWidget(Label27, 3, 1);
    pg->addWidget(label(party, QStringLiteral("مقدار اعتبـــار :")), 3, 2);
    pg->addWidget(Label23, 3, 3);
    pg->addWidget(label(party, QStringLiteral("مانده حساب :")), 4, 0);
    auto* balance = new QHBoxLayout;
    balance->addWidget(L_SH_MANDE, 1);
    balance->addWidget(Tashkhis);
    pg->addLayout(balance, 4, 1, 1, 3);
    pg->setColumnStretch(1, 1);
    pg->setColumnStretch(3, 1);
    top->addWidget(party, 1);

    // The commands.
    auto* side = new QVBoxLayout;
    dxButton4 = ui::Named(new QToolButton(this), "dxButton4");
    dxButton4->setText(QStringLiteral("صدور  Ctrl+S"));
    dxButton4->setPopupMode(QToolButton::MenuButtonPopup);
    dxButton4->setToolButtonStyle(Qt::ToolButtonTextOnly);
    dxButton4->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    PM_Issue = new QMenu(dxButton4);
    SodorSanad = PM_Issue->addAction(QStringLiteral("صدور فاکتور خدمات در سند مورد نظر"));
    SodorSanad->setObjectName(QStringLiteral("SodorSanad"));
    SodorSanad->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_S));
    // With the widget context the menu item shows Shift+S without claiming it for the whole
    // window; the window's own key list below runs the command, so the two do not compete for the
    // key.
    SodorSanad->setShortcutContext(Qt::WidgetShortcut);
    dxButton4->setMenu(PM_Issue);
    dxButton3 = ui::Named(new QPushButton(QStringLiteral("صدور و چاپ  Ctrl+P"), this), "dxButton3");
    SpRefrence = ui::Named(new QPushButton(QStringLiteral("سایر امکانات Shift+F4     "), this), "SpRefrence");
    PM_More = new QMenu(SpRefrence);
    N1 = PM_More->addAction(QStringLiteral("مشاهده خلاصه صورتحساب طرف فاکتور"));
    N1->setObjectName(QStringLiteral("N1"));
    // Disabled until ChooseParty has a party; clearParty disables it again for each new document.
    N1->setEnabled(false);
    SpRefrence->setMenu(PM_More);
    dxButton1 = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "dxButton1");
    side->addWidget(dxButton4);
    for (QPushButton* b : {dxButton3, SpRefrence, dxButton1})
        side->addWidget(b);
    // Tab reaches these buttons but a mouse click does not move the focus to them, so the box or
    // grid the clerk was working in keeps it.
    for (QWidget* b : {static_cast<QWidget*>(dxButton4), static_cast<QWidget*>(dxButton3), static_cast<QWidget*>(SpRefrence),
                       static_cast<QWidget*>(dxButton1)})
        b->setFocusPolicy(Qt::TabFocus);
    side->addStretch(1);
    top->addLayout(side);

    // The search box, the cost centre and the line commands.
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("جستجوي کالا :"), this));
    cxTextEdit1 = ui::Named(new QLineEdit(this), "cxTextEdit1");
    bar->addWidget(cxTextEdit1, 1);
    bar->addWidget(new QLabel(QStringLiteral("انتخاب مرکز هزینه : "), this));
    cxLookupExC = ui::Named(new ui::LookupBox(this), "cxLookupExC");
    cxLookupExC->SetClearable(true);
    cxLookupExC->setMinimumWidth(180);
    bar->addWidget(cxLookupExC);
    root->addLayout(bar);

    Tv_S = ui::Named(new grid::GridView(this), "Tv_S");
    Tv_S->horizontalHeader()->setMinimumSectionSize(40);
    Tv_S->SetColumns(ServiceTmpLineColumns());
    Tv_S->SetDataSet(&MsTmpD_FS);
    Tv_S->SetFooterVisible(true);
    // The layout is stored under the window's object name and the grid's name. The columns must
    // already be set when it is restored, and closeEvent saves it again.
    Tv_S->SetLayoutName(objectName(), QStringLiteral("Tv_S"));
    Tv_S->RestoreLayout();
    Tv_S->installEventFilter(this);
    root->addWidget(Tv_S, 1);

    auto* commands = new QHBoxLayout;
    // The strip's enabled state is the single switch for editing lines: both Lines->enabled and
    // the F2, F3 and F4 keys test it, so disabling the strip also stops the keyboard.
    cxHeader1 = SectionStrip({{&B_Edit, "B_Edit", QStringLiteral("F4 = اصلاح کالا"), [this] { EditLine(); }, 1},
                              {&B_Delete, "B_Delete", QStringLiteral(" F3 =  حذف کالا"), [this] { DeleteLine(); }, 1},
                              {&B_Search, "B_Search", QStringLiteral(" F2 =  جستجوي کالا"), [this] { AddLine(); }, 1}});
    commands->addWidget(cxHeader1, 1);
    commands->addWidget(new QLabel(QStringLiteral("تعداد اقلام :"), this));
    L_Items = PanelLabel(this, "L_Items", 40);
    commands->addWidget(L_Items);
    commands->addWidget(new QLabel(QStringLiteral("سري فاکتور :"), this));
    L_TmpId = PanelLabel(this, "L_TmpId", 60);
    commands->addWidget(L_TmpId);
    root->addLayout(commands);

    // The totals.
    auto* foot = new QHBoxLayout;
    // The totals are the header's (ShowServiceTotals: the discount the lines' and the invoice's).
    L_SumPrice = AddTotal(foot, "L_SumPrice", QStringLiteral("جمع ناخالص :"), QString(), 120, 1);
    L_Takhfif = AddTotal(foot, "L_Takhfif", QStringLiteral("جمع تخـفيف :"), QString(), 120, 1);
    L_Tax = AddTotal(foot, "L_Tax", QStringLiteral("جمع مــاليات :"), QString(), 120, 1);
    L_TotPrice = AddTotal(foot, "L_TotPrice", QStringLiteral("قابل پرداخت :"), QString(), 120, 1);
    root->addLayout(foot);

    note_ = new TDescriptionBox(cxTextEdit2, SpeedButton1, [this] { return TDefined_Value_Type(kind_->noteValues); },
                                objectName());
    // Lines gets the id and the tax switch as functions, not values, because both change while the
    // window lives: NewDocument starts another temporary document, and the money dialog may turn
    // the tax on or off. A copy taken here would send later lines to an old document.
    Lines = new TServiceLineEntry(this, *kind_, MsTmpD_FS, cxTextEdit1, Tv_S);
    Lines->items = &FDM1->MsKalaSExists;
    Lines->editItems = &FDM1->MsKalaSExistsForEdit;
    Lines->tempId = [this] { return TmpFaktor_S_ID; };
    Lines->tax = [this] { return CalcTaxEnable; };
    Lines->enabled = [this] { return cxHeader1->isEnabled(); };
    Lines->refresh = [this](qint64 row) { RefreshLines(row); };

    connect(dxButton6, &QPushButton::clicked, this, &TFFactor_S::ChooseParty);
    connect(dxButton1, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(dxButton4, &QToolButton::clicked, this, [this] { Issue(false, TVoucherChoice::Server); });
    connect(SodorSanad, &QAction::triggered, this, [this] { Issue(false, TVoucherChoice::Ask); });
    connect(dxButton3, &QPushButton::clicked, this, [this] { Issue(true, TVoucherChoice::Server); });
    connect(N1, &QAction::triggered, this, &TFFactor_S::ShowStatement);
    connect(Tv_S, &QAbstractItemView::doubleClicked, this, [this] { EditLine(); });
    SetTabSteps({EdTarikh, Edit1, cxTextEdit2, cxMemo1, cxTextEdit1, Tv_S});
    // Enter goes date, number, note, grid and passes over the remarks box, which Tab still
    // reaches.
    SetEnterSteps({FocusOnEnter(EdTarikh, Edit1), FocusOnEnter(Edit1, cxTextEdit2), FocusOnEnter(cxTextEdit2, Tv_S)});
    const auto lines = [this] { return cxHeader1->isEnabled(); };
    SetKeys({DocumentShortcut(Qt::Key_Escape, [this] { CloseScreen(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_S, [this] { Issue(false, TVoucherChoice::Server); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_P, [this] { Issue(true, TVoucherChoice::Server); }),
             DocumentShortcut(Qt::SHIFT | Qt::Key_S, [this] { Issue(false, TVoucherChoice::Ask); }),
             DocumentShortcut(Qt::SHIFT | Qt::Key_F4, [this] { SpRefrence->showMenu(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_F3, [this] { ChooseParty(); }),
             DocumentShortcut(Qt::Key_F2, [this] { AddLine(); }, lines),
             DocumentShortcut(Qt::Key_F3, [this] { DeleteLine(); }, lines),
             DocumentShortcut(Qt::Key_F4, [this] { EditLine(); }, lines),
             DocumentShortcut(Qt::Key_F6, [this] { cxTextEdit2->setFocus(); })},
            TKeyOrder::BeforeBoxes);
    // Closing: a receipt or payment the header carries though the invoice was not issued is
    // asked about first; with lines the question; during the automatic lock it stays.
    KeepTemporaryDocument({.id = &TmpFaktor_S_ID, .question = kMsgFactorSAskClose, .lockKeeps = true,
                           .beforeClose = [this] { return TmpFaktor_S_ID <= 0 || (ReadTotals(), dropKeptMoney()); },
                           .store = TTmpStore::Service});

    // Creation.
    ApplyDefaultGridStyle(this);
    cxTextEdit2->setLayoutDirection(Qt::RightToLeft);
    cxTextEdit1->setLayoutDirection(Qt::RightToLeft);
    // The result is not tested, so a failed read of the cost centres does not stop the window from
    // opening. An invoice without a centre can be issued: Issue sends null when nothing is chosen.
    TryDatabase(objectName(), {}, [this] { MsExpenseCenter.Open(); });
    cxLookupExC->SetListSource(&MsExpenseCenter, QStringLiteral("ExC_Code"), QStringLiteral("ExC_Name"),
                               {{QStringLiteral("ExC_Name"), QStringLiteral("نام مرکز هزینه")},
                                {QStringLiteral("ExC_Code"), QStringLiteral("کد")}});
    // Needs the widgets, kind_ and Lines in place, and so closes the constructor.
    NewDocument();
}

// The goods dataset belongs to the data module and outlives this window; a filter left on it would
// hide goods from its next user.
TFFactor_S::~TFFactor_S() { FDM1->MsKalaSExists.SetFiltered(false); }

// Runs at creation and again after each issued invoice. Zeroing TmpFactorVajhID first keeps a
// receipt of the previous invoice from being attached to the next one. StartTemporaryDocument must
// come before the id label and RefreshLines, which both use the new TmpFaktor_S_ID.
void TFFactor_S::NewDocument()
{
    TmpFactorVajhID = 0;
    EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today()));
    clearParty();
    // ChooseParty passes this heading to the party picker, so it is put back to the kind's own for
    // every new document.
    PCode_Tarafe_Hesab = kind_->partyHeading();
    setWindowTitle(kind_->caption);
    Label13->setText(kind_->partyPanel);
    dxButton6->setText(kind_->partyButton + QStringLiteral("  Ctrl+F3"));
    Edit1->setText(ProposedNumber());
    StartTemporaryDocument();
    L_TmpId->setText(QString::number(TmpFaktor_S_ID));
    CalcTaxEnable = CompanyOptions().TaxIsActive;
    cxTextEdit1->clear();
    {
        // Emptying the note is a reset, not typing, so its signals are held back; the blocker ends
        // with the inner braces and later edits are signalled as usual.
        const QSignalBlocker quiet(cxTextEdit2);
        cxTextEdit2->clear();
    }
    cxMemo1->clear();
    RefreshLines();
}

// Clears the stored party and its labels together. Clearing only the labels would leave the
// previous party's data to be used by the next invoice.
void TFFactor_S::clearParty()
{
    Party = {};
    GAddr.clear();
    for (QLabel* l : {Label12, Label21, Label19, Label27, Label23, L_SH_MANDE, Tashkhis})
        l->clear();
    N1->setEnabled(false);
    ShowPartyFace(Label12, false);
}

// Asks for the party as soon as the window is shown. Cancelling the picker does not block entry:
// lines can be added first, and Issue opens the picker again when the party is still missing.
void TFFactor_S::FormShow()
{
    ChooseParty();
    focusSearch();
}

void TFFactor_S::focusSearch() { cxTextEdit1->setFocus(); }

// Lines first, then totals. The totals are columns of the temporary header and are not summed from
// the grid, so they have to be read again after each change to a line. rowId names the line by its
// D_FS_RowId; zero names none.
void TFFactor_S::RefreshLines(qint64 rowId)
{
    ReadLines(TmpFaktor_S_ID, rowId, u"D_FS_RowId");
    ReadTotals();
}

// The base reads the header row, and only then can the labels be filled from it; the other way
// round they would show the totals from before the change.
void TFFactor_S::ReadTotals()
{
    TDocumentWindow::ReadTotals();
    ShowServiceTotals(MsTmpH_FS, L_Items, L_SumPrice, L_Takhfif, L_Tax, L_TotPrice);
}

// When the picker returns false, the address, the statement command and the look of the name label
// stay as they were. Either way the focus ends in the search box, so entry can go on from the
// keyboard.
void TFFactor_S::ChooseParty()
{
    QToolTip::hideText();
    L_SH_MANDE->clear();
    Tashkhis->clear();
    if (ChooseDocumentParty({.name = Label12, .tel = Label19, .credit = Label23, .account = Label27, .code = Label21,
                             .balance = L_SH_MANDE, .mark = Tashkhis},
                            PCode_Tarafe_Hesab)) {
        // Only a personnel party passes its address on; for the other types GAddr is empty, and
        // ShowStatement then opens the statement without one.
        GAddr = CodeTarafHesabType == TServiceParty::Personnel ? Party.addr : QString();
        N1->setEnabled(CodeTarafHesabType != TServiceParty::None);
        ShowPartyFace(Label12, !DescGuy.isEmpty());
    }
    focusSearch();
}

// Without a party code it explains, opens the picker and stops; the statement does not follow on
// its own, so the command has to be given again after choosing.
void TFFactor_S::ShowStatement()
{
    if (GuyCodeTarafHesab.trimmed().isEmpty()) {
        ShowMsg(kMsgFactorSNoParty);
        ChooseParty();
        return;
    }
    OpenPartyStatement(this, {.code = GuyCodeTarafHesab, .name = NameTarafHesab, .account = AccCodeTarafHesab,
                              .credit = Label23->text(), .address = GAddr});
}

// ---- lines

void TFFactor_S::AddLine(const QString& typed) { Lines->Add(typed); }
void TFFactor_S::SearchEnter() { Lines->Enter(); }
void TFFactor_S::EditLine() { Lines->Edit(); }
void TFFactor_S::DeleteLine() { Lines->Delete(kMsgFactorSAskDelete); }

// ---- the issue

bool TFFactor_S::GetFactorSVajh()
{
    // True lets the issue go on, false stops it. True also covers the cases where no money is
    // taken: no dialog registered, no right to create the receipt, or the dialog unavailable. The
    // reference and marketer fields are emptied first, so values from an earlier attempt cannot
    // reach this invoice's header.
    FS_RefNu.clear();
    FS_RefNote.clear();
    FS_RefShdate.clear();
    FS_MarketMan_Pcode.clear();
    FS_MarketManDesc.clear();
    FS_MarketManPrice = Currency();
    // Until treasury/ registers its dialog no money is taken at issue.
    if (!GetVajhPeer())
        return true;
    if (!CheckVajhAccounts())
        return false;
    // Direction 1 is a payment and uses the _P right with VK_R_PV; any other value is a receipt
    // with the _D right and VK_R_DV. SodorVajh and dropKeptMoney make the same test, so the three
    // must agree.
    const bool pay = kind_->vajhDirection == 1;
    // Lacking this right does not prevent the invoice, only the money part. The id is zeroed
    // because Issue would otherwise still issue a receipt prepared in an earlier attempt.
    if (!(pay ? UserAccess.F_ResidVajh_P : UserAccess.F_ResidVajh_D).Has(FA_New)) {
        TmpFactorVajhID = 0;
        return true;
    }
    // The dialog starts from the amounts stored now; with no header row, money() gives zero for
    // each of them.
    ReadTotals();
    const bool head = MsTmpH_FS.Active() && !MsTmpH_FS.IsEmpty();
    const auto money = [&](const char16_t* f) { return head ? MsTmpH_FS.FieldByName(QStringView(f)).AsCurrency() : Currency(); };
    TGetVajhCall call;
    call.GV_CFK = GetVajh_CallFormKind::CFK_Factor_S;
    call.ServiceKind = kind_->mode;
    call.GV_VajhKind = pay ? GetVajh_VajhKind::VK_R_PV : GetVajh_VajhKind::VK_R_DV;
    call.Tarikh = EdTarikh->text().trimmed();
    call.AccCode_TarafHesab = AccCodeTarafHesab.trimmed();
    call.L_SH_MANDE = fsShownMoney(L_SH_MANDE);
    call.Tashkhis = Tashkhis->text().trimmed();
    call.Ed_FactorPrice = money(u"FS_TotPrice");
    call.SumPrice = money(u"FS_SumPrice");
    call.TakhfifKala = money(u"FS_KTakhfif");
    // The result needs no test here: Issue has already refused a number that is blank, not
    // positive or beyond 32 bits before it calls this method.
    issue::ReadInt32(Edit1->text().trimmed(), call.FactorNu);
    call.TakhfifPercent = TakhfifPercent;
    call.PorsantPercent = PorsantPercent;
    call.VisitorCode = VisitorCode.trimmed();
    call.Cx_VajhDesc = NoteVajh;
    call.L_TarafHesab = Label12->text();
    // A receipt begun in an earlier attempt is handed back to the dialog so that it continues with
    // it; zero means there is none yet.
    call.TmpVajhID = TmpFactorVajhID > 0 ? TmpFactorVajhID : 0;
    call.TmpFactorId = TmpFaktor_S_ID;
    call.CalcTaxEnable = CalcTaxEnable;
    const TGetVajhAnswer answer = GetInvoiceVajh(this, call);
    if (answer == TGetVajhAnswer::Unavailable)
        return true;
    // The dialog may have changed the discount and the tax of the document.
    RefreshLines(HasLines() ? MsTmpD_FS.FieldByName(u"D_FS_RowId").Value().toLongLong() : 0);
    // Both values are taken however the dialog ended. After a return to the invoice they let the
    // next attempt continue the same receipt; after Ok, SodorVajh issues that receipt with this
    // note.
    const TGetVajhBack& back = call.back;
    TmpFactorVajhID = back.TmpFactorVajhID;
    NoteVajh = back.NoteVajh;
    if (answer != TGetVajhAnswer::Ok) {
        // Back to the invoice: what was typed is kept for the next attempt.
        if (back.TakhfifPercent > Currency())
            TakhfifPercent = back.TakhfifPercent;
        // Only a positive percentage replaces the kept one: with 5 kept, a dialog that comes back
        // with 0 leaves 5 for the next attempt.
        if (back.PorsantPercent > Currency())
            PorsantPercent = back.PorsantPercent;
        // Unlike the percentages this is taken even when false, since off is a real choice; Lines
        // reads it for the lines edited from here on.
        CalcTaxEnable = back.CalcTaxEnable;
        return false;
    }
    const TGetVajhResult& res = call.result;
    FS_RefNu = res.RefNu.trimmed();
    FS_RefNote = res.RefNote.trimmed();
    // An invalid reference date is dropped without stopping the issue; the header then gets no
    // reference date.
    FS_RefShdate = IsValidFarsiDate(res.RefShDate.trimmed()) ? res.RefShDate.trimmed() : QString();
    // A marketer counts only with both a code and an amount above zero. A code with amount 0
    // leaves all three fields empty, as they were cleared at the start.
    if (!res.PCode_MarketMan.trimmed().isEmpty() && res.MarketManPrice > Currency()) {
        FS_MarketMan_Pcode = res.PCode_MarketMan.trimmed();
        FS_MarketManDesc = res.MarketManDesc;
        FS_MarketManPrice = res.MarketManPrice;
    }
    return true;
}

// Every step ahead of IssueDocument may return false and leaves the temporary document in place,
// so the clerk corrects the entry and tries again. The result is true only when the invoice was
// issued; print adds printing to that success and has no effect on a refusal.
bool TFFactor_S::Issue(bool print, TVoucherChoice choice)
{
    // Into a voucher the user names: asked first.
    int voucher = 0;
    // Only Ask opens the voucher question, and cancelling it ends the issue before anything is
    // checked or written. Otherwise voucher stays 0, and 0 is what the procedure receives.
    if (choice == TVoucherChoice::Ask) {
        const std::optional<int> v = ChooseIssueVoucher(TVoucherChoice::Ask, this, QDate(), QString());
        if (!v)
            return false;
        voucher = *v;
    }
    const QString date = EdTarikh->text().trimmed();
    // One copy of the number serves the checks, the procedure and the receipt. The box itself may
    // change meanwhile: a duplicate puts a new proposal in it, and NewDocument fills it for the
    // next invoice.
    const QString number = Edit1->text().trimmed();
    const int items = HasLines() ? MsTmpD_FS.RecordCount() : 0;
    // A party type alone is not enough: the account code is what the procedure receives as the
    // party, so a party without one counts as missing.
    const bool noParty = CodeTarafHesabType == TServiceParty::None || AccCodeTarafHesab.trimmed().isEmpty();
    // The three tests of the number build on each other: blank, then 32-bit range, then sign.
    // 3000000000, for example, exceeds 2147483647 and gets the range message, while -4 passes the
    // range and fails as not positive.
    const QList<TIssueCheck> checks{
        issue::FutureDate(date, EdTarikh),
        issue::BeforeYear(date, EdTarikh, kMsgFactorSBeforeYear),
        issue::AfterYear(date, EdTarikh, kMsgFactorSAfterYear),
        issue::NoLines(items, cxTextEdit1),
        {.fails = [noParty] { return noParty; }, .message = kMsgFactorSNoParty, .after = [this] { ChooseParty(); }},
        issue::Blank(number, Edit1, kMsgFactorSNoNumber),
        issue::NotInt32(number, Edit1),
        issue::NotPositive(number, Edit1, kMsgFactorSNotPositive),
    };
    if (!PassIssueChecks(checks))
        return false;
    // A sale to a party of record with a credit: the sale invoice's credit test.
    ReadTotals();
    // The conditions run left to right, so a purchase, or a party of another type, never reaches
    // the credit test. The amount is the payable total just read, or zero without a header row;
    // the credit is passed as its label shows it.
    if (kind_->sale && CodeTarafHesabType == TServiceParty::Guy
        && !PartyCreditAllows(objectName(), GuyCodeTarafHesab, Label23->text(),
                              MsTmpH_FS.Active() && !MsTmpH_FS.IsEmpty() ? MsTmpH_FS.FieldByName(u"FS_TotPrice").AsCurrency()
                                                                         : Currency()))
        return false;
    // Stands after the checks and the credit test, so the clerk is not asked about money for an
    // invoice that was already refused.
    if (!GetFactorSVajh())
        return false;
    qint32 n = 0;
    issue::ReadInt32(number, n);
    // Closing waits for the event loop because this runs while IssueDocument is still at work, and
    // Issue goes on using the window afterwards. With the window as the timer's context, the call
    // is dropped if the window is gone by then.
    const auto closeForm = [this] {
        QTimer::singleShot(0, this, [this] {
            MsTmpD_FS.Close();
            CloseScreen();
        });
    };

    TDocumentIssue d = DocumentIssue();
    // The note, reference and marketer are written to the temporary header before the procedure
    // runs, because it gets only the header's id and not these values.
    d.prepare = {kWriteServiceHeader};
    // In each pair the first name is the procedure's parameter and the second the key in rec
    // below; renaming a key means changing both places.
    d.call = {.procedure = QStringLiteral("Sodore_F_S;1"),
              .args = {TArg("FS_Id", "TmpId"), TArg("Acc_Taraf_FS", "Party"), TArg("Sg_Nu_Sanad", "NuSanad"),
                       TArg("FS_NU", "Number"), TArg("ExpenseCenter", "Centre", true), TArg("FS_Kind", "Kind")}};
    // Codes -2 and -5 close the window, the others keep it open and move the focus to where work
    // continues. For -1 a fresh number is put in the box first, and tail is a function so that the
    // message ends with that new number, not the duplicate one.
    d.outcomes = {
        {.code = -1, .text = kMsgFactorSDuplicate, .focus = Edit1, .tail = [this] { return Edit1->text(); },
         .before = [this] { Edit1->setText(ProposedNumber()); }},
        {.code = -2, .text = kMsgFactorSNoHeader, .after = closeForm},
        {.code = -3, .text = kMsgFactorSNoLines, .focus = Edit1},
        {.code = -5, .text = kMsgFactorSAccounts, .after = closeForm},
        {.code = -6, .text = kMsgFactorSZeroLine, .focus = Tv_S},
        {.code = -10, .text = kMsgFactorSIssueError, .focus = Edit1},
    };
    d.failure = kMsgFactorSIssueError;
    // A successful result carries the voucher number in r.code. With invoice 25 and code 310 the
    // message ends in 25, then a second line with 310. n is copied because the number box is
    // refilled for the next invoice.
    d.success = [n](const TIssueResult& r) {
        return kMsgFactorSIssued + QString::number(n) + QStringLiteral("\r") + QStringLiteral("شماره سند  = ")
            + QString::number(r.code);
    };
    d.activity = {AcKindCreate, kind_->activity, QStringLiteral("Number")};
    // Must run before issued, whose NewDocument zeroes TmpFactorVajhID and clears the party that
    // the receipt's note names. The outcome of the receipt is not used here and does not change
    // what Issue returns.
    d.recorded = [this, number](const TIssueResult& r) {
        if (TmpFactorVajhID > 0)
            SodorVajh(number, r.code);
    };
    // Printing goes by the copied number, and NewDocument comes last because it replaces the
    // document on screen.
    d.issued = [this, n, print](const TIssueResult&) {
        if (print)
            PrintFactorS(n);
        NewDocument();
    };

    // One record feeds both the header statement and the procedure, so it holds the keys of both.
    TRecord rec;
    // A date that is not valid goes as null, and the statement's COALESCE then keeps the FS_Date
    // already in the temporary header. A valid one is converted from the solar calendar to ISO
    // form.
    rec.Set(QStringLiteral("Tarikh"), IsValidFarsiDate(date) ? QVariant(FarsiStrToDate(date).toString(Qt::ISODate)) : QVariant());
    rec.Set(QStringLiteral("FS_Note"), cxTextEdit2->text().trimmed());
    rec.Set(QStringLiteral("FS_Desc"), cxMemo1->toPlainText().trimmed());
    rec.Set(QStringLiteral("RefNu"), FS_RefNu);
    rec.Set(QStringLiteral("RefNote"), FS_RefNote);
    rec.Set(QStringLiteral("RefDate"), FS_RefShdate);
    // Without a marketer the three values go out empty or null, and COALESCE leaves those columns
    // of the header as they are; an empty value here therefore does not erase one stored earlier.
    const bool marketer = !FS_MarketMan_Pcode.isEmpty() && Installation().BusinessKind != 0;
    rec.Set(QStringLiteral("PCode_MarketMan"), marketer ? FS_MarketMan_Pcode : QString());
    rec.Set(QStringLiteral("MarketManDesc"), marketer ? FS_MarketManDesc : QString());
    rec.Set(QStringLiteral("MarketManPrice"), marketer ? QVariant::fromValue(FS_MarketManPrice) : QVariant());
    rec.Set(QStringLiteral("TmpId"), TmpFaktor_S_ID);
    rec.Set(QStringLiteral("Party"), AccCodeTarafHesab.trimmed());
    rec.Set(QStringLiteral("NuSanad"), voucher);
    rec.Set(QStringLiteral("Number"), n);
    rec.Set(QStringLiteral("Centre"), cxLookupExC->HasChoice() ? cxLookupExC->KeyValue() : QVariant());
    rec.Set(QStringLiteral("Kind"), kind_->fsKind.toInt());
    // Both arguments are moved away, so neither d nor rec may be used after this call.
    const TIssueResult r = IssueDocument(std::move(d), std::move(rec));
    // The codes here repeat those in d.outcomes, which have their own focus or close the window. A
    // code added there belongs here too, or the focus is pulled to the number box after it.
    if (r.kind == TIssueResult::Refused && !QList<int>{-1, -2, -3, -5, -6, -10}.contains(r.code))
        // An unlisted result: its text was shown; the number box is where the clerk goes on.
        Edit1->setFocus();
    return r.Ok();
}

// Issues the prepared receipt or payment into the invoice's voucher. It reads the date, party name
// and note from the window, so it has to run while the issued invoice is still on screen. False
// means there was nothing to issue or the issue did not succeed.
bool TFFactor_S::SodorVajh(const QString& number, int voucher)
{
    if (TmpFactorVajhID <= 0)
        return false;
    TInvoiceMoneyIssue m;
    m.owner = this;
    m.who = objectName();
    m.tmpId = TmpFactorVajhID;
    m.pay = kind_->vajhDirection == 1;
    m.date = EdTarikh->text().trimmed();
    m.note = InvoiceMoneyNote(NoteVajh, kind_->vajhWords + QStringLiteral(" خدمات "), number,
                              kind_->sale ? QStringLiteral(" از ") : QStringLiteral(" به "), Label12->text().trimmed());
    m.number = number;
    m.voucher = voucher;
    // The closing operation writes the receipt's number back to the issued invoice. Invoices are
    // found there by kind and number together, which is why the kind is added to the values.
    m.finish = {kSetServiceMoney};
    m.values.Set(QStringLiteral("Kind"), kind_->fsKind);
    m.activity = kind_->vajhActivity;
    const bool issued = IssueInvoiceMoney(m);
    // Cleared whether or not the issue succeeded, so the same temporary receipt is not sent a
    // second time or carried over to the next invoice.
    TmpFactorVajhID = 0;
    NoteVajh.clear();
    return issued;
}

// Prints the issued invoice, not the temporary document, so it can be called only once the number
// exists.
bool TFFactor_S::PrintFactorS(int number)
{
    TIssuePrint p;
    p.group = QStringLiteral("Factor_S");
    p.header = CompanyOptions().Co_HeaderV;
    // Copied into a local so that the fill function holds its own kind and number and does not
    // reach back into the window. The report needs both to pick out the invoice.
    const QString kind = kind_->fsKind;
    p.fill = [kind, number](report::Report& r) {
        SetPrintParam(r, QStringLiteral("H_Draft"), u"FS_Kind", kind);
        SetPrintParam(r, QStringLiteral("H_Draft"), u"Nu_Fs", QString::number(number));
        r.SetVariable(QStringLiteral("azghablvisible"), QStringLiteral("True"));
    };
    return PrintIssuedDocument(this, p);
}

// ---- closing

// The header carries a receipt or payment (FS_NuMoney) though the invoice was not issued:
// asked, and cancelled when it may still be. False when a database error stops the close.
bool TFFactor_S::dropKeptMoney()
{
    // Relies on the totals read just before by the closing step. A null FS_NuMoney means no
    // receipt was attached, and closing goes on without a question.
    if (!MsTmpH_FS.Active() || MsTmpH_FS.IsEmpty() || MsTmpH_FS.FieldByName(u"FS_NuMoney").IsNull())
        return true;
    // Answering no keeps the receipt or payment and still lets the window close.
    if (AskMsg(kMsgFactorSAskDropMoney, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return true;
    const int money = MsTmpH_FS.FieldByName(u"FS_NuMoney").AsInteger();
    TVajhChangeState state;
    // Whether it may be cancelled is read only after the answer. If that read fails its state is
    // unknown, so the close is stopped and the receipt left alone.
    if (!TryDatabase(objectName(), kMsgIssueDatabaseError, [&] { state = ReadVajhChangeState(money); }))
        return false;
    // In a fixed voucher it cannot be cancelled; the clerk is told so, and the window closes with
    // the receipt kept. The same holds below for a state code other than 1.
    if (state.fixedVoucher) {
        ShowMsg(kMsgVajhInFixedVoucher);
        return true;
    }
    if (state.code != 1) {
        ShowMsg(kMsgVajhLinesUsed);
        return true;
    }
    TRecord rec;
    rec.Set(QStringLiteral("Nu_Vajh"), money);
    const TOpResult r = RunOperation(VajhCancelOperation(kind_->vajhDirection == 1), rec, objectName());
    // Only a failed operation holds the window open. A refusal falls through, returns true and
    // leaves the header's reference in place.
    if (r.kind == TOpResult::Failed)
        return false;
    // The reference is removed only once the cancellation has succeeded; clearing it earlier could
    // leave a live receipt that the header no longer points to. The result of this update is not
    // tested and does not stop the close.
    if (r.Ok())
        TryDatabase(objectName(), {}, [&] {
            FDM1->MSConnection1.Execute(QStringLiteral("UPDATE dbo.TmpH_FS SET FS_NuMoney = NULL WHERE FS_Id = $1"),
                                        {TmpFaktor_S_ID});
        });
    return true;
}

// The base goes first because it may ask about the lines and reject the close; the grid's layout
// is saved only when the window really closes.
void TFFactor_S::closeEvent(QCloseEvent* e)
{
    QToolTip::hideText();
    TDocumentWindow::closeEvent(e);
    if (e->isAccepted())
        Tv_S->SaveLayout();
}

// True ends the event's handling here. What DraftHeaderEvent does not take, including the grid's
// events, goes on to the base, so that call must stay.
bool TFFactor_S::eventFilter(QObject* o, QEvent* e)
{
    if (DraftHeaderEvent(this, o, e, Label12, DescGuy, nullptr))
        return true;
    return TDocumentWindow::eventFilter(o, e);
}

// Both screen names open the same class and differ only in the kind given to the constructor;
// another kind of service invoice needs its own entry here to be opened by name.
void RegisterFactorSScreens()
{
    RegisterScreen<TFFactor_S, TFactorSOpen>(QStringLiteral("TFFactor_S"),
                                             {{"NewKh_S", {.Selected_FS_Kind = Type_FS::S_FS_KH}},
                                              {"NewFO_S", {.Selected_FS_Kind = Type_FS::S_FS_FO}}});
}
