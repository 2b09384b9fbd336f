/*
 * Shows one stored receipt or dispatch note, found by its number, and lets the user print, void or
 * correct it. loadNumber finds the header row, LoadHeader fills the labels from it and takes the
 * document's id, and LoadLines puts the lines in MsKala, which the grid shows. A correction works
 * on a temporary copy: while TmpGhabzID is not 0 the grid shows that copy's lines, and each change
 * goes through refreshTmp and lineChanged, which enables saving. Saving, voiding and copying are
 * described by the operation tables at the top, whose codes the click handlers then turn into
 * messages, shortage lists or a focus change.
 */
#include "warehouse/documents/UEditGhabzAnbar.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "core/UYearRule.h"
#include "goods/search/USearchKala.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "core/UScreenOpener.h"
#include "documents/UDocumentPieces.h"
#include "warehouse/documents/ULessMojodi.h"
#include "warehouse/documents/UGhabzLineDraft.h"
#include "warehouse/variants/USeletedKala_Detail.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Also the screen's object name and the key of the grid's saved layout. OpenGhabzDocument looks
// for an open viewer by the same text written out again, so the two must stay equal.
const QString kWho = QStringLiteral("FEditGhabzAnbar");
// Pasted into both line queries as an SQL text literal, so each row carries it as KalaDetail. An
// apostrophe in it would end the literal and break the queries.
const QString kDetailText = QStringLiteral("طرح | انقضا | سريال");
// The note's prefix an invoice issued on a receipt wrote; a correction drops it.
const QString kPurchasePrefix = QStringLiteral("رسيد کالا به انبار جهت خريد -");

// The value of Type_ghabz in H_Ghabz: 0 for a receipt, 1 for a dispatch note. Numbers are looked
// up and browsed within one type, so every query and write by number needs it too.
int typeOf(bool receipt) { return receipt ? 0 : 1; }

// The lines shown: a stored document's (its line view by its key) or the correction's
// temporary lines, with the goods, unit, warehouse and shelf names.
QString storedLines(bool receipt)
{
    // View and column names cannot be bound as parameters, so they are pasted in from these fixed
    // texts, while the id stays a bound parameter. A receipt reads dbo.D_Resid where d.Id_Resid =
    // :Id.
    const QString view = receipt ? QStringLiteral("D_Resid") : QStringLiteral("D_Havaleh");
    const QString key = receipt ? QStringLiteral("Id_Resid") : QStringLiteral("Id_Havaleh");
    // A line without a unit, an inventory row or a shelf still appears, with those names empty,
    // because they are left joins. The goods and the warehouse are inner joins, so a line lacking
    // either would drop out of the grid.
    return QStringLiteral(
               "SELECT d.RowID AS KalaRowID, d.A_Code, d.K_Code, d.K_Qty1, d.K_Qty2, d.K_Height, d.K_Width, d.K_Num, "
               "k.K_Name1, k.CtrMojodi, k.K_Thickness, u.Name AS U_Name, a.A_Name, p.AP_Name, '%3'::text AS KalaDetail "
               "FROM dbo.%1 d JOIN dbo.KalaId k ON k.K_Code = d.K_Code LEFT JOIN dbo.Unit1 u ON u.U_Code1 = k.U_Code1 "
               "JOIN dbo.AnbarID a ON a.A_Code = d.A_Code "
               "LEFT JOIN dbo.Inventory i ON i.A_Code = d.A_Code AND i.K_Code = d.K_Code "
               "LEFT JOIN dbo.AnbarPart p ON p.AP_ID = i.AP_ID WHERE d.%2 = :Id ORDER BY d.RowID")
        .arg(view, key, kDetailText);
}
// Gives the same column names as storedLines, so the grid and the code reading MsKala work on
// either source. The one difference in origin is CtrMojodi, taken here from the temporary line and
// not from the goods.
const QString kTmpLines = QStringLiteral(
    "SELECT d.RowID AS KalaRowID, d.A_Code, d.K_Code, d.K_Qty1, d.K_Qty2, d.K_Height, d.K_Width, d.K_Num, "
    "k.K_Name1, d.CtrMojodi, k.K_Thickness, u.Name AS U_Name, a.A_Name, p.AP_Name, '%1'::text AS KalaDetail "
    "FROM dbo.TmpDFactor d JOIN dbo.KalaId k ON k.K_Code = d.K_Code LEFT JOIN dbo.Unit1 u ON u.U_Code1 = k.U_Code1 "
    "JOIN dbo.AnbarID a ON a.A_Code = d.A_Code "
    "LEFT JOIN dbo.Inventory i ON i.A_Code = d.A_Code AND i.K_Code = d.K_Code "
    "LEFT JOIN dbo.AnbarPart p ON p.AP_ID = i.AP_ID WHERE d.Id = :Id ORDER BY d.RowID").arg(kDetailText);

// Position 0 is the receipt and 1 the dispatch note, the same order as the three operation pairs
// below. It must stand above them, since they copy these texts while they are being built.
const QString kActivityText[2] = {QStringLiteral("رسید  به انبار"), QStringLiteral("حواله از انبار")};

// Describes the procedure that replaces the stored document with its temporary copy, with one
// message for each code. SaveCorrection reads the same codes to choose the next step, and
// kShortage lists those that have a shortage list, so a code added here may need a place in both.
TOperation correction(bool receipt)
{
    // The procedure's own parameter is named after the kind, but the record handed in has the
    // field "Number" for both kinds. TArg joins the two, so SaveCorrection can build one record
    // for either.
    const char* number = receipt ? "NuResid" : "NuHavaleh";
    // Only a document number above 0 is a correction made: 0 and any other code are failures.
    return StoredDocumentWrite(TOperation{
        .procedure = receipt ? QStringLiteral("Correction_ResidAnbar;1") : QStringLiteral("Correction_HavalehAnbar;1"),
        .args = {"TmpId", TArg(number, "Number"), "Taraf_Acc", "Sender", "Reciver"},
        .outcomes =
            {{-1, receipt ? "شماره رسيد اصلاحي اشتباه است و قبلا\" رسيدي با اين شماره ثبت نشده است"
                          : "شماره حواله اصلاحي اشتباه است و قبلا\" حواله اي با اين شماره ثبت نشده است"},
             {-2, receipt ? "رسيد انبار مورد نظر به طور خودکار صادر شده و نمي توان آن را اصلاح کرد"
                          : "حواله از انبار مورد نظر به طور خودکار صادر شده و نمي توان آن را اصلاح کرد"},
             {-3, "هيچ مقداري براي صدور وجود ندارد\r در صورت تمايل به حذف تمام اقلام لطفا\" از کليد ابطال استفاده نماييد"},
             {-4, "رنگ ، طرح و يا موجودي کالاهاي انتخاب شده براي قبض انبار هم خواني ندارند"},
             {-5, "با اصلاح اين قبض انبار موجودي بعضي از کالاها منفي ميگردد. شما قادر به اصلاح قبض  انبار نميباشيد"},
             {-6, "با اصلاح اين قبض انبار ، موجودي بعضي از طرح ها منفي ميگردد. شما قادر به اصلاح قبض  انبار نميباشيد"},
             {-7, "با اصلاح اين قبض انبار موجودي بعضي از رنگها منفي ميگردد. شما قادر به اصلاح قبض  انبار نميباشيد"},
             {-8, "با اصلاح اين قبض انبار موجودي بعضي از تاريخ هاي انقضا منفي ميگردد. شما قادر به اصلاح قبض  انبار "
                  "نميباشيد"},
             {-10, kMsgGhabzIssueFailed},
             {-18, " تاريخ انقضا و يا موجودي کالاهاي انتخاب شده براي قبض انبار هم خواني ندارند"},
             {-21, "با اصلاح اين قبض انبار موجودي بعضي از سريال ها منفي ميگردد. شما قادر به اصلاح قبض  انبار نميباشيد"},
             {-22, " سريال و يا موجودي کالاهاي انتخاب شده براي قبض انبار هم خواني ندارند"}},
        .activity = {AcKindEdit, kActivityText[receipt ? 0 : 1], "Number"},
    }, kMsgGhabzIssueFailed, kMsgDbError);
}

