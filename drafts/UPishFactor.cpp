/*
 * Runs the entry window for several kinds of draft document, with kind_ deciding the captions, the
 * party heading and whether visitors are offered. The constructor builds the boxes, connects them
 * and then calls NewDocument, which starts a temporary document whose lines and totals are read by
 * TmpDraftID. Edits to lines, additions or tax work on that temporary document, and RefreshLines
 * or ReadTotals brings the screen up to date. Store passes the header values to StoreDraft and
 * begins another document when it succeeds. The goods list is a data set on FDM1, outside this
 * window, so the window drops its filter and closes it when it goes away.
 */
#include "drafts/UPishFactor.h"

#include "drafts/UDraftKind.h"
#include "drafts/UDraftStore.h"

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UScreenOpener.h"
#include "core/UScreenSteps.h"
#include "core/USolarDate.h"
#include "core/UStatusPopup.h"
#include "documents/UDocumentPieces.h"
#include "documents/UGoodsLineEntry.h"
#include "invoices/UInvoicePrices.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "warehouse/variants/USeletedKala_Detail.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The visitors with an agreement valid today; with a region, only those of the region.
const char* const kVisitorsSql =
    "SELECT V.V_Code, V.V_Name, A.AgreeID FROM dbo.Visitor V\n"
    "JOIN dbo.Visitor_Agreement A ON A.V_Code = V.V_Code\n"
    "WHERE V.V_IsActive AND localtimestamp BETWEEN A.AzDate AND A.TaDate\n"
    "  AND ((A.CalcType = 'OT' AND A.V_KindOfWageID IS NOT NULL) OR A.CalcType = 'OC')\n"
    "  AND (CAST(:All AS boolean) OR V.V_Code IN (SELECT R.GR_Visitor FROM dbo.Guy_Region R WHERE R.GR_Id = :Region))\n"
    "ORDER BY V.V_Name";

} // namespace

// The goods lines with their names, the line total and the discount percent.
QString DraftTmpLinesSql()
{
    // The selected Sum_Price is the net of the line, not the stored column: a stored 1000 with
    // discount 50, tax 60 and duty 30 gives 1000 - 50 + 90 = 1040. Darsad is the discount as a
    // percent of price times quantity: price 200, quantity 5 and discount 50 give 5000 / 1000 =
    // 5.00, and a zero price or quantity gives 0 instead of a division by zero. Details is
    // selected empty because showDetailButtons puts its widgets in that column. The order by RowID
    // keeps the rows in a fixed order between two readings.
    return QStringLiteral(
               "SELECT D.RowID, D.Id, D.A_Code, D.K_Code, D.K_Desc, D.K_Qty1, D.K_Qty2, D.Price, D.Takhfif, K.CtrMojodi, D.K_Tax,\n"
               "       D.K_Duty, D.Sum_Price - D.Takhfif + (D.K_Tax + D.K_Duty) AS Sum_Price, K.K_Name1, U.Name, A.A_Name,\n"
               "       D.K_Profit, D.K_Height, D.K_Width, D.K_Num, K.K_Thickness, '' AS Details,\n"
               "       CASE WHEN D.Price = 0 OR D.K_Qty1 = 0 THEN 0 ELSE round((100 * D.Takhfif) / (D.Price * D.K_Qty1), 2) END\n"
               "       AS Darsad\n") +
           tmpdoc::LinesFrom() + QStringLiteral("WHERE D.Id = :TmpId AND D.K_Kind = 'F'\nORDER BY D.RowID");
}

