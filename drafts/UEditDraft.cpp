/*
 * Shows a stored draft by its number and lets the user change it, either in place (note,
 * description, date) or through a full correction. Loading fills the window from the draft's
 * header and lines and leaves it locked except for what the user's rights and the year permit. A
 * correction has the server make a temporary copy, whose number is kept in TmpNumber; line, tax,
 * additions and party edits follow, and Save turns the copy back into the stored draft. MsLines
 * serves both states: it holds the stored lines while viewing and the temporary ones while
 * correcting, so its SQL is swapped on the way. Methods that touch the copy test Correcting()
 * first, and the number box stays frozen until the correction ends.
 */
#include "drafts/UEditDraft.h"

#include "drafts/UDraftKind.h"
#include "drafts/UDraftStore.h"
#include "drafts/UPishFactor.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "core/UTextUtils.h"
#include "core/UYearRule.h"
#include "invoices/UInvoiceMoney.h"
#include "invoices/USearchOu.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "documents/UDocumentPieces.h"
#include "documents/UGoodsLineEntry.h"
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
#include <QVBoxLayout>

namespace {

// The stored lines of a draft (the line sum with the product truncated to whole rials).
const char* const kStoredLinesSql =
    "SELECT De.RowID, De.A_Code, De.K_Code, De.K_Desc, De.K_Qty1, De.K_Qty2, De.Price, De.Takhfif, K.K_Name1, K.K_Thickness,\n"
    "       U.Name, A.A_Name, coalesce(De.Tax, 0) AS K_Tax, coalesce(De.K_Duty, 0) AS K_Duty, De.K_Height, De.K_Width, De.K_Num,\n"
    "       trunc(De.K_Qty1 * De.Price) - De.Takhfif + (coalesce(De.Tax, 0) + coalesce(De.K_Duty, 0)) AS Sum_Price,\n"
    "       CASE WHEN De.Price = 0 OR De.K_Qty1 = 0 THEN 0 ELSE round(100 * De.Takhfif / (De.Price * De.K_Qty1), 2) END AS Darsad\n"
    "FROM dbo.D_Draft De\n"
    "JOIN dbo.KalaId K ON K.K_Code = De.K_Code\n"
    "LEFT JOIN dbo.Unit1 U ON U.U_Code1 = K.U_Code1\n"
    "JOIN dbo.AnbarID A ON A.A_Code = De.A_Code\n"
    "WHERE De.Id = :Id\n"
    "ORDER BY De.RowID";

// The join gives one row per agreement valid at this moment, with both end dates included, so a
// visitor whose agreements have all lapsed is not offered.
const char* const kVisitorsSql =
    "SELECT V.V_Code, V.V_Name, A.AgreeID FROM dbo.Visitor V\n"
    "JOIN dbo.Visitor_Agreement A ON A.V_Code = V.V_Code\n"
    "WHERE V.V_IsActive AND localtimestamp BETWEEN A.AzDate AND A.TaDate\n"
    "ORDER BY V.V_Name";

// Starts a correction. The negative codes are refusals with their messages; on success
// StartCorrection takes the returned code as the number of the temporary copy.
const TOperation kCreateView{
    .procedure = QStringLiteral("Create_View_Draft;1"),
    .args = {TArg("NuDraft"), TArg("D_Kind"), TArg("D_Type")},
    .outcomes = {{-5, QStringLiteral("خطا در هنگام ايجاد نمايش فاکتور")},
                 {-4, kMsgDraftConverted},
                 {-3, QStringLiteral("براي اين درخواست قبلا خروجي از انبار صادر شده است")},
                 {-2, QStringLiteral("فاکتور مورد نظر فاقد اطلاعات است")},
                 {-1, kMsgEditDraftNoDraft}},
    .failure = QStringLiteral("خطا در هنگام ايجاد نمايش فاکتور"),
    .error = kMsgIssueDatabaseError,
    .errorDetail = true,
};

// The activity entry is missing here because it depends on the kind of draft; CancelDraft adds it
// to a copy before running. Code -10, the failed delete, is also tested there to decide where the
// focus goes.
const TOperation kDelDraft{
    .procedure = QStringLiteral("Del_Draft;1"),
    .args = {TArg("NuDraft"), TArg("D_Kind"), TArg("D_Type")},
    .outcomes = {{1, kMsgEditDraftCancelled},
                 {-10, QStringLiteral("خطا در حذف فاکتور موقت")},
                 {-3, QStringLiteral("براي اين درخواست قبلا خروجي از انبار صادر شده است")},
                 {-2, QStringLiteral("اين فاکتور به نوع ديگري تبديل شده است. امکان حذف وجود ندارد")},
                 {-1, kMsgEditDraftNoDraft}},
    .failure = QStringLiteral("خطا در حذف فاکتور موقت"),
    .error = kMsgIssueDatabaseError,
    .errorDetail = true,
};

// Shared by ChangeNote, ChangeDesc and ChangeDate. All six arguments are sent, but each caller
// gives a value to just one of Note, TDesc and Tarikh and sends null for the other two.
const TOperation kSetHeader{
    .procedure = QStringLiteral("Set_Draft_Header;1"),
    .args = {TArg("NuDraft"), TArg("D_Kind"), TArg("D_Type"), TArg("Note"), TArg("TDesc"), TArg("Tarikh")},
    .outcomes = {{-4, kMsgYearClosed},
                 {-2, QStringLiteral("اين فاکتور به نوع ديگري تبديل شده است. امکان حذف وجود ندارد")},
                 {-1, kMsgEditDraftNoDraft}},
    .failure = QStringLiteral("خطا در تغيير دادها در بانک اطلاعاتي"),
    .error = kMsgIssueDatabaseError,
    .errorDetail = true,
};

const QString kMsgNoRightToAct = QStringLiteral(
    "کاربر محترم ، شما اختيار انجام اين عمل را نداريد\r\nلطفاً براي بررسي اختيارات خود با مدير برنامه تماس بگيريد");

} // namespace