// The receipt's procedure takes CHK_Ctrl besides the number, the dispatch note's does not.
// BtnEbtalClick adds that field for a receipt alone, so the argument list here and the record
// there must change together.
TOperation cancellation(bool receipt)
{
    // Only 1 deletes; any other code leaves the document and says so.
    return StoredDocumentWrite(TOperation{
        .procedure = receipt ? QStringLiteral("Del_ResidAnbar;1") : QStringLiteral("Del_HavalehAnbar;1"),
        .args = receipt ? QList<TArg>{TArg("NuResid", "Number"), "CHK_Ctrl"} : QList<TArg>{TArg("NuHavaleh", "Number")},
        .outcomes =
            {{1, kMsgGhabzCancelled},
             {-1, receipt ? "شماره رسيد کالا به انبار اشتباه است و رسيدي با اين شماره وجود ندارد"
                          : "شماره حواله از انبار  اشتباه است و حواله اي با اين شماره وجود ندارد"},
             {-2, receipt ? "رسيد مورد نظر بصورت خودکار صادر شده و شما قادر به حدف آن نمي باشيد"
                          : "حواله مورد نظر بصورت خودکار صادر شده و شما قادر به حدف آن نمي باشيد"},
             {-3, "با حذف اين رسيد کالا موجودي بعضي از کالاها منفي ميگردد. شما قادر به حذف رسيد نيستيد"},
             {-5, kMsgGhabzCancelFailed},
             {-6, "با حذف اين رسيد کالا موجودي بعضي از طرح ها منفي ميگردد. شما قادر به حذف رسيد نيستيد"},
             {-7, "با حذف اين رسيد کالا موجودي بعضي از رنگ ها منفي ميگردد. شما قادر به حذف رسيد نيستيد"},
             {-8, "با حذف اين رسيد کالا موجودي بعضي از تاريخ انقضا ها منفي ميگردد. شما قادر به حذف رسيد نيستيد"},
             {-9, "با حذف اين رسيد کالا موجودي بعضي از سريالها منفي ميگردد. شما قادر به حذف رسيد نيستيد"}},
        .activity = {AcKindDelete, kActivityText[receipt ? 0 : 1], "Number"},
    }, kMsgGhabzCancelFailed, kMsgDbError);
}

// The copy a correction starts from; its status is the temporary document's id.
TOperation copyOperation(bool receipt)
{
    // Used twice: as the answer to code -5 and as the general failure text of the operation.
    const QString failed = QStringLiteral("خطا در هنگام ايجاد نمايش قبض");
    return StoredDocumentWrite(
        TOperation{
            .procedure = receipt ? QStringLiteral("Create_View_Resid_Kala;1") : QStringLiteral("Create_View_Havaleh_Kala;1"),
            .args = {TArg(receipt ? "NuResid" : "NuHavaleh", "Number")},
            .outcomes = {{-5, failed},
                         {-2, "قبض مورد نظر فاقد اطلاعات است"},
                         {-1, receipt ? "شماره رسيد کالا به انبار اشتباه است و رسيدي با اين شماره وجود ندارد"
                                      : "شماره حواله کالا از انبار  اشتباه است و حواله اي با اين شماره وجود ندارد"}},
        },
        failed, kMsgDbError);
}

// Built once at program start, receipt first. GhabzCorrectionOperation and GhabzCancelOperation
// hand out references into these arrays, which stay valid until the program ends. Every index in
// the code is receipt ? 0 : 1, so the order within each pair must not change.
const TOperation kCorrection[2] = {correction(true), correction(false)};
const TOperation kCancel[2] = {cancellation(true), cancellation(false)};
const TOperation kCopy[2] = {copyOperation(true), copyOperation(false)};

// The shortage kinds of a correction's codes.
const QList<TShortageCode> kShortage = {{-5, TLessMojodiKind::LK_OnCorrection}, {-6, TLessMojodiKind::LM_OnCorrection},
                                         {-7, TLessMojodiKind::LC_OnCorrection}, {-8, TLessMojodiKind::LE_OnCorrection},
                                         {-21, TLessMojodiKind::LS_OnCorrection}};

// Follows the kind of the document, not the screen: a user may hold the view right for receipts
// and lack it for dispatch notes.
bool viewRight(bool receipt)
{
    return (receipt ? UserAccess.F_ResidAnbar : UserAccess.F_HavalehAnbar).Has(FA_View);
}

} // namespace

// ---------------------------------------------------------------------------------------
// The drill-down contract

TActionDef GhabzDocumentAction(Type_EditGhbazAnbar kind, qint32 number, TGhabzOpenRule rule)
{
    // Any kind other than the dispatch note counts as a receipt, the same rule the constructor
    // applies to its opening data.
    const bool receipt = kind != Type_EditGhbazAnbar::ED_Havaleh_Kala;
    // Describes the opening without carrying it out; a caller gives the result to a TScreenOpener.
    // The form class and the opening name are looked up as text, so they must match those in
    // RegisterGhabzEditScreens.
    TActionDef def;
    def.name = receipt ? QStringLiteral("OpenGhabz_Resid") : QStringLiteral("OpenGhabz_Havaleh");
    def.formClass = QStringLiteral("TFEditGhabzAnbar");
    // The right is read when the action asks for it, not while the action is being described. The
    // kind is captured by value because the definition outlives this call.
    def.right = [receipt] { return viewRight(receipt); };
    def.refusal = TRefusal::Screen;
    def.find = rule == TGhabzOpenRule::Replace ? TFindKind::Replace : TFindKind::Find;
    def.opening = receipt ? QStringLiteral("Edit_ResidAnbar") : QStringLiteral("Edit_HavalehAnbar");
    // The screen's method is called by its name with the number as its one argument, so renaming
    // ShowDocument means changing this text as well.
    def.steps = {TScreenStep{.kind = TScreenStep::CallWith, .target = QStringLiteral("ShowDocument"),
                             .value = QVariantList{number}}};
    return def;
}

// Under the Replace rule the action runs at once. Under the others an open viewer is reused: it
// comes to the front, then Front tells the user that one viewer is open at a time, while
// FrontAndLoad loads the number into it. With no viewer open, every rule ends in the action.
void OpenGhabzDocument(TScreenOpener& d, Type_EditGhbazAnbar kind, qint32 number, TGhabzOpenRule rule)
{
    const bool receipt = kind != Type_EditGhbazAnbar::ED_Havaleh_Kala;
    if (rule != TGhabzOpenRule::Replace) {
        if (QWidget* open = d.FindScreen(QStringLiteral("FEditGhabzAnbar"))) {
            // This branch returns before the action is run, so the right the action would test has
            // to be tested here.
            if (!viewRight(receipt)) {
                ShowRefusal(TRefusal::Screen);
                return;
            }
            d.BringToFront(open);
            // One viewer at a time: the opener is told so.
            if (rule == TGhabzOpenRule::Front)
                ShowMsg(kOneAtATime[5]);
            if (rule == TGhabzOpenRule::FrontAndLoad)
                if (auto* f = qobject_cast<TFEditGhabzAnbar*>(open))
                    f->ShowDocument(number);
            return;
        }
    }
    d.Run(GhabzDocumentAction(kind, number, rule));
}

// ---------------------------------------------------------------------------------------

TGhabzStrip::TGhabzStrip(const QStringList& sections, QWidget* parent) : QWidget(parent)
{
    // The position of a text in the list is its section number, which SectionClick sends out. The
    // loop captures it by value for each button, so each one keeps its own number.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    for (int i = 0; i < sections.size(); ++i) {
        auto* b = new QPushButton(sections[i], this);
        b->setObjectName(QStringLiteral("Section%1").arg(i));
        // A click leaves the focus where it was, so browsing or opening a line's rows does not
        // take the keyboard away from the grid or a box.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, i] { emit SectionClick(i); });
        buttons_ << b;
    }
    // The sections stand left to right as numbered, whatever the direction.
    for (int i = int(buttons_.size()) - 1; i >= 0; --i)
        row->addWidget(buttons_[i]);
}