// SDK_NONE and the request have no window of their own: the sales proforma's stands in.
TFPishFactor::TFPishFactor(QWidget* owner, const TPishFactorOpen& open)
    : TDraftWindow(owner, QStringLiteral("FPishFactor"),
                   DraftKind(open.Selected_DraftKind) ? DraftKind(open.Selected_DraftKind)
                                                      : DraftKind(Type_Draft::SDK_PishFactorForosh),
                   &FDM1->MsKalaExits)
{
    // A draft mode without a document kind of its own is treated as a sales proforma.
    SetDocumentKind(DocKindOf(kind_->mode).value_or(TDocKind::SaleProforma));
    MsTmpDFactor.SetSQL(DraftTmpLinesSql());
    // Only the text is set here. LoadVisitors binds All and Region before it opens the query, so
    // this has to come before the first call to it.
    MsVisitor.SetSQL(QString::fromLatin1(kVisitorsSql));

    // The upper right panel: warehouse, number, note, date and the party.
    QGridLayout* g = StartDraftHeader(false);
    // The header's widgets are made as children of the widget that holds the grid layout, so
    // StartDraftHeader must already have installed the layout on it.
    QWidget* head = g->parentWidget();
    QVBoxLayout* root = DraftRoot();
    Label12->setAutoFillBackground(true);
    EdTarikh = ui::Named(new ui::SolarDateEdit(head, ui::SolarDateEdit::Entry::MonthAndDay), "EdTarikh");
    WatchDate(EdTarikh, kMsgPishBadDate);
    dxButton6 = ui::Named(new QPushButton(head), "dxButton6");
    // Without focus, a click on the party button does not take the keyboard away from the box
    // being filled, and Tab passes it by.
    dxButton6->setFocusPolicy(Qt::NoFocus);
    L_SH_MANDE = PanelLabel(head, "L_SH_MANDE", 90, true);
    Tashkhis = ui::Named(new QLabel(head), "Tashkhis");
    g->addWidget(Caption(QStringLiteral("انتخاب انبار (Ctrl+F2):")), 0, 0);
    g->addWidget(cxLookupAnbar, 0, 1);
    g->addWidget(Caption(QStringLiteral("شماره فاکتور :")), 0, 2);
    g->addWidget(Edit1, 0, 3);
    g->addWidget(Caption(QStringLiteral("تاريـــخ فاکتور :")), 0, 4);
    g->addWidget(EdTarikh, 0, 5);
    g->addWidget(Caption(QStringLiteral("شرح فاکتور :")), 1, 0);
    g->addWidget(cxTextEdit2, 1, 1, 1, 5);
    g->addWidget(dxButton6, 2, 0);
    g->addWidget(Caption(QStringLiteral("نــــام :")), 2, 1, Qt::AlignTrailing);
    g->addWidget(Label12, 2, 2, 1, 2);
    g->addWidget(Caption(QStringLiteral("تلـفن :")), 2, 4);
    g->addWidget(Label19, 2, 5);
    g->addWidget(Caption(QStringLiteral("مقدار اعتبـــار :")), 3, 0);
    g->addWidget(Label23, 3, 1);
    g->addWidget(Caption(QStringLiteral("کد حسابداري :")), 3, 2);
    g->addWidget(Label27, 3, 3);
    g->addWidget(Caption(QStringLiteral("کد شرکت :")), 3, 4);
    g->addWidget(Label21, 3, 5);
    auto* balance = new QHBoxLayout;
    balance->addWidget(Caption(QStringLiteral("مانده حساب :")));
    balance->addWidget(L_SH_MANDE, 1);
    balance->addWidget(Tashkhis);
    g->addLayout(balance, 4, 0, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);

    // The left panel: the commands.
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Back");
    B_IssuePrint = ui::Named(new QPushButton(QStringLiteral("صدور و چاپ Ctrl+P"), this), "B_IssuePrint");
    B_Issue = ui::Named(new QPushButton(QStringLiteral("صدور Ctrl+S"), this), "B_Issue");
    N_Statement = MakeMore(QStringLiteral("سایر امکانتShift+F4"), QStringLiteral("مشاهده خلاصه صورتحساب طرف فاکتور"), "N_Statement");
    // There is no party yet. ChooseParty enables the statement once one with a statement is
    // chosen.
    N_Statement->setEnabled(false);
    DraftTop()->addLayout(CommandColumn({B_Issue, B_IssuePrint, B_More, B_Back}));

    // The search box and the line commands.
    root->addLayout(SearchRow({{&B_Search, "B_Search", QStringLiteral(" F2 = جستجوي کالا"), [this] { Entry->OpenSearch(); }},
                               {&B_Delete, "B_Delete", QStringLiteral(" F3 = حذف کالا"), [this] { DeleteLine(); }},
                               {&B_Edit, "B_Edit", QStringLiteral("F4 = اصــــلاح"), [this] { EditLine(); }},
                               {&B_Models, "B_Models", QStringLiteral("F7 = مشاهده طرح کالا"), [this] { ShowLineDetail(2); }},
                               {&B_Expiry, "B_Expiry", QStringLiteral("F8 = مشاهده انقضا کالا"), [this] { ShowLineDetail(1); }},
                               {&B_Serials, "B_Serials", QStringLiteral("Ctrl+F7 = مشاهده سريال کالا"),
                                [this] { ShowLineDetail(0); }}}));

    // The grid of lines.
    MakeDraftGrid(QStringLiteral("في"), true, true);
    // The saved layout can only be applied once the grid exists with its columns; closeEvent saves
    // it again.
    cxGrid1->RestoreLayout();
    root->addWidget(cxGrid1, 1);

    // The lower pages.
    Pages = ui::Named(new QTabWidget(this), "Pages");
    Tb_Visitor = ui::Named(new QWidget(Pages), "Tb_Visitor");
    auto* vp = new QHBoxLayout(Tb_Visitor);
    L_Visitor = ui::Named(new ui::LookupBox(Tb_Visitor), "L_Visitor");
    L_Visitor->SetClearable(true);
    Chk_AllVisitor = ui::Named(new QCheckBox(kMsgPishAllVisitors, Tb_Visitor), "Chk_AllVisitor");
    vp->addWidget(new QLabel(QStringLiteral("بازارياب :"), Tb_Visitor));
    vp->addWidget(L_Visitor, 1);
    vp->addWidget(Chk_AllVisitor);
    // This page must stay the first one added: NewDocument selects pages by number, 0 for the
    // visitors and 1 for the page added next.
    Pages->addTab(Tb_Visitor, QStringLiteral("انتخاب بازارياب"));
    AddAdditionsPage(QStringLiteral("مبلغ اضافات (موارد اضافه شونده):"), QStringLiteral("مبلغ کسورات (موارد كسر شونده):"));
    Tb_Desc = ui::Named(new QWidget(Pages), "Tb_Desc");
    auto* dp = new QVBoxLayout(Tb_Desc);
    cxDesc = ui::Named(new QPlainTextEdit(Tb_Desc), "cxDesc");
    cxDesc->setMaximumHeight(70);
    dp->addWidget(cxDesc);
    Pages->addTab(Tb_Desc, QStringLiteral("توضيحات تکميلي"));
    AddTaxPage(QStringLiteral("اعمال ماليات"), QStringLiteral("اعمال ماليات بر ارزش افزوده"), QStringLiteral("جمع ماليات و عوارض :"),
               140);
    Pages->setMaximumHeight(130);
    root->addWidget(Pages);

    // The footer.
    root->addLayout(Footer(QStringLiteral("تعداد اقلام :"), QStringLiteral("سري فاکتور :"), QStringLiteral("جمع مبلغ :")));

    // The goods-line entry.
    UseLineEntry(cxTextEdit1, &FDM1->MsKalaExits, cxLookupAnbar);
    Entry->amounts = true;
    // The lambda reads the party codes and GroupId when it is called, so a party chosen later
    // counts for the next price asked. The goods come from goods_, not from the argument.
    Entry->quickPrice = [this](const TLineGoods&) {
        return DraftUnitPrice(*kind_, DefaultPriceGoodsOf(*goods_), {GuyCodeTarafHesab, AccCodeTarafHesab, GroupId});
    };

    // Signals.
    connect(dxButton6, &QPushButton::clicked, this, &TFPishFactor::ChooseParty);
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(B_Issue, &QPushButton::clicked, this, [this] { Store(false); });
    connect(B_IssuePrint, &QPushButton::clicked, this, [this] { Store(true); });
    connect(N_Statement, &QAction::triggered, this, &TFPishFactor::ShowStatement);
    connect(B_Additions, &QPushButton::clicked, this, [this] { OpenAdditions(true); });
    connect(B_Deductions, &QPushButton::clicked, this, [this] { OpenAdditions(false); });
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this, [this] { ShowStockInAllWarehouses(); });
    // toggled is also sent when the code changes the box, which is why the initial setting at the
    // end of the constructor blocks signals.
    connect(Chk_Tax, &QCheckBox::toggled, this, [this](bool on) { ApplyTax(on); });
    connect(Chk_AllVisitor, &QCheckBox::toggled, this, [this] { LoadVisitors(); });
    // Runs on any change of the warehouse, by the user or by code: the goods list belongs to one
    // warehouse, so a search text typed for the old one is dropped and the list is opened again.
    // FormShow relies on this, while NewDocument blocks it and opens the list itself.
    connect(cxLookupAnbar, &QComboBox::currentIndexChanged, this, [this] {
        cxTextEdit1->clear();
        OpenGoodsList();
    });
    // activated comes only from a choice by the user, so a warehouse set by code does not move the
    // focus.
    connect(cxLookupAnbar, &QComboBox::activated, this, [this] {
        if (cxLookupAnbar->HasChoice())
            cxTextEdit1->setFocus();
    });
    // Lets eventFilter see the keys of the warehouse box and open its list.
    cxLookupAnbar->installEventFilter(this);
    SetTabSteps({EdTarikh, Edit1, cxLookupAnbar, cxTextEdit2, cxTextEdit1, cxGrid1});
    const auto toSearch = [this] { cxTextEdit1->setFocus(); };
    // Enter leaves the warehouse box only when a warehouse is chosen, because the goods search
    // needs one.
    SetEnterSteps({FocusOnEnter(EdTarikh, Edit1), FocusOnEnter(Edit1, cxLookupAnbar), {cxTextEdit2, toSearch},
                   {cxLookupAnbar, toSearch, [this] { return cxLookupAnbar->HasChoice(); }},
                   FocusOnEnter(E_Additions, E_Deductions), FocusOnEnter(E_Deductions, cxGrid1)});
    // The additions and deductions open on the plus key (the keypad's, or the main row's with
    // Shift); the stock of a line in all warehouses on the keypad's plus.
    for (QLineEdit* e : {E_Additions, E_Deductions}) {
        // The flag is worked out and stored for each box, so each shortcut keeps its own side:
        // true for E_Additions, false for E_Deductions. The main row needs two entries, since its
        // plus may be reported as Plus or as Equal with Shift held.
        const auto open = [this, additions = e == E_Additions] { OpenAdditions(additions); };
        SetWidgetKeys(e, {DocumentShortcut(Qt::KeypadModifier | Qt::Key_Plus, open),
                          DocumentShortcut(Qt::ShiftModifier | Qt::Key_Plus, open),
                          DocumentShortcut(Qt::ShiftModifier | Qt::Key_Equal, open)});
    }
    SetWidgetKeys(cxGrid1, {DocumentShortcut(Qt::KeypadModifier | Qt::Key_Plus, [this] { ShowStockInAllWarehouses(); })});

    // The keys, taken before the boxes see them.
    SetKeys({DocumentShortcut(Qt::Key_Escape, [this] { CloseScreen(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_S, [this] { Store(false); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_P, [this] { Store(true); }),
             DocumentShortcut(Qt::SHIFT | Qt::Key_F4, [this] { B_More->showMenu(); }),
             DocumentShortcut(Qt::Key_F4, [this] { EditLine(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_F4, [this] { EditLine(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_F3, [this] { ChooseParty(); }),
             DocumentShortcut(Qt::Key_F3, [this] { DeleteLine(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_F2, [this] { Entry->askWarehouse(); }),
             DocumentShortcut(Qt::Key_F2, [this] { Entry->OpenSearch(); }, [this] { return cxHeader1->isEnabled(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_F7,
                              [this] { ShowLineDetail(cxHeader1->isEnabled() && B_Serials->isEnabled() ? 0 : 2); }),
             DocumentShortcut(Qt::Key_F7, [this] { ShowLineDetail(2); }),
             DocumentShortcut(Qt::Key_F8, [this] { ShowLineDetail(1); })},
            TKeyOrder::BeforeBoxes);
    // The identifier is given by address because NewDocument has not run yet and each later
    // document gets another one; a copy taken here would be out of date.
    KeepTemporaryDocument({.id = &TmpDraftID, .question = kind_->closingName + kMsgPishCloseTail, .lockKeeps = true});

    // Creation: the boxes column and the dimensions by option, the visitor page by side,
    // the document, the tax box.
    for (QLineEdit* e : {cxTextEdit2, cxTextEdit1})
        e->setLayoutDirection(Qt::RightToLeft);
    // The page is hidden and not removed, so the page numbers used in NewDocument hold for kinds
    // with and without visitors.
    Pages->setTabVisible(Pages->indexOf(Tb_Visitor), kind_->visitorPage);
    if (kind_->visitorPage) {
        // The list needs its source and columns before LoadVisitors fills the query and reloads
        // it.
        L_Visitor->SetListSource(&MsVisitor, QStringLiteral("V_Code"), QStringLiteral("V_Name"),
                                 {{QStringLiteral("V_Name"), QStringLiteral("نـام بازارياب")},
                                  {QStringLiteral("V_Code"), QStringLiteral("کـد بازارياب ")}});
        LoadVisitors();
    }
    // Comes after the boxes, the grid and the connections, since it writes to nearly all of them.
    NewDocument();
    {
        // Shows the company's setting in the box without running ApplyTax. The block ends with
        // these braces, so the user's own clicks do reach it.
        const QSignalBlocker quiet(Chk_Tax);
        Chk_Tax->setChecked(CompanyOptions().TaxIsActive);
    }
}

// The goods data set outlives this window, and a filter left on it would still hold for whoever
// uses it next.
TFPishFactor::~TFPishFactor() { FDM1->MsKalaExits.SetFiltered(false); }

// Brings the window to an empty document, both at creation and after a successful Store. The
// warehouse is left as it was unless there is exactly one to choose, so a run of documents from
// the same warehouse needs no new choice.
void TFPishFactor::NewDocument()
{
    GroupId = 0;
    EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today()));
    clearParty();
    setWindowTitle(kind_->caption);
    dxButton6->setText(kind_->partyButton);
    // ChooseParty passes this heading to the party selection, so it must be set before FormShow
    // asks for the first party.
    PCode_Tarafe_Hesab = kind_->partyHeading();
    Pages->setCurrentIndex(kind_->visitorPage ? 0 : 1);
    Edit1->setText(ProposedNumber());
    // Must come before Label4 and RefreshLines, which both use TmpDraftID.
    StartTemporaryDocument();
    for (QLineEdit* e : {cxTextEdit1, cxTextEdit2})
        e->clear();
    cxDesc->clear();
    Label4->setText(QString::number(TmpDraftID));
    // Kinds without the visitor page never gave this box a list, so there is nothing to reset.
    if (kind_->visitorPage)
        L_Visitor->setCurrentIndex(-1);
    RefreshLines();
    // Blocked to the end of the method: the warehouse set below would otherwise open the goods
    // list through the signal, and the call at the end would open it a second time. That call is
    // needed in any case, as with several warehouses nothing is set here.
    const QSignalBlocker quiet(cxLookupAnbar);
    if (FDM1->TAnbarID.Active() && FDM1->TAnbarID.RecordCount() == 1) {
        FDM1->TAnbarID.First();
        cxLookupAnbar->SetKeyValue(FDM1->TAnbarID.FieldByName(u"A_Code").Value());
    }
    OpenGoodsList();
}

// Empties the party and its labels and takes back what ChooseParty switched on: the statement
// command and the marked look of the name.
void TFPishFactor::clearParty()
{
    Party = {};
    for (QLabel* l : {Label12, Label19, Label23, Label27, Label21, L_SH_MANDE, Tashkhis})
        l->clear();
    N_Statement->setEnabled(false);
    ShowPartyFace(Label12, false);
}


// Sends the user to the next thing needed: the goods search when a warehouse is chosen, otherwise
// the warehouse box.
void TFPishFactor::focusSearch()
{
    if (cxLookupAnbar->HasChoice())
        cxTextEdit1->setFocus();
    else
        cxLookupAnbar->setFocus();
}

// Asks for the party as soon as the window shows, then applies the default warehouse. The order of
// these steps decides where the focus ends.
void TFPishFactor::FormShow()
{
    {
        // Ticking the box would call LoadVisitors through its signal, even for kinds without a
        // visitor page.
        const QSignalBlocker quiet(Chk_AllVisitor);
        Chk_AllVisitor->setChecked(true);
    }
    // The constructor read the list with the box still clear, so it is read again now that all
    // visitors are wanted.
    if (kind_->visitorPage)
        LoadVisitors();
    ChooseParty();
    // A default warehouse replaces the one NewDocument may have set. Signals are not blocked here,
    // so a real change clears the search and opens the goods list of that warehouse.
    if (!CompanyOptions().Def_A_Code.trimmed().isEmpty())
        cxLookupAnbar->SetKeyValue(CompanyOptions().Def_A_Code.trimmed());
    // ChooseParty has already placed the focus, but before the default warehouse was set. With no
    // warehouse at that time it went to the warehouse box, and this call moves it on to the
    // search.
    focusSearch();
}

// Reads the lines again, rebuilds the row buttons and then the totals. The row given is the one to
// return to; callers that leave it out have none to keep, as after a deletion.
void TFPishFactor::RefreshLines(double rowId)
{
    ReadLines(TmpDraftID, qint64(rowId));
    showDetailButtons();
    ReadTotals();
}

// The details column: the three views of each line as buttons of its row.
void TFPishFactor::showDetailButtons()
{
    // With no such column, or with the lines not open, there is nowhere to put buttons.
    const int col = cxGrid1->ModelColumn(QStringLiteral("Details"));
    if (col < 0 || !MsTmpDFactor.Active())
        return;
    for (int row = 0; row < cxGrid1->model()->rowCount(); ++row) {
        // Made without a parent because setIndexWidget below takes ownership and deletes the
        // widget that was in the cell before.
        auto* cell = new QWidget;
        auto* h = new QHBoxLayout(cell);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        // The numbers are the sections ShowLineDetail expects, the same ones used by F7 (2), F8
        // (1) and Ctrl+F7 (0).
        const std::pair<const char16_t*, int> views[] = {{u"طرح", 2}, {u"انقضا", 1}, {u"سريال", 0}};
        for (const auto& [caption, section] : views) {
            auto* b = new QPushButton(QString::fromUtf16(caption), cell);
            b->setFocusPolicy(Qt::NoFocus);
            // The name holds the section and the row: the first button of the first row is
            // B_Detail2_0.
            b->setObjectName(QStringLiteral("B_Detail%1_%2").arg(section).arg(row));
            connect(b, &QPushButton::clicked, this, [this, row, section] {
                // ShowLineDetail works on the current line, and a click on the button does not
                // select its row, so the data set is moved first. Records count from 1 and grid
                // rows from 0: row 0 is record 1. The row is fixed when the button is made, so the
                // buttons must be rebuilt whenever the lines change, as RefreshLines does.
                MsTmpDFactor.SetRecNo(row + 1);
                ShowLineDetail(section);
            });
            h->addWidget(b);
        }
        cxGrid1->setIndexWidget(cxGrid1->model()->index(row, col), cell);
    }
}

// Lets the user choose the party and fills the header labels with it. If the choice is given up,
// the commands and the visitor list are left as they were and only the focus moves.
void TFPishFactor::ChooseParty()
{
    QToolTip::hideText();
    if (ChooseDocumentParty({.name = Label12, .tel = Label19, .credit = Label23, .account = Label27, .code = Label21,
                             .balance = L_SH_MANDE, .mark = Tashkhis},
                            PCode_Tarafe_Hesab)) {
        // The statement is offered for these two kinds of party only.
        N_Statement->setEnabled(Party.kind == TPartyKind::Guy || Party.kind == TPartyKind::Personnel);
        // The region of the party matters only while the list is limited to it; with all visitors
        // shown, a reload would bring the same list and lose the visitor already chosen.
        if (Party.kind == TPartyKind::Guy && kind_->visitorPage && !Chk_AllVisitor->isChecked())
            LoadVisitors();
        ShowPartyFace(Label12, !DescGuy.isEmpty());
    }
    focusSearch();
}

void TFPishFactor::ShowStatement()
{
    // Without a party code the user is asked for one, but the statement does not open by itself
    // afterwards; the command has to be given again.
    if (GuyCodeTarafHesab.trimmed().isEmpty()) {
        ShowMsg(kMsgPishStatementNoParty);
        ChooseParty();
        return;
    }
    OpenPartyStatement(this, {.code = GuyCodeTarafHesab, .name = NameTarafHesab, .account = AccCodeTarafHesab,
                              .credit = Label23->text(), .address = TarafePishFactorAddr});
}

// Reads the visitors again for the box and the party's region. All set to true makes the region
// condition hold for every visitor, so Region then has no effect.
void TFPishFactor::LoadVisitors()
{
    TryDatabase(objectName(), {}, [&] {
        MsVisitor.Close();
        BindParams(MsVisitor, {{QStringLiteral("All"), Chk_AllVisitor->isChecked()}, {QStringLiteral("Region"), GuyRegion}});
        MsVisitor.Open();
        L_Visitor->Reload();
    });
    // A reload drops the earlier choice, since that visitor may be missing from the new list.
    L_Visitor->setCurrentIndex(-1);
}

bool TFPishFactor::OpenLineDialog(TLineDraft& d)
{
    return DraftDialog(d, GuyCodeTarafHesab, AccCodeTarafHesab, NameTarafHesab, GroupId, false);
}

void TFPishFactor::EditLine()
{
    EditCurrentLine();
}

void TFPishFactor::DeleteLine()
{
    // Nothing is read again when the deletion did not take place, for example after a refusal.
    if (DeleteCurrentLine(TmpDraftID, kMsgPishAskDelete))
        RefreshLines();
}

void TFPishFactor::ShowLineDetail(int section) { ShowTmpDetail(section); }

void TFPishFactor::ShowStockInAllWarehouses()
{
    // The goods code and name are taken from the current line, so there must be one.
    if (!HasLines())
        return;
    // Where no screen opener is set, the command does nothing.
    if (TScreenOpener* o = ScreenOpener())
        o->Run(DraftStockOpening(MsTmpDFactor.FieldByName(u"K_Code").AsString(), MsTmpDFactor.FieldByName(u"K_Name1").AsString()));
}

// Additions and deductions need a party with an accounting code. When that is missing the user is
// sent to choose one and must then give the command again. The totals are read afterwards because
// the amounts may have changed.
void TFPishFactor::OpenAdditions(bool additions)
{
    if (CodeTarafHesabType == TDraftParty::None || AccCodeTarafHesab.trimmed().isEmpty()) {
        ShowMsg(kMsgPishNoPartyFirst);
        ChooseParty();
        return;
    }
    OpenOu(additions);
    ReadTotals();
}

void TFPishFactor::ApplyTax(bool on) { SwitchTax(on); }

// Stores the draft, and prints it when asked. The form carries the header values and two
// callbacks, through which StoreDraft can ask for a party or close the window.
void TFPishFactor::Store(bool print)
{
    TDraftStoreForm form = StoreForm(EdTarikh, AccCodeTarafHesab, NameTarafHesab, Label19->text(), TarafePishFactorAddr,
                                     cxDesc->toPlainText());
    form.partyChosen = Party.Chosen();
    form.partyMobile = GuyMobile;
    form.partyPrintTitle = GuyPrintTitle;
    form.pickParty = [this] { ChooseParty(); };
    // The closing waits for the event loop, so StoreDraft and this method can return before the
    // window goes. TmpDraftID is set to 0 first, since the closing question looks at it through
    // the address given in the constructor. The timer is tied to this window and is dropped if the
    // window is destroyed earlier.
    form.close = [this] {
        QTimer::singleShot(0, this, [this] {
            MsTmpDFactor.Close();
            TmpDraftID = 0;
            CloseScreen();
        });
    };
    // A shortcut such as Ctrl+S leaves the focus where it was. Moving it ends the editing of that
    // box, so an amount just typed is dealt with before the totals are read.
    cxTextEdit1->setFocus();
    ReadTotals();
    // Taken after ReadTotals, so it is the amount of the lines and additions as they now stand.
    form.payable = HeaderMoney(u"Tot_Price");
    // Only a result above 0 counts as stored. Otherwise the document stays on the screen and is
    // read again, keeping the current line.
    if (StoreDraft(form, print) > 0)
        NewDocument();
    else
        RefreshLines(CurrentRow());
}

void TFPishFactor::closeEvent(QCloseEvent* e)
{
    QToolTip::hideText();
    TDocumentWindow::closeEvent(e);
    // The base class may refuse the closing. The window then stays in use and still needs its
    // goods list, so nothing below may run.
    if (!e->isAccepted())
        return;
    cxGrid1->SaveLayout();
    FDM1->MsKalaExits.Close();
}

bool TFPishFactor::eventFilter(QObject* o, QEvent* e)
{
    // The header's own events come first; true means the event is used up and goes no further.
    if (DraftHeaderEvent(this, o, e, Label12, DescGuy, nullptr))
        return true;
    // Any other key on the warehouse box than Enter and the command keys drops its list down.
    if (o == cxLookupAnbar && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        static const QList<int> commands{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Escape,
                                         Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Delete, Qt::Key_Backspace};
        // Ctrl and Alt combinations, the listed keys and the function keys keep their own meaning.
        // So 3, Down or Shift+A opens the list, while Shift alone, Tab or F2 does not. The key is
        // still passed on below, so it also acts on the box as usual.
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !commands.contains(k->key()) &&
            !(k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F35))
            cxLookupAnbar->DropDown();
    }
    return TDocumentWindow::eventFilter(o, e);
}

void RegisterPishFactorScreens()
{
    using D = Type_Draft;
    // Four opening names share one window class and differ only in the draft kind they hand to the
    // constructor.
    RegisterScreen<TFPishFactor, TPishFactorOpen>(QStringLiteral("TFPishFactor"),
                                                  {{"New_PishFactorForosh", {.Selected_DraftKind = D::SDK_PishFactorForosh}},
                                                   {"New_PishFactorKharid", {.Selected_DraftKind = D::SDK_PishFactorKharid}},
                                                   {"New_SefaresheForosh", {.Selected_DraftKind = D::SDK_SefaresheForosh}},
                                                   {"New_EstelameKharid", {.Selected_DraftKind = D::SDK_EstelameKharid}}});
}