// The kind is fixed for the life of the window. A kind that DraftKind does not know, and
// SDK_EstelameKharid even if it is known, open as a sales order, so kind_ comes from the fallback
// in both cases.
TFEditDraft::TFEditDraft(QWidget* owner, const TEditDraftOpen& open)
    : TDraftWindow(owner, QStringLiteral("FEditDraft"),
                   DraftKind(open.Ed_Bill_Kind) && open.Ed_Bill_Kind != Type_Draft::SDK_EstelameKharid
                       ? DraftKind(open.Ed_Bill_Kind)
                       : DraftKind(Type_Draft::SDK_SefaresheForosh),
                   &FDM1->MsKalaExistsForEdit)
{
    // Must come before the title and the party label below, which take their texts from DocKind().
    SetDocumentKind(DocKindOf(kind_->mode).value_or(TDocKind::SalesOrder));
    setWindowTitle(DocKind().viewCaption);
    // Sets the text only; SetFactorAccess opens the query, and just for kinds that have the
    // visitor page.
    MsVisitor.SetSQL(QString::fromLatin1(kVisitorsSql));

    QGridLayout* g = StartDraftHeader(true);
    QWidget* head = g->parentWidget();
    QVBoxLayout* root = DraftRoot();
    EdTarikh = ui::Named(new QLineEdit(QStringLiteral("1300/00/00"), head), "EdTarikh");
    // The date is not typed here: it comes from the loaded header or the temporary copy, or
    // through ChangeDate. The text 1300/00/00 stands for "no date".
    EdTarikh->setReadOnly(true);
    EdTarikh->setLayoutDirection(Qt::LeftToRight);
    B_Date = ui::Named(new QPushButton(QStringLiteral("تعيير تاريخ فاکتور"), head), "B_Date");
    B_Note = ui::Named(new QPushButton(QStringLiteral("..."), head), "B_Note");
    cxDesc = ui::Named(new QPlainTextEdit(head), "cxDesc");
    cxDesc->setMaximumHeight(50);
    B_Desc = ui::Named(new QPushButton(QStringLiteral("..."), head), "B_Desc");
    // Without a focus policy these buttons leave the focus where it is when clicked and are passed
    // over by Tab.
    for (QPushButton* b : {B_Note, B_Desc}) {
        b->setFixedWidth(32);
        b->setFocusPolicy(Qt::NoFocus);
    }
    Label13 = ui::Named(new QLabel(DocKind().partyPanel, head), "Label13");
    Label20 = PanelLabel(head, "Label20");
    g->addWidget(Caption(QStringLiteral("شماره فاکتور :")), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(Caption(QStringLiteral("تاريخ :")), 0, 2);
    g->addWidget(EdTarikh, 0, 3);
    g->addWidget(B_Date, 0, 4);
    g->addWidget(Caption(QStringLiteral("انبار :")), 0, 5);
    g->addWidget(cxLookupAnbar, 0, 6);
    g->addWidget(Caption(QStringLiteral("شرح :")), 1, 0);
    g->addWidget(cxTextEdit2, 1, 1, 1, 5);
    g->addWidget(B_Note, 1, 6, Qt::AlignLeading);
    g->addWidget(Caption(QStringLiteral("توضيحات :")), 2, 0);
    g->addWidget(cxDesc, 2, 1, 1, 5);
    g->addWidget(B_Desc, 2, 6, Qt::AlignLeading);
    g->addWidget(Label13, 3, 0);
    g->addWidget(Label12, 3, 1, 1, 2);
    g->addWidget(Caption(QStringLiteral("تلفن :")), 3, 3);
    g->addWidget(Label19, 3, 4);
    g->addWidget(Caption(QStringLiteral("آدرس :")), 3, 5);
    g->addWidget(Label20, 3, 6);
    g->addWidget(Caption(QStringLiteral("مقدار اعتبـار :")), 4, 0);
    g->addWidget(Label23, 4, 1);
    g->addWidget(Caption(QStringLiteral("کد حسابداري :")), 4, 2);
    g->addWidget(Label27, 4, 3);
    g->addWidget(Caption(QStringLiteral("کد شرکت :")), 4, 4);
    g->addWidget(Label21, 4, 5);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(6, 1);

    B_Correct = ui::Named(new QPushButton(QStringLiteral("اصلاح   Insert"), this), "B_Correct");
    B_Save = ui::Named(new QPushButton(QStringLiteral("ذخيره  Ctrl+S"), this), "B_Save");
    B_Print = ui::Named(new QPushButton(QStringLiteral("چاپ  Ctrl+P"), this), "B_Print");
    B_Cancel = ui::Named(new QPushButton(QStringLiteral("ابطال    Del"), this), "B_Cancel");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "B_Back");
    N_Fax = MakeMore(QStringLiteral("امکانات فاکتور  Shift+F4"), QStringLiteral("Ctrl+8 ارسال فکس"), "N_Fax");
    DraftTop()->addLayout(CommandColumn({B_Correct, B_Save, B_Print, B_Cancel, B_More, B_Back}));

    // The numbers given to ShowLineDetail choose the section: 2 for models, 1 for batches, 0 for
    // serials. The Shift+F6 to Shift+F8 keys below pass the same numbers and must stay in step.
    root->addLayout(SearchRow({{&B_Search, "B_Search", QStringLiteral("F2 = اضافه کردن کالا "), [this] { Entry->OpenSearch(); }},
                               {&B_Delete, "B_Delete", QStringLiteral("F3 = حذف کالا "), [this] { DeleteLine(); }},
                               {&B_Edit, "B_Edit", QStringLiteral("F4 = اصلاح"), [this] { EditLine(); }},
                               {&B_Models, "B_Models", QStringLiteral("Shift+F6 = طرح کالا"), [this] { ShowLineDetail(2); }},
                               {&B_Expiry, "B_Expiry", QStringLiteral("Shift+F7 = سري ساخت "), [this] { ShowLineDetail(1); }},
                               {&B_Serials, "B_Serials", QStringLiteral("Shift+F8 = سريال کالا"), [this] { ShowLineDetail(0); }}}));

    MakeDraftGrid(QStringLiteral("قيمت واحد"), false, false);
    // The line's description is shown as a one-row preview; F7 switches it off and on by clearing
    // or restoring this field name.
    cxGrid1->SetPreview(QStringLiteral("K_Desc"), 1);
    // Pairs with SaveLayout in closeEvent, so column changes made by the user come back the next
    // time.
    cxGrid1->RestoreLayout();
    root->addWidget(cxGrid1, 1);

    Pages = ui::Named(new QTabWidget(this), "Pages");
    Tb_Visitor = ui::Named(new QWidget(Pages), "Tb_Visitor");
    auto* vp = new QHBoxLayout(Tb_Visitor);
    L_VisitorName = PanelLabel(Tb_Visitor, "L_VisitorName");
    L_VisitorName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    L_Visitor = ui::Named(new ui::LookupBox(Tb_Visitor), "L_Visitor");
    L_Visitor->SetClearable(true);
    L_Visitor->SetListSource(&MsVisitor, QStringLiteral("V_Code"), QStringLiteral("V_Name"),
                             {{QStringLiteral("V_Name"), QStringLiteral("نــام بازارياب")},
                              {QStringLiteral("V_Code"), QStringLiteral("کـد بازارياب")}});
    // Lets eventFilter see a mouse press on the box before its list drops down.
    L_Visitor->installEventFilter(this);
    vp->addWidget(new QLabel(QStringLiteral("نام ويزيتور :"), Tb_Visitor));
    vp->addWidget(L_VisitorName, 1);
    vp->addWidget(new QLabel(QStringLiteral("انتخاب بازارياب :"), Tb_Visitor));
    vp->addWidget(L_Visitor, 1);
    Pages->addTab(Tb_Visitor, QStringLiteral("انتخاب بازارياب فاكتور (Shift+5)"));
    AddAdditionsPage(QStringLiteral("مبلغ ساير اضافات:"), QStringLiteral("مبلغ ساير کسورات:"));
    AddTaxPage(QStringLiteral("ماليات"), QStringLiteral(" محاسبه خودكار ماليات   "), QStringLiteral("مقدار :"), 90);
    Pages->setMaximumHeight(120);
    root->addWidget(Pages);
    // The details page's keys reach the window from any of its controls.
    for (QWidget* w : Pages->findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus)
            w->installEventFilter(this);

    // A correction's totals are its temporary invoice's; a stored draft's its header's (showStoredHeader).
    root->addLayout(Footer(QStringLiteral("تــعداد اقلام:"), QStringLiteral("سري فاکتور:"), QStringLiteral("جمع ناخالص :")));

    // The goods-line entry of a correction.
    UseLineEntry(cxTextEdit1, &FDM1->MsKalaExistsForEdit, cxLookupAnbar);
    Entry->amounts = true;
    // The capture copies the callback that was there before this assignment replaces it, so the
    // wrapper calls the old one and not itself. Its effect is that the goods list reopens during a
    // correction and stays shut while a stored draft is merely viewed.
    Entry->reopenList = [this, reopen = Entry->reopenList] {
        if (Correcting())
            reopen();
    };
    // The party codes are read when the price is asked for, not when the callback is made, so
    // after ChangeParty new lines are priced for the new party.
    Entry->quickPrice = [this](const TLineGoods&) {
        return DraftUnitPrice(*kind_, DefaultPriceGoodsOf(*goods_), {TarafCode, AccCode, GroupId});
    };

    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(B_Correct, &QPushButton::clicked, this, &TFEditDraft::StartCorrection);
    connect(B_Save, &QPushButton::clicked, this, [this] { Save(false); });
    connect(B_Print, &QPushButton::clicked, this, &TFEditDraft::Print);
    connect(B_Cancel, &QPushButton::clicked, this, &TFEditDraft::CancelDraft);
    connect(B_Note, &QPushButton::clicked, this, &TFEditDraft::ChangeNote);
    connect(B_Desc, &QPushButton::clicked, this, &TFEditDraft::ChangeDesc);
    connect(B_Date, &QPushButton::clicked, this, &TFEditDraft::ChangeDate);
    connect(N_Fax, &QAction::triggered, this, &TFEditDraft::PrintStored);
    connect(B_Additions, &QPushButton::clicked, this, [this] { OpenAdditions(true); });
    connect(B_Deductions, &QPushButton::clicked, this, [this] { OpenAdditions(false); });
    connect(Chk_Tax, &QCheckBox::toggled, this, [this](bool on) { ApplyTax(on); });
    // Goods are listed per warehouse, so a code typed for the previous one is dropped. Code that
    // sets the warehouse itself blocks the box's signals to keep this from running.
    connect(cxLookupAnbar, &QComboBox::currentIndexChanged, this, [this] {
        cxTextEdit1->clear();
        OpenGoodsList();
    });
    // The activated signal comes from a choice by the user and not from SetKeyValue, so showing
    // the stored visitor does not mark the draft as changed.
    connect(L_Visitor, &QComboBox::activated, this, [this] { changed(); });
    // Fires on Enter and when the box loses focus. During a correction the note goes straight into
    // the temporary header; outside one it is saved by ChangeNote instead. A note of blanks alone
    // is written as NULL.
    connect(cxTextEdit2, &QLineEdit::editingFinished, this, [this] {
        if (!Correcting())
            return;
        TryDatabase(objectName(), kMsgChangeFailed, [&] {
            FDM1->MSConnection1.Execute(QStringLiteral("UPDATE dbo.TmpHFactor SET Note = $1 WHERE Id = $2"),
                                        {cxTextEdit2->text().trimmed().isEmpty() ? QVariant() : QVariant(cxTextEdit2->text().trimmed()),
                                         TmpNumber});
        });
        // Rereads the copy while keeping the user on the current grid row.
        readTemporary(CurrentRow());
    });
    // Needed by eventFilter to notice that a new number is being typed over a loaded draft.
    Edit1->installEventFilter(this);
    SetTabSteps({Edit1, EdTarikh, B_Date, cxTextEdit2, cxDesc, cxLookupAnbar});
    SetEnterSteps({{Edit1, [this] { LoadDraft(); }}});
    // An enabled cxHeader1 is the sign that lines may be edited: Edit1Change disables it and
    // StartCorrection enables it, so F2, F3 and F4 are dead while viewing.
    const auto lines = [this] { return cxHeader1->isEnabled(); };
    // Steps for Page: 0 is the first number, -1 the previous, 1 the next and 2 the last.
    const auto page = [this](int step) { return [this, step] { Page(step); }; };
    const auto outsideNote = [this] { return !cxTextEdit2->hasFocus(); };
    // Keys for commands that have a button ask whether that button is enabled, so the state set by
    // LoadDraft, StartCorrection and changed() governs mouse and keyboard alike.
    SetKeys({DocumentShortcut(Qt::Key_Escape, [this] { CloseScreen(); }),
             DocumentShortcut(Qt::Key_Insert, [this] { StartCorrection(); }, [this] { return B_Correct->isEnabled(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_S, [this] { Save(false); }, [this] { return B_Save->isEnabled(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_P, [this] { Print(); }, [this] { return B_Print->isEnabled(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_1, [this] { cxGrid1->setFocus(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_2, [this] { Pages->setFocus(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_F3, [this] { ChangeParty(); }),
             DocumentShortcut(Qt::Key_F2, [this] { Entry->OpenSearch(); }, lines),
             DocumentShortcut(Qt::Key_F3, [this] { DeleteLine(); }, lines),
             DocumentShortcut(Qt::Key_F4, [this] { EditLine(); }, lines),
             DocumentShortcut(Qt::SHIFT | Qt::Key_F4, [this] { B_More->showMenu(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_8, [this] { PrintStored(); }),
             DocumentShortcut(Qt::SHIFT | Qt::Key_F6, [this] { ShowLineDetail(2); }),
             DocumentShortcut(Qt::SHIFT | Qt::Key_F7, [this] { ShowLineDetail(1); }),
             DocumentShortcut(Qt::SHIFT | Qt::Key_F8, [this] { ShowLineDetail(0); }),
             DocumentShortcut(Qt::Key_F7,
                              [this] { cxGrid1->SetPreview(cxGrid1->PreviewField().isEmpty() ? QStringLiteral("K_Desc") : QString(), 1); }),
             // Paging over the kind's numbers and cancelling: the window's keys in every box (Home
             // and End, and Delete, not in the note).
             DocumentShortcut(Qt::Key_Home, page(0), outsideNote), DocumentShortcut(Qt::Key_PageDown, page(-1)),
             DocumentShortcut(Qt::Key_PageUp, page(1)), DocumentShortcut(Qt::Key_End, page(2), outsideNote),
             DocumentShortcut(Qt::Key_Delete, [this] { CancelDraft(); },
                              [this, outsideNote] { return B_Cancel->isEnabled() && outsideNote(); })},
            TKeyOrder::BeforeBoxes);
    // The base gets the address of TmpNumber, not its value, so it follows the number as
    // StartCorrection sets it and Save clears it.
    SetCorrection({.number = Edit1, .save = B_Save, .copy = &TmpNumber, .question = kMsgEditDraftAskSave,
                   .saveNow = [this] { return Save(false); }});

    SetFactorAccess();
    Edit1Change();
    Edit1->setFocus();
}

TFEditDraft::~TFEditDraft() = default;

// Prepares the visitor page. Kinds without visitors have the tab hidden and skip the query. The
// picker itself stays hidden until StartCorrection shows it; while viewing, just the visitor's
// name is seen.
void TFEditDraft::SetFactorAccess()
{
    const bool order = kind_->visitorPage;
    Pages->setTabVisible(Pages->indexOf(Tb_Visitor), order);
    if (order)
        TryDatabase(objectName(), {}, [&] {
            // The list is reread from the database and then reloaded into the box, in that order,
            // since the box draws its rows from MsVisitor.
            MsVisitor.Close();
            MsVisitor.Open();
            L_Visitor->Reload();
        });
    L_Visitor->setVisible(false);
}

// Returns the window to its locked state without clearing what it shows. It runs before a load,
// after emptyScreen and when a new number is typed, so the commands cannot act on a draft that no
// longer matches the number in the box. LoadDraft then unlocks what the user may do.
void TFEditDraft::Edit1Change()
{
    ChangeDetail = false;
    cxHeader1->setEnabled(false);
    for (QPushButton* b : {B_Print, B_Cancel, B_Correct, B_Save})
        b->setEnabled(false);
    B_Date->setVisible(false);
    for (QWidget* w : {static_cast<QWidget*>(cxLookupAnbar), static_cast<QWidget*>(cxTextEdit1), static_cast<QWidget*>(Chk_Tax),
                       static_cast<QWidget*>(B_Additions), static_cast<QWidget*>(B_Deductions),
                       static_cast<QWidget*>(cxTextEdit2)})
        w->setEnabled(false);
    cxDesc->setReadOnly(true);
    B_Desc->setEnabled(false);
    B_Note->setEnabled(false);
}

// Clears the party, header, lines and totals and ends in the locked state. FID goes back to 0,
// which eventFilter reads as "nothing loaded".
void TFEditDraft::emptyScreen()
{
    Label4->clear();
    for (QLabel* l : {Label12, Label19, Label20, Label23, Label27, Label21, L_VisitorName})
        l->clear();
    AccCode.clear();
    TarafCode.clear();
    GroupId = 0;
    FID = 0;
    cxTextEdit2->clear();
    cxDesc->clear();
    MsLines.Close();
    EdTarikh->setText(QStringLiteral("1300/00/00"));
    for (QLabel* l : {Label16, cxSumPrice, cxTotTakhfif, cxTotPrice, CxTax})
        l->setText(QStringLiteral("0"));
    E_Additions->setText(QStringLiteral("0"));
    E_Deductions->setText(QStringLiteral("0"));
    {
        // Without the blocker the warehouse handler would clear the goods box and ask for the
        // goods list.
        const QSignalBlocker quiet(cxLookupAnbar);
        cxLookupAnbar->setCurrentIndex(-1);
    }
    {
        // Keeps ApplyTax from running when the box merely falls back to the company's default.
        const QSignalBlocker quiet(Chk_Tax);
        Chk_Tax->setChecked(CompanyOptions().TaxIsActive);
    }
    Edit1Change();
}

// Reads the number, finds the header within this window's kind, then shows party, totals and lines
// and finally opens the commands. A bad number or a failed header query leaves the previous
// contents in place; a number that is not found empties the screen.
void TFEditDraft::LoadDraft()
{
    const QString text = Edit1->text().trimmed();
    // The number box is read-only during a correction, so Enter in it cannot load another draft
    // over the one being corrected.
    if (text.isEmpty() || Edit1->isReadOnly())
        return;
    bool ok = false;
    // Conversion fails for text that is not a whole number and also for one too large for an int,
    // such as 2147483648; both get the bad-number message.
    const int n = text.toInt(&ok);
    if (!ok) {
        ShowMsg(kMsgEditDraftBadNumber);
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    if (n <= 0) {
        ShowMsg(kMsgEditDraftNotPositive);
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    db::Query h;
    h.SetConnection(&FDM1->MSConnection1);
    // Kind and type belong to the key along with the number. The left join keeps drafts that have
    // no visitor.
    h.SetSQL(QStringLiteral("SELECT H.*, V.V_Name FROM dbo.H_Draft H LEFT JOIN dbo.Visitor V ON V.V_Code = H.V_Code "
                            "WHERE H.D_Kind = :K AND H.D_Type = :T AND H.NuDraft = :N"));
    if (!TryDatabase(objectName(), {}, [&] {
            BindParams(h, {{"K", kind_->storedKind()}, {"T", kind_->storedType()}, {"N", n}});
            h.Open();
        }))
        return;
    if (h.IsEmpty()) {
        ShowMsg(kMsgEditDraftNotFound);
        emptyScreen();
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    // Locks everything first, so the lines below need to deal with just what becomes available.
    Edit1Change();
    FID = n;
    // Set before showParty, which looks the party up by this account.
    AccCode = h.FieldByName(u"Draftt_AccCode").AsString().trimmed();
    showParty();
    showStoredHeader(h);
    // The header's row id, not the draft number. The line query just below and ShowLineDetail find
    // the stored rows by it.
    storedId_ = h.FieldByName(u"Id").AsInteger();
    TryDatabase(objectName(), {}, [&] {
        // Closed before its SQL is replaced, because the same dataset may still hold the lines of
        // an earlier draft.
        MsLines.Close();
        MsLines.SetSQL(QString::fromLatin1(kStoredLinesSql));
        BindParams(MsLines, {{"Id", storedId_}});
        MsLines.Open();
    });
    const bool year = YearTakesChanges();
    B_Print->setEnabled(true);
    // kind_->rights is a pointer to a member of UserAccess, so the right tested belongs to this
    // kind of draft. Cancelling needs the delete right and correcting the edit right; both also
    // need a year that takes changes, while printing needs neither.
    B_Cancel->setEnabled(year && (UserAccess.*(kind_->rights)).Has(FA_Del));
    B_Correct->setEnabled(year && (UserAccess.*(kind_->rights)).Has(FA_Edit));
    B_Date->setVisible(true);
    // The in-place changes ask for the correct right and a year that takes changes.
    const bool inPlace = year && (UserAccess.*(kind_->rights)).Has(FA_Edit);
    B_Date->setEnabled(inPlace);
    // Label12 was filled by showParty. When no party or account was found it is empty, and the
    // note and description cannot be changed in place.
    B_Note->setEnabled(inPlace && !Label12->text().isEmpty());
    B_Desc->setEnabled(inPlace && !Label12->text().isEmpty());
}

// Shows the totals as the header stores them; they are not summed from the lines.
void TFEditDraft::showStoredHeader(const db::Query& h)
{
    const Currency gross = h.FieldByName(u"Sum_Price").AsCurrency();
    const Currency discount = h.FieldByName(u"Sum_Takhfif").AsCurrency();
    const Currency tax = h.FieldByName(u"Sum_Tax").AsCurrency();
    const Currency add = h.FieldByName(u"Sum_Afzayandeh").AsCurrency();
    const Currency less = h.FieldByName(u"Sum_Kahandeh").AsCurrency();
    cxSumPrice->setText(CurrToGroupedStr(gross));
    cxTotTakhfif->setText(CurrToGroupedStr(discount));
    // Payable amount: a gross of 1,000,000 with discount 50,000, deductions 10,000, additions
    // 20,000 and tax 90,000 shows 1,050,000.
    cxTotPrice->setText(CurrToGroupedStr(gross - discount - less + add + tax));
    CxTax->setText(CurrToGroupedStr(tax));
    E_Additions->setText(CurrToGroupedStr(add));
    E_Deductions->setText(CurrToGroupedStr(less));
    Label16->setText(QString::number(h.FieldByName(u"Items").AsInteger()));
    cxTextEdit2->setText(h.FieldByName(u"Note").AsString());
    cxDesc->setPlainText(h.FieldByName(u"TDesc").AsString());
    const QDateTime when = h.FieldByName(u"D_Tarikh").AsDateTime();
    EdTarikh->setText(when.isValid() ? DateToFarsiStr(when.date()) : QStringLiteral("1300/00/00"));
    L_VisitorName->setText(h.FieldByName(u"V_Name").AsString());
    // A draft without tax hides both the tax and the duty columns. StartCorrection and ApplyTax
    // set them again from the tax box.
    const bool withTax = tax > Currency();
    cxGrid1->SetColumnVisible(QStringLiteral("K_Tax"), withTax);
    cxGrid1->SetColumnVisible(QStringLiteral("K_Duty"), withTax);
    if (kind_->visitorPage) {
        const QSignalBlocker quiet(L_Visitor);
        L_Visitor->SetKeyValue(h.FieldByName(u"V_Code").Value());
    }
}

// The party of the loaded draft: the first of a party, a member of the staff, a shareholder
// or a bare account that has its account.
void TFEditDraft::showParty()
{
    // Cleared first because the lookups below fill different sets of labels; a shareholder, for
    // instance, has no credit figure, and the last party's would otherwise remain.
    for (QLabel* l : {Label12, Label19, Label20, Label23, Label21})
        l->clear();
    // Shown even when none of the lookups finds a name for the account.
    Label27->setText(AccCode);
    GroupId = 0;
    TarafCode.clear();
    // The heading at which ChangeParty's chooser starts.
    PCode_Tarafe_Hesab = kind_->partyHeading();
    // The lookups run in order and the first match wins. A return inside the lambda leaves just
    // the lambda, and a failed query leaves the labels filled up to that point.
    TryDatabase(objectName(), {}, [&] {
        db::Connection& c = FDM1->MSConnection1;
        db::Result r = c.Execute(QStringLiteral(
            "SELECT G.Guy_Code, G.G_Name, G.Tel, left(G.Addr, 70), G.G_Credit, G.G_Group FROM dbo.Guys_Acc A "
            "JOIN dbo.Guys G ON G.Guy_Code = A.G_Code WHERE A.Acc_Code = $1"), {AccCode});
        if (!r.rows.isEmpty()) {
            const QVariantList& v = r.rows.first();
            TarafCode = v.value(0).toString().trimmed();
            Label21->setText(TarafCode);
            Label12->setText(v.value(1).toString().trimmed());
            Label19->setText(v.value(2).toString());
            Label20->setText(v.value(3).toString());
            Label23->setText(CurrToGroupedStr(Currency::FromString(v.value(4).toString())));
            GroupId = v.value(5).toInt();
            return;
        }
        // Reading the telephone and address through to_jsonb gives NULL when the table has no such
        // column, where naming the column directly would make the query fail.
        r = c.Execute(QStringLiteral("SELECT P.P_Code, P.P_Name, to_jsonb(P) ->> 'p_tel', to_jsonb(P) ->> 'p_add' FROM dbo.Personnel_Acc A "
                                     "JOIN dbo.Personnel P ON P.P_Code = A.Personnel_Code WHERE A.Acc_Code = $1"),
                      {AccCode});
        if (r.rows.isEmpty())
            r = c.Execute(QStringLiteral("SELECT S.Sh_Code, S.Sh_Name, to_jsonb(S) ->> 'sh_tel', to_jsonb(S) ->> 'sh_add' FROM dbo.Sahamdaran_Acc A "
                                         "JOIN dbo.Sahamdaran S ON S.Sh_Code = A.Sh_Code WHERE A.Acc_Code = $1"),
                          {AccCode});
        // Serves staff and shareholders alike, because both queries return code, name, telephone
        // and address in the same order. GroupId stays 0 for them.
        if (!r.rows.isEmpty()) {
            const QVariantList& v = r.rows.first();
            TarafCode = v.value(0).toString().trimmed();
            Label21->setText(TarafCode);
            Label12->setText(v.value(1).toString().trimmed());
            Label19->setText(v.value(2).toString());
            Label20->setText(v.value(3).toString());
            return;
        }
        // Last resort, an account tied to no party: the name and L_Bedeh are shown, and TarafCode
        // stays empty.
        r = c.Execute(QStringLiteral("SELECT Acc_Name, L_Bedeh FROM dbo.Accounting_Code WHERE Acc_Code = $1"), {AccCode});
        if (!r.rows.isEmpty()) {
            Label12->setText(r.rows.first().value(0).toString().trimmed());
            Label23->setText(CurrToGroupedStr(Currency::FromString(r.rows.first().value(1).toString())));
        }
    });
}

// Moves over the existing numbers of this kind and loads the one reached. The list is read afresh
// on each call, so drafts added or deleted meanwhile are taken into account. Nothing happens
// during a correction, or when the query fails or finds no numbers.
void TFEditDraft::Page(int step)
{
    if (pagingOff_ || Edit1->isReadOnly())
        return;
    QList<int> numbers;
    TryDatabase(objectName(), {}, [&] {
        const db::Result r = FDM1->MSConnection1.Execute(
            QStringLiteral("SELECT NuDraft FROM dbo.H_Draft WHERE D_Kind = $1 AND D_Type = $2 ORDER BY NuDraft"),
            {kind_->storedKind(), kind_->storedType()});
        for (const QVariantList& row : r.rows)
            numbers << row.value(0).toInt();
    });
    if (numbers.isEmpty())
        return;
    bool ok = false;
    const int current = Edit1->text().trimmed().toInt(&ok);
    // -1 means that the box is empty, holds no number, or holds one that does not exist.
    int at = ok ? int(numbers.indexOf(current)) : -1;
    // With numbers 3, 5 and 9 and the box at 5, step 1 goes to 9 and another step 1 stays there.
    // From 7, which is not in the list, step -1 goes to 3 and step 1 to 9, the ends and not the
    // neighbours.
    if (step == 0)
        at = 0;
    else if (step == 2)
        at = int(numbers.size()) - 1;
    else if (at < 0)
        at = step < 0 ? 0 : int(numbers.size()) - 1;
    else
        at = qBound(0, at + step, int(numbers.size()) - 1);
    Edit1->setText(QString::number(numbers.at(at)));
    LoadDraft();
}

// One button, two steps: the first click opens the note for typing, the second stores it. The
// enabled state of the box remembers which step is next.
void TFEditDraft::ChangeNote()
{
    if (!cxTextEdit2->isEnabled()) {
        cxTextEdit2->setEnabled(true);
        cxTextEdit2->setFocus();
        return;
    }
    TRecord rec;
    rec.Set(QStringLiteral("NuDraft"), FID);
    rec.Set(QStringLiteral("D_Kind"), kind_->dKind);
    rec.Set(QStringLiteral("D_Type"), kind_->dType);
    rec.Set(QStringLiteral("Note"), cxTextEdit2->text().trimmed());
    rec.Set(QStringLiteral("TDesc"), QVariant());
    rec.Set(QStringLiteral("Tarikh"), QVariant());
    // After a failure the box stays open with the text, so the next click tries again.
    if (RunOperation(kSetHeader, rec, objectName()).Ok())
        cxTextEdit2->setEnabled(false);
}

// Works in two steps like ChangeNote, but the step is kept in the read-only flag, so a locked
// description can still be scrolled and copied.
void TFEditDraft::ChangeDesc()
{
    if (Edit1->text().trimmed().isEmpty())
        return;
    if (cxDesc->isReadOnly()) {
        cxDesc->setReadOnly(false);
        cxDesc->setFocus();
        return;
    }
    TRecord rec;
    rec.Set(QStringLiteral("NuDraft"), FID);
    rec.Set(QStringLiteral("D_Kind"), kind_->dKind);
    rec.Set(QStringLiteral("D_Type"), kind_->dType);
    rec.Set(QStringLiteral("Note"), QVariant());
    // Sent exactly as typed, with its blanks and line breaks, whereas the note is trimmed.
    rec.Set(QStringLiteral("TDesc"), cxDesc->toPlainText());
    rec.Set(QStringLiteral("Tarikh"), QVariant());
    if (RunOperation(kSetHeader, rec, objectName()).Ok())
        cxDesc->setReadOnly(true);
}

// Asks for a Persian date and stores it at once. Cancelling the question or entering an invalid
// date ends without a message and changes nothing.
void TFEditDraft::ChangeDate()
{
    QString date = EdTarikh->text();
    if (!InputQueryDate(font(), QStringLiteral("ورود تاريخ"), QStringLiteral("تاريخ فاکتور را وارد نماييد"), date) ||
        !IsValidFarsiDate(date.trimmed()))
        return;
    TRecord rec;
    rec.Set(QStringLiteral("NuDraft"), FID);
    rec.Set(QStringLiteral("D_Kind"), kind_->dKind);
    rec.Set(QStringLiteral("D_Type"), kind_->dType);
    rec.Set(QStringLiteral("Note"), QVariant());
    rec.Set(QStringLiteral("TDesc"), QVariant());
    // The user's Persian date travels as an ISO Gregorian one: 1403/01/01 is sent as 2024-03-20.
    rec.Set(QStringLiteral("Tarikh"), FarsiStrToDate(date.trimmed()).toString(Qt::ISODate));
    if (RunOperation(kSetHeader, rec, objectName()).Ok()) {
        // The box changes after the server has accepted the date, so it keeps showing the stored
        // one on a refusal.
        EdTarikh->setText(date.trimmed());
        ShowMsg(kMsgEditDraftDateDone);
    }
}

// Turns the viewed draft into an editable temporary copy. Year and right are tested again here
// because the button's state dates from the moment of loading. The rest depends on order: the copy
// must exist and TmpNumber be set before the lines, totals and goods list are read.
void TFEditDraft::StartCorrection()
{
    if (!YearTakesChanges()) {
        ShowMsg(kMsgYearClosed);
        return;
    }
    if (!(UserAccess.*(kind_->rights)).Has(FA_Edit)) {
        ShowMsg(kMsgNoRightToAct);
        return;
    }
    TRecord rec;
    rec.Set(QStringLiteral("NuDraft"), QString::number(FID));
    rec.Set(QStringLiteral("D_Kind"), kind_->dKind);
    rec.Set(QStringLiteral("D_Type"), kind_->dType);
    const TOpResult r = RunOperation(kCreateView, rec, objectName());
    if (!r.Ok()) {
        // A refusal by the procedure empties the screen; other failures leave the draft shown so
        // that the user can try again.
        if (r.kind == TOpResult::Refused)
            emptyScreen();
        Edit1->setFocus();
        return;
    }
    // Opens the way for ChangeParty, which also wants the group's right. For users who have it,
    // bold type and a hand cursor show that the name can be double-clicked.
    CanSelectGuy = true;
    if (HasGroupWorkFlag(GW_CanChangeTarafFactor)) {
        QFont f = Label12->font();
        f.setBold(true);
        Label12->setFont(f);
        Label12->setCursor(Qt::PointingHandCursor);
    }
    // From here on the code is the Id of the temporary header, by which lines, totals and note are
    // read and written.
    TmpNumber = r.code;
    Label4->setText(QString::number(TmpNumber));
    // Switches the grid from the stored lines to those of the temporary copy; readTemporary then
    // fills it. It must come before the tax box is set, as that reads the header just loaded.
    MsLines.Close();
    MsLines.SetSQL(DraftTmpLinesSql());
    readTemporary();
    {
        // The box takes the draft's state as it is: the stored tax stays until the user toggles it.
        const QSignalBlocker quiet(Chk_Tax);
        Chk_Tax->setChecked(MsTmpHFactor.Active() && !MsTmpHFactor.IsEmpty() &&
                            MsTmpHFactor.FieldByName(u"Sum_Tax").AsCurrency() > Currency());
    }
    cxGrid1->SetColumnVisible(QStringLiteral("K_Tax"), Chk_Tax->isChecked());
    cxGrid1->SetColumnVisible(QStringLiteral("K_Duty"), Chk_Tax->isChecked());
    // The caption follows Print(), which from the first change on saves before it prints.
    B_Print->setText(QStringLiteral("ذخيره و چاپ"));
    // Save and print stay off until changed() reports a first edit, and a second correction cannot
    // be started on top of this one.
    for (QPushButton* b : {B_Print, B_Save, B_Correct})
        b->setEnabled(false);
    B_Date->setVisible(false);
    B_Cancel->setEnabled(true);
    cxTextEdit2->setEnabled(true);
    cxTextEdit2->setFocus();
    ShowMsg(kMsgEditDraftStart);
    {
        // Both assignments below would otherwise trigger the warehouse handler; the goods list is
        // opened once, after them. When there is a single warehouse it takes precedence over the
        // company's default.
        const QSignalBlocker quiet(cxLookupAnbar);
        if (!CompanyOptions().Def_A_Code.trimmed().isEmpty())
            cxLookupAnbar->SetKeyValue(CompanyOptions().Def_A_Code.trimmed());
        if (FDM1->TAnbarID.Active() && FDM1->TAnbarID.RecordCount() == 1) {
            FDM1->TAnbarID.First();
            cxLookupAnbar->SetKeyValue(FDM1->TAnbarID.FieldByName(u"A_Code").Value());
        }
    }
    OpenGoodsList();
    for (QWidget* w : {static_cast<QWidget*>(cxLookupAnbar), static_cast<QWidget*>(cxTextEdit1), static_cast<QWidget*>(Chk_Tax),
                       static_cast<QWidget*>(B_Additions), static_cast<QWidget*>(B_Deductions), static_cast<QWidget*>(cxHeader1),
                       static_cast<QWidget*>(B_Desc)})
        w->setEnabled(true);
    cxDesc->setReadOnly(false);
    // Paging and typing are both stopped because Save writes back to the number in FID, which must
    // stay the draft that was copied.
    pagingOff_ = true;
    Edit1->setReadOnly(true);
    if (kind_->visitorPage)
        L_Visitor->setVisible(true);
}

// Brings the window in line with the temporary copy: lines, totals and date. rowId is the grid row
// to return to.
void TFEditDraft::readTemporary(double rowId)
{
    ReadLines(TmpNumber, qint64(rowId));
    ReadTotals();
    if (HasHeader()) {
        const QDateTime when = MsTmpHFactor.FieldByName(u"Tarikh_faktor").AsDateTime();
        // An empty date in the copy leaves the stored draft's date on show.
        if (when.isValid())
            EdTarikh->setText(DateToFarsiStr(when.date()));
    }
}

// The common path after lines or additions change: reread first, since the server side holds the
// figures, then mark the draft as changed.
void TFEditDraft::LinesChanged(double rowId)
{
    readTemporary(rowId);
    changed();
}

// Print() takes an enabled B_Save to mean that there are unsaved changes, so the button's state is
// more than appearance.
void TFEditDraft::changed()
{
    ChangeDetail = true;
    B_Save->setEnabled(true);
    B_Print->setEnabled(true);
}

void TFEditDraft::OpenGoodsList()
{
    // The warehouse handler can call this at other times too; outside a correction there are no
    // lines to add to.
    if (Correcting())
        TDraftWindow::OpenGoodsList();
}

// Hands the line dialog the current party, so prices follow a change made by ChangeParty.
bool TFEditDraft::OpenLineDialog(TLineDraft& d)
{
    return DraftDialog(d, TarafCode, AccCode, Label12->text(), GroupId, kind_->sale);
}

void TFEditDraft::EditLine()
{
    if (!Correcting())
        return;
    EditCurrentLine();
}

void TFEditDraft::DeleteLine()
{
    // The test comes first so that no delete question appears while viewing. Row 0 is passed
    // because the row that was current is gone.
    if (Correcting() && DeleteCurrentLine(TmpNumber, kMsgPishAskDelete))
        LinesChanged(0);
}

void TFEditDraft::OpenAdditions(bool additions)
{
    if (!Correcting())
        return;
    OpenOu(additions);
    // Runs once the window of additions closes, whatever was done in it, so the draft then counts
    // as changed.
    LinesChanged(CurrentRow());
}

// Runs when the user toggles the box; code that sets it blocks its signals, because SwitchTax is
// meant for a real change and not for showing a loaded state.
void TFEditDraft::ApplyTax(bool on)
{
    if (!Correcting())
        return;
    SwitchTax(on);
    cxGrid1->SetColumnVisible(QStringLiteral("K_Tax"), on);
    cxGrid1->SetColumnVisible(QStringLiteral("K_Duty"), on);
}

// Replaces the party of the draft under correction. It is reached by Ctrl+F3 or a double click on
// the name, and needs both a started correction and the group's right.
void TFEditDraft::ChangeParty()
{
    if (!CanSelectGuy || !HasGroupWorkFlag(GW_CanChangeTarafFactor)) {
        ShowMsg(kMsgEditDraftNoPartyRight);
        return;
    }
    if (AskMsg(kMsgEditDraftAskParty, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // All parties; a party of record is checked on the server, its balance not shown.
    if (!ChooseDocumentParty({.name = Label12, .tel = Label19, .credit = Label23, .account = Label27, .code = Label21,
                              .addressLabel = Label20},
                             PCode_Tarafe_Hesab, 2))
        return;
    // For a bare account the account itself serves as the party code.
    TarafCode = Party.kind == TPartyKind::Account ? Party.account : Party.code;
    GroupId = Party.group;
    if (Party.kind == TPartyKind::None)
        return;
    const QString account = Party.account.trimmed();
    // Choosing the same account again is no change and does not enable Save.
    if (!account.isEmpty() && account != AccCode)
        changed();
    AccCode = account;
    if (cxLookupAnbar->HasChoice())
        cxTextEdit1->setFocus();
}

// Sends the correction to the server and returns true when it was stored; the window then closes.
// When it was not, the copy stays and the window remains open. With print set, the stored draft is
// printed before closing.
bool TFEditDraft::Save(bool print)
{
    if (!Correcting())
        return false;
    // The gross and discount below are taken from the temporary header, so it is reread first to
    // pick up the latest edits.
    readTemporary(CurrentRow());
    TDraftCorrection c;
    c.form = StoreForm(EdTarikh, AccCode, Label12->text(), Label19->text(), Label20->text(), cxDesc->toPlainText());
    c.number = FID;
    c.gross = HeaderMoney(u"Sum_Price");
    c.discount = HeaderMoney(u"Tot_Takhfif");
    // Lets CorrectDraft bring the additions page to the front.
    c.showDetails = [this] { Pages->setCurrentWidget(Tb_OU); };
    // A positive result is the number of the stored draft, used for printing; zero or less means
    // that nothing was stored.
    const int stored = CorrectDraft(c);
    if (stored <= 0) {
        CanSelectGuy = false;
        return false;
    }
    TmpNumber = 0;   // consumed by the server
    ChangeDetail = false;
    Label4->clear();
    if (print)
        PrintDraft(this, kind_->storedKind(), kind_->storedType(), stored);
    // Closing waits until control is back in the event loop, so the button, key or caller that
    // asked for the save can finish and still receive the result.
    QTimer::singleShot(0, this, [this] { CloseScreen(); });
    return true;
}

// An enabled Save button means a correction with changes, which is stored first and printed by
// Save itself. Otherwise the stored draft is printed as it stands.
void TFEditDraft::Print()
{
    if (B_Save->isEnabled()) {
        Save(true);
        return;
    }
    PrintStored();
}

void TFEditDraft::ShowLineDetail(int section)
{
    // The models, batches and serials of a line: a correction's temporary rows, else the
    // sub-rows the stored draft keeps.
    if (!HasLines())
        return;
    using D = TFSeletedKala_Detail;
    if (!Correcting()) {
        // The section picks the kind of sub-rows: 2 models, 1 batches, and the remaining value
        // serials. The stored rows are found by storedId_ and the line's RowID.
        const D::TSKD_FormKind kind = section == 2 ? D::SKD_DraftModel : section == 1 ? D::SKD_DraftExp : D::SKD_DraftSerial;
        ShowStoredLineDetail(this, objectName(), kind, MsLines, storedId_, u"RowID");
        return;
    }
    ShowTmpDetail(section);
}

// The fax item: the stored draft of the number in the box printed, whenever the grid has
// lines (no fax is sent).
void TFEditDraft::PrintStored()
{
    // The number is read from the box and must be a positive whole number. During a correction
    // this still prints the stored draft, without the edits made so far.
    bool ok = false;
    const int n = Edit1->text().trimmed().toInt(&ok);
    if (HasLines() && ok && n > 0)
        PrintDraft(this, kind_->storedKind(), kind_->storedType(), n);
}

// Cancels the stored draft after testing year and right again and asking the user. The button
// stays enabled during a correction, so this can also be reached from there.
void TFEditDraft::CancelDraft()
{
    if (!YearTakesChanges()) {
        ShowMsg(kMsgYearClosed);
        return;
    }
    if (!(UserAccess.*(kind_->rights)).Has(FA_Del)) {
        ShowMsg(kMsgNoRightToAct);
        return;
    }
    if (AskMsg(kMsgEditDraftAskCancel, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TRecord rec;
    rec.Set(QStringLiteral("NuDraft"), FID);
    rec.Set(QStringLiteral("D_Kind"), kind_->storedKind());
    rec.Set(QStringLiteral("D_Type"), kind_->storedType());
    // kDelDraft is a shared constant, so the activity record for this kind is added to a copy.
    TOperation op = kDelDraft;
    op.activity = {AcKindDelete, kind_->activity, QStringLiteral("NuDraft")};
    const TOpResult r = RunOperation(op, rec, objectName());
    if (r.Ok()) {
        QTimer::singleShot(0, this, [this] { CloseScreen(); });
        return;
    }
    // When the delete itself failed the focus goes to the lines; for other failures it goes to the
    // number box, where another draft can be chosen.
    if (r.code == -10)
        cxGrid1->setFocus();
    else
        Edit1->setFocus();
}

void TFEditDraft::closeEvent(QCloseEvent* e)
{
    // The temporary invoice of a correction goes with the window (the base's).
    TDocumentWindow::closeEvent(e);
    // The base may have refused to close. The datasets must then stay open, since the window goes
    // on using them.
    if (!e->isAccepted())
        return;
    MsLines.Close();
    FDM1->MsKalaExistsForEdit.Close();
    cxGrid1->SaveLayout();
}

// Gathers the mouse and key handling of the boxes that carry this filter. Returning true swallows
// the event; what is not handled here goes on to the base.
bool TFEditDraft::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && o == Label12) {
        ChangeParty();
        return true;
    }
    // A visitor can be chosen once the correction has at least one line. Swallowing the press
    // keeps the list from dropping down behind the message.
    if (e->type() == QEvent::MouseButtonPress && o == L_Visitor && Correcting() && !HasLines()) {
        ShowMsg(kMsgEditDraftVisitorFirst);
        return true;
    }
    if (e->type() != QEvent::KeyPress)
        return TDocumentWindow::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // On the details page during a correction: Shift+3 the additions, Shift+4 the tax switch.
    if (const int d = ui::ShiftDigit(k); (d == 3 || d == 4) && o->isWidgetType() && Pages->isAncestorOf(static_cast<QWidget*>(o))) {
        if (Correcting()) {
            Pages->setCurrentWidget(d == 3 ? Tb_OU : Tb_Tax);
            (d == 3 ? static_cast<QWidget*>(E_Additions) : Chk_Tax)->setFocus(Qt::ShortcutFocusReason);
        }
        // Swallowed outside a correction too, so the shifted digit is not typed into a box on the
        // page.
        return true;
    }
    // The filter runs before the box receives the key, so the lock is queued until the character
    // is in. It applies to printable characters while a draft is loaded; Backspace, for instance,
    // does not trigger it.
    if (o == Edit1 && !Edit1->isReadOnly() && !k->text().isEmpty() && k->text().at(0).isPrint() && FID > 0)
        QTimer::singleShot(0, this, [this] {
            // Tested when the queued call runs, because a correction may have begun in between and
            // locking would shut its controls.
            if (!Correcting())
                Edit1Change();
        });
    return TDocumentWindow::eventFilter(o, e);
}

// Registers one window class under three names. They differ in the kind passed to the constructor,
// from which the captions, rights and stored kind and type follow.
void RegisterEditDraftScreens()
{
    using D = Type_Draft;
    RegisterScreen<TFEditDraft, TEditDraftOpen>(QStringLiteral("TFEditDraft"),
                                                {{"EditFoSefaresh", {.Ed_Bill_Kind = D::SDK_SefaresheForosh}},
                                                 {"EditPreFO", {.Ed_Bill_Kind = D::SDK_PishFactorForosh}},
                                                 {"EditpreKh", {.Ed_Bill_Kind = D::SDK_PishFactorKharid}}});
}