// Section 0 is the last document, 1 the next, 2 the previous and 3 the first, and the cases in
// navigate depend on this order. The keys count the other way, so setKeys turns a step into 3 -
// step: step 0 gives section 3, the first document.
TGhabzStrip* NewBrowseStrip(QWidget* parent)
{
    auto* strip = ui::Named(new TGhabzStrip({QStringLiteral("آخرين"), QStringLiteral("بعدي"), QStringLiteral("قبلي"),
                                             QStringLiteral("اولين")},
                                            parent),
                            "cxHeader2");
    for (int i = 0; i < strip->Count(); ++i)
        strip->Section(i)->setMinimumWidth(70);
    return strip;
}

void TGhabzStrip::SetClickable(int section, bool on)
{
    // value() gives a null pointer for a number outside the list, so an unknown section is ignored
    // here and counts as not clickable in IsClickable.
    if (QPushButton* b = buttons_.value(section))
        b->setEnabled(on);
}

bool TGhabzStrip::IsClickable(int section) const
{
    const QPushButton* b = buttons_.value(section);
    return b && b->isEnabled();
}

const TOperation& GhabzCorrectionOperation(bool receipt) { return kCorrection[receipt ? 0 : 1]; }
const TOperation& GhabzCancelOperation(bool receipt) { return kCancel[receipt ? 0 : 1]; }

// The goods list for the warehouse without group and text filters.
static void reopenGoodsList(const QString& a)
{
    FDM1->OpenKalaList(FDM1->MsKalaExistsForEditGhabz, a);
}

// ---------------------------------------------------------------------------------------
// The form

TFEditGhabzAnbar::TFEditGhabzAnbar(QWidget* owner, const TEditGhabzAnbarOpen& open)
    : TCorrectionWindow(owner, kWho), Kind(open.Selected_EditGhabzKala == Type_EditGhbazAnbar::ED_Havaleh_Kala
                               ? Type_EditGhbazAnbar::ED_Havaleh_Kala
                               : Type_EditGhbazAnbar::ED_Resid_Kala),
      msNav_(&FDM1->MSConnection1)
{
    // The widgets and their signals come first, then the goods entry, then the starting state.
    // SetCorrection and setKeys stand at the end because they are handed widgets that must exist
    // by then. FDM1 must exist before the screen does, since msNav_ takes its connection while
    // being constructed.
    setObjectName(kWho);
    const bool receipt = IsReceipt();
    setWindowTitle(receipt ? QStringLiteral("ويرايش و ابطال رسيد کالا به انبار")
                           : QStringLiteral("ويرايش و ابطال حواله کالا از انبار"));

    QGridLayout* head = StartLayout();
    QVBoxLayout* root = Root();
    const auto label = [this](const QString& text) { return Caption(text); };

    // The box lets letters, a dot and a minus through, so loadNumber still has to test the text:
    // "12A" can be typed but is refused there.
    EdGhabzNu = ui::Named(new ui::LatinEdit(this, 11, QStringLiteral("0-9.\\-A-Za-z")), "EdGhabzNu");
    EdGhabzNu->setLayoutDirection(Qt::LeftToRight);
    LDate = ui::Named(new QLabel(this), "LDate");
    LDate->setLayoutDirection(Qt::LeftToRight);
    LItems = ui::Named(new QLabel(this), "LItems");
    LTmpId = ui::Named(new QLabel(this), "LTmpId");
    // Each value beside its caption (the caption to its right), however wide its column.
    for (QLabel* v : {LItems, LTmpId})
        v->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    head->addWidget(label(QStringLiteral("شماره قبض :")), 0, 0);
    head->addWidget(EdGhabzNu, 0, 1);
    head->addWidget(label(QStringLiteral("تاريخ :")), 0, 2);
    head->addWidget(LDate, 0, 3);
    QLabel* itemsCaption = label(QStringLiteral("تعداد اقلام :"));
    itemsCaption->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter); // beside its value
    head->addWidget(itemsCaption, 0, 4);
    head->addWidget(LItems, 0, 5);
    head->addWidget(label(QStringLiteral("سري فاکتور :")), 0, 6);
    head->addWidget(LTmpId, 0, 7);

    EdSender = ui::Named(new QLineEdit(this), "EdSender");
    EdReciver = ui::Named(new QLineEdit(this), "EdReciver");
    // The limit applies to text set by code as well as to typed text, so LoadHeader's names obey
    // it too.
    EdSender->setMaxLength(100);
    EdReciver->setMaxLength(100);
    head->addWidget(label(QStringLiteral("نام تحويل دهنده :")), 1, 0);
    head->addWidget(EdSender, 1, 1, 1, 3);
    head->addWidget(label(QStringLiteral("نام تحويل گيرنده :")), 1, 4);
    head->addWidget(EdReciver, 1, 5, 1, 3);

    dxButton6 = ui::Named(new QPushButton(receipt ? QStringLiteral("ارسال شده از طرفِ") : QStringLiteral("ارسال شده جهتِ"),
                                          this),
                          "dxButton6");
    LPartyCode = ui::Named(new QLabel(this), "LPartyCode");
    LPartyCode->setLayoutDirection(Qt::LeftToRight);
    LPartyName = ui::Named(new QLabel(this), "LPartyName");
    cxCheckBox1 = ui::Named(new QCheckBox(QStringLiteral("ارسال کامل"), this), "cxCheckBox1");
    head->addWidget(dxButton6, 2, 0);
    head->addWidget(LPartyCode, 2, 1);
    head->addWidget(LPartyName, 2, 2, 1, 4);
    head->addWidget(cxCheckBox1, 2, 6, 1, 2);

    LNote = ui::Named(new QLabel(receipt ? QStringLiteral("شرح رسيد  به انبار :") : QStringLiteral("شرح حواله از انبار :"),
                                 this),
                      "LNote");
    EdNote = ui::Named(new QLineEdit(this), "EdNote");
    SpeedButton4 = ui::Named(new QToolButton(this), "SpeedButton4");
    SpeedButton4->setText(QStringLiteral("…"));
    SpeedButton4->setToolTip(QStringLiteral("ويرايش شرح"));
    head->addWidget(LNote, 3, 0);
    head->addWidget(EdNote, 3, 1, 1, 6);
    head->addWidget(SpeedButton4, 3, 7);

    cxLookupAnbar = ui::Named(new ui::LookupBox(this), "cxLookupAnbar");
    cxLookupAnbar->SetListSource(&FDM1->TAnbarID, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                                 {{QStringLiteral("CtrlMojodi"), QStringLiteral("کنترل")},
                                  {QStringLiteral("A_Name"), QStringLiteral("نام انبار")},
                                  {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}});
    cxLookupAnbar->SetClearable(true);
    EdSearchKala = ui::Named(new QLineEdit(this), "EdSearchKala");
    head->addWidget(label(QStringLiteral("انتخاب انبار :")), 4, 0);
    head->addWidget(cxLookupAnbar, 4, 1, 1, 3);
    head->addWidget(label(QStringLiteral("جستجوي کالا :")), 4, 4);
    head->addWidget(EdSearchKala, 4, 5, 1, 3);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(5, 1);

    cxHeader2 = NewBrowseStrip(this);
    root->addWidget(cxHeader2);

    TvKala = ui::Named(new grid::GridView(this), "TvKala");
    // The view keeps this one data set for the screen's life. LoadLines and refreshTmp close it,
    // change its SQL and open it again, so viewing and correcting share the same grid.
    TvKala->SetDataSet(&MsKala);
    TvKala->horizontalHeader()->setStretchLastSection(true);
    // The hidden columns serve the code: KalaRowID is the key by which a line is located, changed
    // or deleted. A field named here must be present in both storedLines and kTmpLines.
    TvKala->SetColumns(QList<grid::GridColumn>{
        DetailColumn(false),
        {.field = QStringLiteral("CtrMojodi"), .caption = {}, .width = -1, .visible = false},
        {.field = QStringLiteral("K_Qty2"), .caption = QStringLiteral("تعداد در کارتن"), .width = 80, .visible = CompanyOptions().P_WithR2},
        {.field = QStringLiteral("U_Name"), .caption = QStringLiteral("واحد"), .width = 70},
        {.field = QStringLiteral("K_Qty1"), .caption = QStringLiteral("مقدار"), .width = 80},
    } + DimensionColumns(false) + QList<grid::GridColumn>{
        {.field = QStringLiteral("K_Name1"), .caption = QStringLiteral("نام کالا"), .width = 220},
        {.field = QStringLiteral("K_Code"), .caption = QStringLiteral("کد کالا"), .width = grid::TextColumnWidth()},
        {.field = QStringLiteral("AP_Name"), .caption = QStringLiteral("نام قفسه"), .width = 90},
        {.field = QStringLiteral("A_Name"), .caption = QStringLiteral("نام انبار"), .width = 110},
        {.field = QStringLiteral("A_Code"), .caption = {}, .width = -1, .visible = false},
        {.field = QStringLiteral("KalaRowID"), .caption = {}, .width = -1, .visible = false},
    });
    ShowDimensionColumns(TvKala);
    // Cells are never typed into. Quantities change through the line dialog, which works on the
    // temporary copy.
    TvKala->SetEditable(false);
    TvKala->SetLayoutName(kWho, QStringLiteral("TvKala"));
    root->addWidget(TvKala, 1);
    ConnectDetailButtons(TvKala, [this](int button) { TvKala_KalaDetailPropertiesButtonClick(button); });

    // The order of these texts must match the constants SecSerial to SecSearch, because a button
    // sends its position and cxHeader1SectionClick compares it with them. The first three open a
    // line's rows, the last three change the copy.
    cxHeader1 = ui::Named(new TGhabzStrip({QStringLiteral("Shift+F8 = سريال کالا"), QStringLiteral("Shift+F7 = سري ساخت کالا"),
                                           QStringLiteral("Shift+F6 = طرح کالا"), QStringLiteral("F4 = اصلاح مقادير "),
                                           QStringLiteral("F3 = حذف کالا "), QStringLiteral("F2 = جستجوي کالا")},
                                          this),
                          "cxHeader1");
    root->addWidget(cxHeader1);

    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    BtnEslah = ui::Named(new QPushButton(QStringLiteral("اصلاح   Insert"), this), "BtnEslah");
    BtnEbtal = ui::Named(new QPushButton(QStringLiteral("ابطال    Del"), this), "BtnEbtal");
    BtnSave = ui::Named(new QPushButton(QStringLiteral("ذخيره   Ctrl+S"), this), "BtnSave");
    // A plain click prints (or saves and prints); the arrow opens the fax item.
    BtnPrint = ui::Named(new QToolButton(this), "BtnPrint");
    BtnPrint->setText(QStringLiteral("چاپ   Ctrl+P"));
    BtnPrint->setPopupMode(QToolButton::MenuButtonPopup);
    BtnPrint->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* printMenu = new QMenu(BtnPrint);
    QAction* n2 = printMenu->addAction(QStringLiteral("ارسال فاکس"));
    n2->setObjectName(QStringLiteral("N2"));
    BtnPrint->setMenu(printMenu);
    dxButton1 = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "dxButton1");
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{BtnEslah, BtnEbtal, BtnSave, BtnPrint})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(dxButton1);

    connect(cxHeader1, &TGhabzStrip::SectionClick, this, &TFEditGhabzAnbar::cxHeader1SectionClick);
    connect(cxHeader2, &TGhabzStrip::SectionClick, this, &TFEditGhabzAnbar::cxHeader2SectionClick);
    // textChanged also fires when code sets a different number. ShowDocument and navigate rely on
    // it: the commands go off with the new text and come back when the load succeeds.
    connect(EdGhabzNu, &QLineEdit::textChanged, this, &TFEditGhabzAnbar::cxTextEdit4PropertiesChange);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFEditGhabzAnbar::SpeedButton4Click);
    // clicked comes from the user's action and not from setChecked, unlike toggled, so filling the
    // header does not write the tick back to the database.
    connect(cxCheckBox1, &QCheckBox::clicked, this, &TFEditGhabzAnbar::cxCheckBox1Click);
    connect(dxButton6, &QPushButton::clicked, this, &TFEditGhabzAnbar::dxButton6Click);
    connect(dxButton1, &QPushButton::clicked, this, &TFEditGhabzAnbar::dxButton1Click);
    connect(BtnEslah, &QPushButton::clicked, this, &TFEditGhabzAnbar::BtnEslahClick);
    connect(BtnEbtal, &QPushButton::clicked, this, &TFEditGhabzAnbar::BtnEbtalClick);
    connect(BtnSave, &QPushButton::clicked, this, &TFEditGhabzAnbar::BtnSaveClick);
    // The print button prints on a click; its menu holds the fax.
    connect(BtnPrint, &QToolButton::clicked, this, &TFEditGhabzAnbar::BtnPrintClick);
    connect(n2, &QAction::triggered, this, &TFEditGhabzAnbar::N2Click);
    connect(cxLookupAnbar, &ui::LookupBox::Chosen, this, &TFEditGhabzAnbar::cxLookupAnbarPropertiesEditValueChanged);
    // Choosing an entry in the list moves the focus on to the goods box. The other connection, on
    // Chosen, deals with the changed warehouse itself.
    connect(cxLookupAnbar, QOverload<int>::of(&QComboBox::activated), this,
            &TFEditGhabzAnbar::cxLookupAnbarPropertiesCloseUp);

    // The goods box and the lines it adds.
    Entry = new TGoodsLineEntry(this, EdSearchKala, &FDM1->MsKalaExistsForEditGhabz);
    Entry->searchKind = F_kind::FK_GhabzAnbar;
    Entry->receipt = IsReceipt();
    // Installed after the entry's, so it sees the keys first: the characters the search box
    // ignores ("#" among them: a correction adds no line without the line dialog).
    EdSearchKala->installEventFilter(this);
    Entry->grid = TvKala;
    // A function and not a value, because the copy's id is 0 now and is known once a correction
    // starts.
    Entry->tempId = [this] { return TmpGhabzID; };
    UseWarehouseBox(Entry, cxLookupAnbar, FDM1->MsKalaExistsForEditGhabz);
    // A fault reading the list goes to the entry, which reports it.
    Entry->reopenList = [this] { FDM1->EnsureKalaList(FDM1->MsKalaExistsForEditGhabz, cxLookupAnbar->KeyValue().toString()); };
    // The search follows the strip's button, so it is refused while a document is merely viewed.
    Entry->searchAllowed = [this] { return cxHeader1->IsClickable(SecSearch); };
    Entry->lineDialog = [this](TLineDraft& d) { return lineDialog(d); };
    Entry->linesChanged = [this](double row) {
        refreshTmp(row > 0 ? qint64(row) : 0);
        lineChanged();
    };

    // Creation.
    ApplyDefaultGridStyle(this);
    // These three stay on in both modes, as setBusy and the number's change handler switch only
    // SecEdit to SecSearch. viewLineRows itself does nothing when there is no line.
    for (int s = SecSerial; s <= SecModel; ++s)
        cxHeader1->SetClickable(s, true);
    setBusy(false);
    ClearDocument();
    // The account from the company options that dxButton6Click passes to the party choice.
    PCode_Tarafe_GhabzAnbar = receipt ? CompanyOptions().Acc_Bestan : CompanyOptions().Acc_Bedeh;
    // Hidden for a receipt but still created, so ClearDocument, LoadHeader and the others can set
    // it without asking for the kind.
    cxCheckBox1->setVisible(!receipt);
    // The base class gets the address of TmpGhabzID, so it sees the current value and not the 0 of
    // this moment. The save button is handed over as well, since its enabled state marks unsaved
    // changes.
    SetCorrection({.number = EdGhabzNu, .save = BtnSave, .copy = &TmpGhabzID, .question = kMsgCorrectionAskSave,
                   .icon = mtConfirmation, .saveNow = [this] { return SaveCorrection(); }});
    setKeys();
}

TFEditGhabzAnbar::~TFEditGhabzAnbar() = default;

// The correction's controls: off while viewing; on (and the document's navigation and
// number off) while correcting.
void TFEditGhabzAnbar::setBusy(bool correcting)
{
    // With correcting true, sections 3 to 5 go on and the four browse sections go off, so no other
    // document can be loaded over a copy being changed. With false it is the reverse.
    for (int s = SecEdit; s <= SecSearch; ++s)
        cxHeader1->SetClickable(s, correcting);
    for (int s = 0; s < cxHeader2->Count(); ++s)
        cxHeader2->SetClickable(s, !correcting);
    EdGhabzNu->setReadOnly(correcting);
    cxLookupAnbar->setEnabled(correcting);
    EdSearchKala->setEnabled(correcting);
    dxButton6->setEnabled(correcting);
    // These are switched off in both modes, so a caller must enable what it needs after this call.
    // EnterCorrectionMode does so for voiding and the note; enabling them earlier would be undone
    // here.
    BtnEslah->setEnabled(false);
    BtnEbtal->setEnabled(false);
    BtnSave->setEnabled(false);
    BtnPrint->setEnabled(false);
    EdNote->setEnabled(false);
    EdSender->setEnabled(correcting);
    EdReciver->setEnabled(correcting);
}

void TFEditGhabzAnbar::ClearDocument()
{
    // The number box and FID are left alone, so after a miss the user can correct the number just
    // typed.
    LTmpId->clear();
    LItems->clear();
    LPartyName->clear();
    LPartyCode->clear();
    LDate->clear();
    EdSearchKala->clear();
    EdNote->clear();
    EdSender->clear();
    EdReciver->clear();
    // Tells cxCheckBox1Click that the tick is being set by code, so that it writes nothing.
    loadingHeader_ = true;
    cxCheckBox1->setChecked(false);
    loadingHeader_ = false;
    cxLookupAnbar->SetKeyValue({});
    cxLookupAnbar->setEnabled(false);
    EdSearchKala->setEnabled(false);
    SpeedButton4->setEnabled(false);
    cxCheckBox1->setEnabled(false);
    // With the set closed, viewLineRows returns at once and PrintDocument says there is nothing to
    // print.
    MsKala.Close();
    // An id of 0 means that no document is loaded; correcting, voiding and the full dispatch tick
    // all stop on it.
    idGhabz_ = 0;
    ghKind_ = 0;
}

void TFEditGhabzAnbar::cxTextEdit4PropertiesChange()
{
    // Any change of the number makes the commands unusable, because they would act on the loaded
    // document while the box shows another number. The old document stays visible until the new
    // one is loaded. BtnEslahClick also calls this to clear the viewing state before a correction.
    ChangedTmpGhabz = false;
    for (int s = SecEdit; s <= SecSearch; ++s)
        cxHeader1->SetClickable(s, false);
    BtnEbtal->setEnabled(false);
    BtnEslah->setEnabled(false);
    BtnSave->setEnabled(false);
    BtnPrint->setEnabled(false);
    cxLookupAnbar->setEnabled(false);
    EdSearchKala->setEnabled(false);
    EdNote->setEnabled(false);
    ResetNote(SpeedButton4, QStringLiteral("…"));
    cxCheckBox1->setEnabled(false);
}

void TFEditGhabzAnbar::ShowDocument(int number)
{
    // Setting a different number first switches the commands off through textChanged, and the
    // Enter step then loads it. The same number again sends no signal but is still read afresh.
    EdGhabzNu->setText(QString::number(number));
    EdGhabzNuKeyDown(Qt::Key_Return);
}

void TFEditGhabzAnbar::EdGhabzNuKeyDown(int key, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift);
    // The box is read-only during a correction. Loading then would put stored lines into the grid
    // while TmpGhabzID still points to the copy.
    if (EdGhabzNu->isReadOnly() || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return;
    loadNumber();
}

bool TFEditGhabzAnbar::loadNumber()
{
    // Returns true once a document is shown. A text that is not a number keeps the former document
    // on the screen, while a number that is not found clears it.
    const QString text = EdGhabzNu->text().trimmed();
    if (text.isEmpty())
        return false;
    bool ok = false;
    // toInt also fails on "1.5" and on a value beyond the range of int, so such texts get the
    // wrong number message and not a search.
    const int number = text.toInt(&ok);
    if (!ok) {
        ShowMsg(kMsgGhabzWrongNumber);
        EdGhabzNu->setFocus();
        EdGhabzNu->selectAll();
        return false;
    }
    // Numbers of 0 and below exist but are opened only by users with DeSodereSanad. The browse
    // list leaves them out for everyone.
    if (number <= 0 && !UserAccess.DeSodereSanad) {
        ShowMsg(kMsgGhabzBelowZero);
        EdGhabzNu->clear();
        EdGhabzNu->setFocus();
        return false;
    }
    MsHeader.Close();
    MsHeader.SetSQL(QStringLiteral("SELECT Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, Items, SenderName, ReceiverName, Note, "
                                   "GH_Date, Taraf_AccCode, ErsalKamel FROM dbo.H_Ghabz "
                                   "WHERE Type_ghabz = :T AND NuGhabz = :N"));
    BindParams(MsHeader, {{"T", qint64(typeOf(IsReceipt()))}, {"N", qint64(number)}});
    MsHeader.Open();
    if (MsHeader.IsEmpty()) {
        ShowMsg((IsReceipt() ? QStringLiteral("رسيد کالايي ") : QStringLiteral("حواله کالايي ")) + kMsgGhabzNotFound);
        ClearDocument();
        EdGhabzNu->setFocus();
        EdGhabzNu->selectAll();
        return false;
    }
    // Set once the header has been found. Saving, voiding, printing and the note use FID and not
    // the text in the box, so they act on the loaded document.
    FID = number;
    ShowLoadedDocument();
    return true;
}

void TFEditGhabzAnbar::ShowLoadedDocument()
{
    // The header must come first: it sets the id that LoadLines needs and the party name that the
    // note button is tested by below.
    LoadHeader();
    LoadLines(idGhabz_);
    TvKala->setFocus();
    ShowDocumentCommands(BtnEslah, BtnEbtal, BtnSave, BtnPrint);
    SpeedButton4->setEnabled(!LPartyName->text().isEmpty());
    cxCheckBox1->setEnabled(!IsReceipt());
}

void TFEditGhabzAnbar::LoadHeader()
{
    idGhabz_ = MsHeader.FieldByName(u"Id_Ghabz").AsInteger();
    ghKind_ = MsHeader.FieldByName(u"GH_Kind").AsInteger();
    LItems->setText(MsHeader.FieldByName(u"Items").AsString());
    EdSender->setText(MsHeader.FieldByName(u"SenderName").AsString());
    EdReciver->setText(MsHeader.FieldByName(u"ReceiverName").AsString());
    EdNote->setText(MsHeader.FieldByName(u"Note").AsString());
    // Shown as a solar date. This label's text is also what lineDialog hands to the line dialog as
    // the document's date.
    LDate->setText(DateToFarsiStr(MsHeader.FieldByName(u"GH_Date").AsDateTime()));
    LPartyCode->setText(MsHeader.FieldByName(u"Taraf_AccCode").AsString());
    loadingHeader_ = true;
    // Any value other than "Y" leaves the box unticked. The flag around it keeps the change from
    // being written back.
    cxCheckBox1->setChecked(MsHeader.FieldByName(u"ErsalKamel").AsString() == u"Y");
    loadingHeader_ = false;
    if (LPartyCode->text().isEmpty())
        LPartyName->clear();
    else
        LoadPartyName();
}

void TFEditGhabzAnbar::LoadPartyName()
{
    // Asks the database which party the account belongs to. Without one, the account's own name is
    // shown; with one, the name comes from the party list.
    const QVariant party = FunctionValues(FDM1->MSConnection1, QStringLiteral("Acc_Party"),
                                          {{"Acc_Code", LPartyCode->text()}})
                               .Value(u"G_Code");
    if (party.isNull()) {
        LPartyName->setText(GetAccName(LPartyCode->text()));
        return;
    }
    const QString guy = party.toString();
    // Refreshed first so that a party added since the list was opened can be found. If the list is
    // closed or the code is missing, the name stays empty, which leaves the note button off and
    // makes CheckBeforeSave refuse a save.
    if (FDM1->TGuys.Active())
        FDM1->TGuys.Refresh();
    LPartyName->setText(FDM1->TGuys.Active() && FDM1->TGuys.Locate(u"Guy_Code", guy) ? FDM1->TGuys.FieldByName(u"G_Name").AsString().trimmed()
                                                            : QString());
}

void TFEditGhabzAnbar::LoadLines(int id)
{
    // The set may still hold the copy's lines, so it is closed and given the stored document's SQL
    // again. SaveCorrection relies on this to print what was stored.
    MsKala.Close();
    MsKala.SetSQL(storedLines(IsReceipt()));
    MsKala.ParamByName(u"Id").SetAsInteger(id);
    MsKala.Open();
}

// ---------------------------------------------------------------------------------------
// Navigation, the line's rows, the note, the full dispatch, printing

void TFEditGhabzAnbar::cxHeader2SectionClick(int section) { navigate(section); }

void TFEditGhabzAnbar::navigate(int section)
{
    // The browse keys arrive here without passing a button, so this test is what stops them during
    // a correction.
    if (!cxHeader2->IsClickable(section))
        return;
    msNav_.Close();
    // Read again at every step, so documents added or voided meanwhile are taken into account.
    // Ordering by number is what makes the scans below work.
    msNav_.SetSQL(QStringLiteral("SELECT Id_Ghabz, NuGhabz, Type_ghabz FROM dbo.H_Ghabz WHERE Type_ghabz = :T AND NuGhabz > 0 "
                                 "ORDER BY NuGhabz"));
    BindParams(msNav_, {{"T", qint64(typeOf(IsReceipt()))}});
    msNav_.Open();
    if (msNav_.IsEmpty())
        return;
    QList<int> numbers;
    for (msNav_.First(); !msNav_.Eof(); msNav_.Next())
        numbers << msNav_.FieldByName(u"NuGhabz").AsInteger();
    bool ok = false;
    // With the numbers 3, 5 and 9 and 6 in the box, previous gives 5 and next gives 9. With 9 in
    // the box, next stays at 9; with 3, previous stays at 3. An empty or unreadable box goes to 3
    // either way.
    const int current = EdGhabzNu->text().trimmed().toInt(&ok);
    // The row reached: the first and last of the list; the one before or after the shown
    // number (the first or last when there is none on that side, or no number is shown).
    int target = 0;
    const int count = int(numbers.size());
    switch (section) {
    case 3: target = 0; break;
    case 0: target = count - 1; break;
    case 2:
        target = 0;
        // Runs from the end, so the first smaller number met is the nearest one below. The number
        // shown need not be in the list.
        if (ok)
            for (int i = count - 1; i >= 0; --i)
                if (numbers[i] < current) {
                    target = i;
                    break;
                }
        break;
    default:
        // The last row is the fallback when no number is larger. The scan then runs upwards and
        // stops at the nearest larger one.
        target = ok ? count - 1 : 0;
        if (ok)
            for (int i = 0; i < count; ++i)
                if (numbers[i] > current) {
                    target = i;
                    break;
                }
        break;
    }
    // Record numbers count from 1 and the list from 0. The list was filled from this set in the
    // same order, so target 1 is record 2.
    msNav_.SetRecNo(target + 1);
    EdGhabzNu->setText(msNav_.FieldByName(u"NuGhabz").AsString());
    EdGhabzNuKeyDown(Qt::Key_Return);
}

void TFEditGhabzAnbar::TvKala_KalaDetailPropertiesButtonClick(int button) { viewLineRows(button); }

void TFEditGhabzAnbar::viewLineRows(int kind)
{
    // kind is 0 for models, 1 for batches and anything else for serials, the same numbers as the
    // grid's buttons.
    if (!MsKala.Active() || MsKala.IsEmpty())
        return;
    using D = TFSeletedKala_Detail;
    // During a correction the rows belong to the temporary copy and are read by its id; otherwise
    // they come from the stored document by idGhabz_. Mixing the two would show rows that do not
    // match the line in the grid.
    if (TmpGhabzID != 0) {
        ShowStoredLineDetail(this, kWho, kind == 0 ? D::SKD_TmpModel : kind == 1 ? D::SKD_TmpExp : D::SKD_TmpSerial, MsKala,
                             TmpGhabzID);
        return;
    }
    const D::TSKD_FormKind f =
        IsReceipt() ? (kind == 0 ? D::SKD_PerModel_Resid : kind == 1 ? D::SKD_PerExp_Resid : D::SKD_PerSerial_Resid)
                    : (kind == 0 ? D::SKD_PerModel_Havaleh : kind == 1 ? D::SKD_PerExp_Havaleh : D::SKD_PerSerial_Havaleh);
    ShowStoredLineDetail(this, kWho, f, MsKala, idGhabz_);
}

void TFEditGhabzAnbar::SpeedButton4Click()
{
    // Writes the note straight to the stored header, found by type and number, with no correction
    // needed. During a correction this button is off, and the note goes with the save.
    NoteButton(EdNote, SpeedButton4, QStringLiteral("…"), [this](const QString& note) {
        return RunOperation(kSetGhabzNote,
                            {{QStringLiteral("Type_ghabz"), typeOf(IsReceipt())}, {QStringLiteral("NuGhabz"), FID},
                             {QStringLiteral("Note"), note}},
                            kWho)
            .Ok();
    });
}

void TFEditGhabzAnbar::cxCheckBox1Click()
{
    // Also stops when no document is loaded, since FID may still hold the number of an earlier
    // one.
    if (loadingHeader_ || IsReceipt() || idGhabz_ == 0)
        return;
    // The box has already changed when clicked arrives, so this is the new state, and it is
    // written at once.
    const bool ticked = cxCheckBox1->isChecked();
    const bool done = RunOperation(kSetGhabzErsalKamel,
                                   {{QStringLiteral("Type_ghabz"), typeOf(IsReceipt())},
                                    {QStringLiteral("NuGhabz"), FID},
                                    {QStringLiteral("ErsalKamel"), ticked ? QStringLiteral("Y") : QStringLiteral("N")}},
                                   kWho)
                          .Ok();
    // The write failed, so the tick is turned back to match the database, with the flag set so
    // that this counts as no user action.
    if (!done) {
        loadingHeader_ = true;
        cxCheckBox1->setChecked(!ticked);
        loadingHeader_ = false;
    }
}

void TFEditGhabzAnbar::BtnPrintClick()
{
    if (!BtnPrint->isEnabled() && !BtnSave->isEnabled())
        return;
    // An enabled save button means there are unsaved changes, so the document is saved first and
    // SaveCorrection prints it. The flag is dropped afterwards even if the save was refused, or a
    // later plain save would print as well.
    if (BtnSave->isEnabled()) {
        printAfterSave_ = true;
        BtnSaveClick();
        printAfterSave_ = false;
        return;
    }
    PrintDocument(FID);
}

void TFEditGhabzAnbar::N2Click()
{
    // PrintDocument clears the flag after use, but BtnPrintClick can return before reaching it.
    // Clearing it here too keeps the next ordinary print from going out as a fax.
    SendFax = true;
    BtnPrintClick();
    SendFax = false;
}

void TFEditGhabzAnbar::PrintDocument(int number)
{
    // The report reads the document by its number; the grid's lines are tested just to refuse an
    // empty document.
    if (!MsKala.Active() || MsKala.IsEmpty()) {
        ShowMsg(kMsgNoDataToPrint);
        return;
    }
    PrintStockDocument(this, IsReceipt() ? QStringLiteral("Resid_Kala_S") : QStringLiteral("Havaleh_Kala_S"), number, SendFax);
    SendFax = false;
}

void TFEditGhabzAnbar::dxButton1Click()
{
    // Yes saves, and a successful save closes the screen by itself; a refused one keeps it open
    // with the copy intact. No drops the changes. Any other answer cancels the closing.
    if (BtnSave->isEnabled()) {
        const int r = AskMsg(kMsgCorrectionAskSave, mtConfirmation, {mbYes, mbNo});
        if (r == mrYes) {
            BtnSaveClick();
            return;
        }
        if (r != mrNo)
            return;
        // The changes are being dropped, so the button that marks them as unsaved goes off before
        // the screen closes.
        BtnSave->setEnabled(false);
    }
    CloseScreen();
}


// ---------------------------------------------------------------------------------------
// Correction

// The year takes changes and the user holds the right of the kind; each refusal says so.
bool TFEditGhabzAnbar::mayChange(TypeAmaliat right)
{
    return MayChange((IsReceipt() ? UserAccess.F_ResidAnbar : UserAccess.F_HavalehAnbar).Has(right));
}

bool TFEditGhabzAnbar::TestEditableKind()
{
    // Documents of GH_Kind 7 and 8 may be corrected or voided. For any other kind the user is told
    // that the document was issued automatically and cannot be changed here.
    if (ghKind_ == 7 || ghKind_ == 8)
        return true;
    ShowMsg(IsReceipt() ? QStringLiteral("رسيد کالاي مورد نظر بطور خودکار صادر گرديده است\r\rشما نميتوانيد اين رسيد کالا را "
                                         "ابطال يا اصلاح نماييد")
                        : QStringLiteral("حواله کالاي مورد نظر بطور خودکار صادر گرديده است\r\rشما نميتوانيد اين حواله کالا "
                                         "را ابطال يا اصلاح نماييد"));
    return false;
}

void TFEditGhabzAnbar::BtnEslahClick()
{
    // The year and the right are tested before the document's kind, and nothing is copied until
    // all have passed.
    if (!BtnEslah->isEnabled() || idGhabz_ == 0 || !mayChange(FA_Edit))
        return;
    if (!TestEditableKind())
        return;
    // On success TmpGhabzID holds the new copy's id, and from then on the lines, the line dialog
    // and the detail rows all work on the copy. On failure the screen is emptied.
    if (!MakeCopy(kCopy[IsReceipt() ? 0 : 1], TRecord{{QStringLiteral("Number"), FID}})) {
        ClearDocument();
        return;
    }
    LTmpId->setText(QString::number(TmpGhabzID));
    BtnPrint->setText(QStringLiteral("ذخيره و چاپ"));
    refreshTmp();
    // Must come before EnterCorrectionMode. It switches off the line sections, the warehouse and
    // the goods box, so in the other order the correction would start with nothing usable.
    cxTextEdit4PropertiesChange();
    EnterCorrectionMode();
}

// The temporary header's items, date and note, and its lines in the grid.
void TFEditGhabzAnbar::showTmpHeader()
{
    // Takes just the items, date and note from the copy. The party, sender and receiver stay as
    // LoadHeader or the user left them, and SaveCorrection reads those from their widgets.
    const TRecord h = TmpHeaderFacts(TmpGhabzID);
    LItems->setText(h.Text(u"Items"));
    LDate->setText(DateToFarsiStr(db::ValueConv::AsDateTime(h.Value(u"Tarikh_faktor"))));
    EdNote->setText(h.Text(u"Note"));
}

void TFEditGhabzAnbar::refreshTmp(qint64 locateRow)
{
    // A positive row puts the cursor on that line, a negative one on the last line, and 0 leaves
    // it where opening puts it. The header is read again as well, because the number of items
    // changes with the lines.
    TryDatabase(kWho, {}, [&] {
        MsKala.Close();
        MsKala.SetSQL(kTmpLines);
        MsKala.ParamByName(u"Id").SetAsInteger(TmpGhabzID);
        MsKala.Open();
        if (locateRow > 0)
            MsKala.Locate(u"KalaRowID", locateRow);
        else if (locateRow < 0)
            MsKala.Last();
        showTmpHeader();
    });
}

void TFEditGhabzAnbar::EnterCorrectionMode()
{
    // Brings in warehouses added since the list was opened; Reload below then passes them on to
    // the box.
    TryDatabase(kWho, {}, [] {
        if (FDM1->TAnbarID.Active())
            FDM1->TAnbarID.Refresh();
    });
    cxLookupAnbar->Reload();
    if (!CompanyOptions().Def_A_Code.trimmed().isEmpty())
        cxLookupAnbar->SetKeyValue(CompanyOptions().Def_A_Code.trimmed());
    setBusy(true);
    // A single warehouse is chosen whatever the company's default says, so the user need not open
    // the list.
    if (FDM1->TAnbarID.Active() && FDM1->TAnbarID.RecordCount() == 1) {
        FDM1->TAnbarID.First();
        cxLookupAnbar->SetKeyValue(FDM1->TAnbarID.FieldByName(u"A_Code").AsString());
    }
    // Called directly so that the goods list is opened for the warehouse now shown, even when the
    // box's value has not changed.
    cxLookupAnbarPropertiesEditValueChanged();
    BtnPrint->setEnabled(false);
    ShowMsg(kMsgGhabzEditMode);
    BtnEslah->setEnabled(false);
    // Voiding stays possible during a correction. Saving and printing wait until lineChanged
    // reports the first change.
    BtnEbtal->setEnabled(true);
    dxButton6->setEnabled(true);
    cxCheckBox1->setEnabled(false);
    SpeedButton4->setEnabled(false);
    EdNote->setEnabled(true);
    TvKala->setFocus();
}

void TFEditGhabzAnbar::cxLookupAnbarPropertiesEditValueChanged()
{
    // Without a copy there is nothing to add goods to, so emptying the box in ClearDocument opens
    // no goods list.
    if (TmpGhabzID == 0)
        return;
    // The text typed so far was meant for the former warehouse's goods.
    EdSearchKala->clear();
    const QString a = cxLookupAnbar->KeyValue().toString();
    TryDatabase(kWho, {}, [&] { reopenGoodsList(a); });
}

void TFEditGhabzAnbar::cxLookupAnbarPropertiesCloseUp()
{
    // When the box was left without a choice the focus stays, as a goods search needs a warehouse.
    if (cxLookupAnbar->HasChoice())
        EdSearchKala->setFocus();
}

void TFEditGhabzAnbar::lineChanged()
{
    // The print button goes on together with the save button, because during a correction printing
    // means saving first.
    ChangedTmpGhabz = true;
    BtnSave->setEnabled(true);
    BtnPrint->setEnabled(true);
}

bool TFEditGhabzAnbar::lineDialog(TLineDraft& d)
{
    // A dialog set from outside replaces the real one and decides the result by itself.
    if (LineDialog)
        return LineDialog(d);
    return ShowGhabzDraftDialog(this, d, {IsReceipt(), TmpGhabzID, cxLookupAnbar->currentText(), true, LDate->text().trimmed()});
}

void TFEditGhabzAnbar::changeLine()
{
    if (!HasLine())
        return;
    const double row = double(MsKala.FieldByName(u"KalaRowID").AsLargeInt());
    // The line may belong to another warehouse than the one chosen. The callback moves the box to
    // the line's warehouse and opens that goods list, so the entry can find the line's goods.
    Entry->EditLine(row, [this](const QString& a) {
        cxLookupAnbar->SetKeyValue(a);
        reopenGoodsList(a);
    });
}

void TFEditGhabzAnbar::deleteLine()
{
    // A false result leaves the copy as it was, so nothing is read again and saving is not
    // enabled. Deleting the last line is allowed here; CheckBeforeSave refuses the empty document
    // later.
    if (!DeleteCurrentLine(TmpGhabzID, kMsgGhabzAskDeleteLine, u"KalaRowID"))
        return;
    refreshTmp();
    lineChanged();
}

void TFEditGhabzAnbar::cxHeader1SectionClick(int section)
{
    // F2, F3 and F4 come through here as well as the buttons, so this one test keeps them from
    // changing anything outside a correction.
    if (!cxHeader1->IsClickable(section))
        return;
    switch (section) {
    // The strip's order is the reverse of the kinds: its first section, the serials, is kind 2 and
    // its third, the models, is kind 0.
    case SecSerial: viewLineRows(2); break;
    case SecExp: viewLineRows(1); break;
    case SecModel: viewLineRows(0); break;
    case SecEdit: changeLine(); break;
    case SecDelete: deleteLine(); break;
    case SecSearch: Entry->OpenSearch(); break;
    }
}

void TFEditGhabzAnbar::dxButton6Click()
{
    if (!dxButton6->isEnabled())
        return;
    // Options changed elsewhere since the program read them should count in the choice that
    // follows.
    TryDatabase(kWho, {}, [] {
        if (FDM1->TOptions.Active())
            FDM1->TOptions.Refresh();
    });
    const TGhabzParty p = PickGhabzParty(this, IsReceipt(), PCode_Tarafe_GhabzAnbar);
    // An unsuitable pick replaces the shown party too, while leaving the choice without a pick
    // keeps the old one.
    if (p.chosen || p.unsuitable) {
        LPartyCode->setText(p.code);
        LPartyName->setText(p.name);
    }
}

bool TFEditGhabzAnbar::CheckBeforeSave()
{
    // A document without lines cannot be saved. The focus goes to the void button, as removing
    // everything is done by voiding.
    if (!MsKala.Active() || MsKala.IsEmpty()) {
        ShowMsg(kMsgCorrectionNoLines);
        BtnEbtal->setFocus();
        return false;
    }
    // Both the code and the name are needed, so an account whose name could not be found is
    // refused too. The party choice opens at once, but the user must then save again.
    if (LPartyName->text().trimmed().isEmpty() || LPartyCode->text().trimmed().isEmpty()) {
        ShowMsg(kMsgGhabzNoParty);
        dxButton6Click();
        return false;
    }
    return true;
}

void TFEditGhabzAnbar::BtnSaveClick()
{
    if (!BtnSave->isEnabled())
        return;
    SaveCorrection();
}

bool TFEditGhabzAnbar::SaveCorrection()
{
    // Returns true when the document is stored and the screen is closing. After any false the copy
    // still exists, so the user can go on changing it and save again.
    if (!CheckBeforeSave())
        return false;
    QString note = EdNote->text().trimmed();
    // Removes the prefix up to twice, wherever it stands in the note. A note that carries it twice
    // before "abc" ends as "abc" once the trim below has taken the spaces left behind.
    for (int i = 0; i < 2; ++i) {
        const int at = note.indexOf(kPurchasePrefix);
        if (at < 0)
            break;
        note.remove(at, kPurchasePrefix.size());
    }
    note = note.trimmed();
    const bool receipt = IsReceipt();
    const TRecord rec{{QStringLiteral("TmpId"), TmpGhabzID},
                      {QStringLiteral("Number"), FID},
                      {QStringLiteral("Taraf_Acc"), LPartyCode->text().trimmed()},
                      {QStringLiteral("Sender"), EdSender->text().trimmed()},
                      {QStringLiteral("Reciver"), EdReciver->text().trimmed()}};
    // The note is cut to 150 characters after the prefix is gone, so the prefix does not use up
    // room meant for the user's text.
    const std::optional<TOpResult> r = SaveCopy(note.left(150), std::nullopt, GhabzCorrectionOperation(receipt), rec);
    if (!r || r->kind == TOpResult::Failed)
        return false;
    // The message for the code is settled by the operation; here the code decides where the user
    // goes next. -3 leads to the lines, -4, -18 and -22 to the close button, and a code in
    // kShortage, such as -6, to an offer of that shortage list. Anything else leads to the number
    // box.
    if (!r->Ok()) {
        if (r->code == -3)
            TvKala->setFocus();
        else if (r->code == -4 || r->code == -18 || r->code == -22)
            dxButton1->setFocus();
        else if (const auto kind = ShortageKindOf(kShortage, r->code))
            OfferShortage(TvKala, kMsgIssueAskShortage, *kind, receipt ? TStoredShortage::R : TStoredShortage::H, FID,
                          TmpGhabzID);
        else
            EdGhabzNu->setFocus();
        return false;
    }
    ShowMsg(kMsgGhabzCorrected + QString::number(FID));
    // Must run before the screen closes. The grid still holds the copy's lines, so they are
    // replaced by the stored ones first.
    if (printAfterSave_) {
        // The corrected document as stored now.
        LoadLines(idGhabz_);
        PrintDocument(FID);
    }
    // The base class watches the save button and the copy's id given to it in SetCorrection. Both
    // are reset before closing, so the screen no longer counts as having an unsaved correction.
    ChangedTmpGhabz = false;
    BtnSave->setEnabled(false);
    TmpGhabzID = 0;
    CloseScreen();
    return true;
}

void TFEditGhabzAnbar::BtnEbtalClick()
{
    // Works while viewing and during a correction. In both cases it is the stored document FID
    // that is voided, not the copy.
    if (!BtnEbtal->isEnabled() || idGhabz_ == 0 || !mayChange(FA_Del))
        return;
    const bool receipt = IsReceipt();
    TRecord rec{{QStringLiteral("Number"), FID}};
    if (receipt)
        rec.Set(QStringLiteral("CHK_Ctrl"), true);
    // The kind is tested through the function passed in. When a code comes back that stands for a
    // shortage, the list of the goods concerned is offered; for other codes the focus returns to
    // the number box.
    VoidShown(kMsgGhabzAskCancel, [this] { return TestEditableKind(); }, GhabzCancelOperation(receipt), rec,
              [this](int code) {
                  if (const auto kind = DeletionShortageKind(code))
                      OfferShortage(TvKala, kMsgGhabzAskShortageDel, *kind, TStoredShortage::ResidAnbar, FID);
                  else
                      EdGhabzNu->setFocus();
              });
}

// ---------------------------------------------------------------------------------------
// Keys

// The characters the search box ignores ("#" among them: a correction adds no line without
// the line dialog).
bool TFEditGhabzAnbar::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdSearchKala && e->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(e)->text();
        // A key that yields exactly one of these characters is swallowed and never reaches the box
        // or the entry. Arrows and function keys carry no text, so they pass.
        if (t.size() == 1 && QStringLiteral("!#$%()*+/\\^|~@").contains(t))
            return true;
    }
    return TDocumentWindow::eventFilter(o, e);
}

void TFEditGhabzAnbar::setKeys()
{
    const auto section = [this](int s) { return [this, s] { cxHeader1SectionClick(s); }; };
    // Plain F2 opens the goods search and Ctrl+F2 the warehouse list, so their modifiers must stay
    // exact. Delete voids the document unless the focus is in a text box, where it has to keep
    // deleting characters.
    SetKeys({
        {Qt::Key_F6, TKeyMods::OnlyShift, [this] { viewLineRows(0); }},
        {Qt::Key_F7, TKeyMods::OnlyShift, [this] { viewLineRows(1); }},
        {Qt::Key_F8, TKeyMods::OnlyShift, [this] { viewLineRows(2); }},
        {Qt::Key_S, TKeyMods::OnlyCtrl, [this] { BtnSaveClick(); }},
        {Qt::Key_P, TKeyMods::OnlyCtrl, [this] {
             // BtnPrintClick would also go on with just the save button enabled, so the key tests
             // the print button itself, as a mouse click does.
             if (BtnPrint->isEnabled())
                 BtnPrintClick();
         }},
        {Qt::Key_F2, TKeyMods::OnlyCtrl, [this] {
             if (cxLookupAnbar->isEnabled()) {
                 cxLookupAnbar->setFocus();
                 cxLookupAnbar->DropDown();
             }
         }},
        {Qt::Key_F2, TKeyMods::None, section(SecSearch)},
        {Qt::Key_F3, TKeyMods::Any, section(SecDelete)},
        {Qt::Key_F4, TKeyMods::None, section(SecEdit)},
        {Qt::Key_Insert, TKeyMods::Any, [this] { BtnEslahClick(); }},
        {Qt::Key_Delete, TKeyMods::Any, [this] { BtnEbtalClick(); }, [this] { return !qobject_cast<QLineEdit*>(focusWidget()); }},
        {Qt::Key_Escape, TKeyMods::Any, [this] { dxButton1Click(); }},
    });
    // Its strip counts from the last.
    SetBrowse(EdGhabzNu, [this](int step) { navigate(3 - step); });
    // Enter in the number box loads the document. In the warehouse box it moves on to the goods
    // search once a warehouse is chosen.
    SetEnterSteps({{EdGhabzNu, [this] { EdGhabzNuKeyDown(Qt::Key_Return); }},
                   FocusOnEnter(cxLookupAnbar, EdSearchKala, [this] { return cxLookupAnbar->HasChoice(); })});
}

void RegisterGhabzEditScreens()
{
    using K = Type_EditGhbazAnbar;
    // One form class serves both openings, and the opening's data sets its kind for good. These
    // names are the ones GhabzDocumentAction uses, so a change here must be made there too.
    RegisterScreen<TFEditGhabzAnbar, TEditGhabzAnbarOpen>(QStringLiteral("TFEditGhabzAnbar"),
                                                          {{"Edit_ResidAnbar", {.Selected_EditGhabzKala = K::ED_Resid_Kala}},
                                                           {"Edit_HavalehAnbar", {.Selected_EditGhabzKala = K::ED_Havaleh_Kala}}});
}
